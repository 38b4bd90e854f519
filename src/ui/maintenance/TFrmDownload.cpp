/*
 * Sets up the shared download form with a title and a function that builds the utility job when
 * called.
 */
#include "ui/maintenance/TFrmDownload.h"

#include "core/maintenance/DownloadSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

TFrmDownload::TFrmDownload(QWidget* parent)
    : DownloadForm(
          u"유틸리티 다운로드"_s,
          [](HttpDownload& http) { return DownloadJobs::Utility(http, DownloadSettings::Server()); }, parent)
{
    setObjectName(u"FrmDownload"_s);
}

}  // namespace velmira
