#pragma once

#include "ui/maintenance/DownloadForm.h"

namespace velmira {

// "유틸리티 다운로드": the update utility, kept only when its published digest matches.
// The server is read from the settings at each click.
class TFrmDownload : public DownloadForm {
    Q_OBJECT

public:
    explicit TFrmDownload(QWidget* parent = nullptr);
};

}  // namespace velmira
