/*
 * Lists the operators, checks the typed name and password, and closes as accepted only after a
 * successful login. Construction starts the login state afresh, and the first show event fills the
 * operator list. A failed attempt keeps the dialog open and reports the reason on the login
 * button, so the operator can simply try again. Database errors are shown in a message box and do
 * not close the form either.
 */
#include "ui/shell/TFrmLogIn.h"

#include "core/common/AppError.h"
#include "core/shell/LoginSettings.h"
#include "core/shell/LoginState.h"
#include "core/shell/OperatorAccounts.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmLogIn::TFrmLogIn(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_operator(new QComboBox(this)),
      m_password(new QLineEdit(this)),
      m_btnLogin(new QPushButton(u"로그인"_s, this)),
      m_btnCancel(new QPushButton(u"취소"_s, this))
{
    LoginState::BeginLogin();
    setObjectName(u"FrmLogIn"_s);
    setWindowTitle(u"로그인"_s);

    // The box has to be editable before lineEdit() is used, as there is no line edit otherwise.
    // NoInsert keeps typed names out of the list.
    m_operator->setEditable(true);
    m_operator->setInsertPolicy(QComboBox::NoInsert);
    m_operator->lineEdit()->setMaxLength(OperatorAccounts::MaxNameLength);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(u"lineedit-password-character: 42"_s);  // "*"
    m_password->setMaxLength(OperatorAccounts::MaxPasswordLength);

    auto* fields = new QFormLayout;
    fields->addRow(u"사 용 자"_s, m_operator);
    fields->addRow(u"비밀번호"_s, m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnLogin);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(m_btnLogin, &QPushButton::clicked, this, &TFrmLogIn::btnLoginClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmLogIn::btnCancelClick);
    // Enter in the operator box goes on to the password; Enter there logs in.
    (new FormKeys(this))->OnEnter(m_password, [this] { btnLoginClick(); });
}

void TFrmLogIn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come more than once, for example after the window was minimised. Filling
    // only the first time keeps the chosen operator.
    if (!m_filled) {
        m_filled = true;
        FormShow();
    }
}

// The master operator is ensured before the list is read, so that a fresh database already offers
// it. If either step fails, the form stays usable: a name can still be typed.
void TFrmLogIn::FormShow()
{
    try {
        OperatorAccounts::EnsureMaster(m_dm, LoginSettings::InitialPassword());
        m_operator->clear();
        for (const OperatorEntry& e : OperatorAccounts::List(m_dm))
            m_operator->addItem(e.name);
        if (m_operator->count() > 0)
            m_operator->setCurrentIndex(0);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_password->setFocus();
    // Announced once the form has been laid out and painted.
    QTimer::singleShot(0, this, &TFrmLogIn::shown);
}

// An AppError leaves the fields and the button caption as they were, since no outcome is known.
void TFrmLogIn::btnLoginClick()
{
    LoginOutcome outcome = LoginOutcome::UnknownOperator;
    try {
        outcome = OperatorAccounts::LogIn(m_dm, m_operator->currentText(), m_password->text());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    if (outcome == LoginOutcome::LoggedIn) {
        accept();
        return;
    }
    // The caption stays until another failed attempt replaces it.
    m_btnLogin->setText(OperatorAccounts::FailureCaption(outcome));
    // Only a wrong password is cleared. After other failures it is kept, so that correcting the
    // name is enough.
    if (outcome == LoginOutcome::WrongPassword) {
        m_password->clear();
        m_password->setFocus();
    }
}

void TFrmLogIn::btnCancelClick()
{
    reject();
}

}  // namespace velmira
