/*
 * Sets up the shared download form with a title and a function that builds the help file job when
 * called.
 */
#include "ui/maintenance/TFrmHelpDown.h"

#include "core/maintenance/DownloadSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

TFrmHelpDown::TFrmHelpDown(QWidget* parent)
    : DownloadForm(
          u"도움말 다운로드"_s,
          [](HttpDownload& http) { return DownloadJobs::HelpFile(http, DownloadSettings::Server()); }, parent)
{
    setObjectName(u"FrmHelpDown"_s);
}

}  // namespace velmira
