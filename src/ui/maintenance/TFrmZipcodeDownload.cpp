/*
 * Sets up the shared download form for the zip-code job; the function holds dm by reference, so dm
 * must outlive the form.
 */
#include "ui/maintenance/TFrmZipcodeDownload.h"

#include "core/maintenance/DownloadSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

TFrmZipcodeDownload::TFrmZipcodeDownload(Dm& dm, QWidget* parent)
    : DownloadForm(
          u"우편번호 다운로드"_s,
          [&dm](HttpDownload& http) { return DownloadJobs::Zipcodes(dm, http, DownloadSettings::Server()); }, parent)
{
    setObjectName(u"FrmZipcodeDownload"_s);
}

}  // namespace velmira
