#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmira {

class Dm;

// The login. Creating it logs the counter out; it closes accepted only
// when an operator logged in. A fresh database gets its master operator
// when the form is first shown.
class TFrmLogIn : public QDialog {
    Q_OBJECT

public:
    explicit TFrmLogIn(Dm& dm, QWidget* parent = nullptr);

    QComboBox* OperatorBox() const { return m_operator; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QPushButton* LoginButton() const { return m_btnLogin; }

signals:
    // The form is on screen with its operators listed.
    void shown();

public slots:
    void btnLoginClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    Dm& m_dm;
    QComboBox* m_operator;
    QLineEdit* m_password;
    QPushButton* m_btnLogin;
    QPushButton* m_btnCancel;
    bool m_filled = false;
};

}  // namespace velmira
