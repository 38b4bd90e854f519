#pragma once

#include "core/messaging/RecipientList.h"

#include <QDialog>

class QProgressBar;
class QPushButton;
class QSpinBox;

namespace velmira {

// "DM 라벨 출력": address labels for a mailing list on A4 label sheets.
// "라벨 공란수" empty labels come first, so a partly used sheet can be
// used up; the two bars follow the blank labels and the customers while
// the sheet is made; "출력" shows its preview.
class TFrmLabelPrint : public QDialog {
    Q_OBJECT

public:
    TFrmLabelPrint(RecipientList recipients, QWidget* parent = nullptr);

    QSpinBox* BlanksEdit() const { return m_blanks; }
    QProgressBar* BlankBar() const { return m_blankBar; }
    QProgressBar* CustomerBar() const { return m_customerBar; }

    void btnPrintClick();
    void btnCloseClick();

private:
    RecipientList m_recipients;
    QSpinBox* m_blanks;
    QProgressBar* m_blankBar;
    QProgressBar* m_customerBar;
};

}  // namespace velmira
