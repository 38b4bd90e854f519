#pragma once

#include "core/cashbook/AccountCode.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmira {

class Dm;

// "계정 [등록/수정]": one account code. "확인" saves it and closes; "취소"
// writes nothing. The code itself is given by the program.
class TFrmGaejungInput : public QDialog {
    Q_OBJECT

public:
    // code.no == 0 adds a new code.
    TFrmGaejungInput(Dm& dm, const AccountCode& code, QWidget* parent = nullptr);

    // The code as saved (its No filled in).
    const AccountCode& Code() const { return m_code; }

    QLineEdit* CodeEdit() const { return m_codeEdit; }
    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* KindBox() const { return m_kind; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    AccountCode m_code;
    QLineEdit* m_codeEdit;
    QLineEdit* m_name;
    QComboBox* m_kind;
};

}  // namespace velmira
