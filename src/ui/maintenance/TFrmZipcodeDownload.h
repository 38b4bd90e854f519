#pragma once

#include "ui/maintenance/DownloadForm.h"

namespace velmira {

class Dm;

// "우편번호 다운로드": the zip-code table as CSV, loaded into the book in one
// go. The server is read from the settings at each click.
class TFrmZipcodeDownload : public DownloadForm {
    Q_OBJECT

public:
    explicit TFrmZipcodeDownload(Dm& dm, QWidget* parent = nullptr);
};

}  // namespace velmira
