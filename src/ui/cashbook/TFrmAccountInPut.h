#pragma once

#include "core/cashbook/CashLine.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmira {

class DateEdit;
class Dm;
class RecordGrid;
class WonEdit;

// "출납": one cash-book line, entered by keyboard. The code field looks up
// what is typed in the account-code grid beside it; Enter there takes the
// code and goes on to "내    용", and Enter there to the amount the code's
// kind calls for. "계속F8" saves and starts the next line, "저장F9" saves
// and closes, "취소" (Esc) closes without saving the line in hand.
class TFrmAccountInPut : public QDialog {
    Q_OBJECT

public:
    // line.no == 0 enters new lines; otherwise the line is edited.
    TFrmAccountInPut(Dm& dm, const CashLine& line, QWidget* parent = nullptr);

    // The line saved last from this form; 0 when none was.
    qint64 LastSavedNo() const { return m_lastSavedNo; }

    DateEdit* DateField() const { return m_date; }
    QLineEdit* CodeEdit() const { return m_code; }
    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* TextEdit() const { return m_text; }
    WonEdit* InpayEdit() const { return m_inpay; }
    WonEdit* OutpayEdit() const { return m_outpay; }
    RecordGrid* CodeGrid() const { return m_codes; }
    QPushButton* ContinueButton() const { return m_continue; }
    QPushButton* SaveButton() const { return m_save; }

    void btnContinueClick();  // "계속F8"
    void btnSaveClick();      // "저장F9"
    void btnCancelClick();    // "취소"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowLine(const CashLine& line);
    // Moves the code grid to the code nearest to what is typed.
    void FindTypedCode(const QString& typed);
    // Takes the grid's code into the line and goes on to "내    용".
    void TakeCode();
    // "내    용" done: on to the amount of the code's kind.
    void LeaveText();
    // An amount done: on to "계속F8" unless the amount is not whole won.
    void LeaveAmount(WonEdit* amount);
    bool CheckAmount(WonEdit* amount);
    bool SaveLine();

    Dm& m_dm;
    CashLine m_line;
    qint64 m_lastSavedNo = 0;
    DateEdit* m_date;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_text;
    WonEdit* m_inpay;
    WonEdit* m_outpay;
    QPushButton* m_continue;
    QPushButton* m_save;
    QPushButton* m_cancel;
    RecordGrid* m_codes;
};

}  // namespace velmira
