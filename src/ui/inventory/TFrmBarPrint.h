#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;
class QSpinBox;

namespace velmira {

class Dm;

// "바코드 출력": the number of blank labels to leave on a partly used
// sheet, then "출력" refills the label queue from the stock-in working list
// (two progress bars: the working lines, the labels of the current line)
// and shows the label sheet.
class TFrmBarPrint : public QDialog {
    Q_OBJECT

public:
    explicit TFrmBarPrint(Dm& dm, QWidget* parent = nullptr);

    // What " 바코드 인쇄" of the stock-in form does: "인쇄할 상품이 없습니다."
    // for an empty working list, the dialog otherwise.
    static void Open(Dm& dm, QWidget* parent);

    QSpinBox* BlanksEdit() const { return m_blanks; }
    QProgressBar* LinesBar() const { return m_lines; }
    QProgressBar* LabelsBar() const { return m_labels; }

    void btnPrnClick();

private:
    Dm& m_dm;
    QSpinBox* m_blanks;
    QProgressBar* m_lines;
    QProgressBar* m_labels;
    QPushButton* m_print;
};

}  // namespace velmira
