#pragma once

#include "ui/maintenance/DownloadForm.h"

namespace velmira {

// "도움말 다운로드": the help file, "/help/velmira.pdf" into the home.
// The server is read from the settings at each click.
class TFrmHelpDown : public DownloadForm {
    Q_OBJECT

public:
    explicit TFrmHelpDown(QWidget* parent = nullptr);
};

}  // namespace velmira
