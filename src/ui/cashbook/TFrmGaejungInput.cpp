/*
 * Edits a copy of one AccountCode and stores it when confirmed. accept does the saving, and the
 * dialog closes as accepted only if that succeeds, so a caller that gets Accepted can rely on Code
 * being the stored record.
 */
#include "ui/cashbook/TFrmGaejungInput.h"

#include "core/cashbook/AccountCodes.h"
#include "core/common/AppError.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmGaejungInput::TFrmGaejungInput(Dm& dm, const AccountCode& code, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_code(code),
      m_codeEdit(new QLineEdit(code.gaejungCode, this)),
      m_name(new QLineEdit(code.gaejungName, this)),
      m_kind(new QComboBox(this))
{
    setObjectName(u"FrmGaejungInput"_s);
    setWindowTitle(u"계정 [등록/수정]"_s);
    m_codeEdit->setReadOnly(true);
    m_codeEdit->setFocusPolicy(Qt::NoFocus);  // given by the program, never typed
    m_name->setMaxLength(30);
    // The entries are the very strings kept in inorOut, so accept can store currentText as it is.
    m_kind->addItems({AccountCode::Income, AccountCode::Expense});
    // A kind that matches neither entry gives -1, which leaves the box without a selection.
    m_kind->setCurrentIndex(m_kind->findText(code.inorOut));

    auto* fields = new QFormLayout;
    fields->addRow(u"계정코드"_s, m_codeEdit);
    fields->addRow(u"계정내용"_s, m_name);
    fields->addRow(u"계정구분"_s, m_kind);
    auto* ok = new QPushButton(u"확인"_s, this);
    auto* cancel = new QPushButton(u"취소"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFrmGaejungInput::accept);
    connect(cancel, &QPushButton::clicked, this, &TFrmGaejungInput::reject);

    new FormKeys(this);
    m_name->setFocus();
}

// Overrides the dialog's own slot, so each way of accepting the dialog goes through the save.
void TFrmGaejungInput::accept()
{
    AccountCode code = m_code;
    code.gaejungName = m_name->text();
    code.inorOut = m_kind->currentText();
    try {
        AccountCodes::Save(m_dm, code);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        // Returning before QDialog::accept keeps the dialog open with the user's input, and m_code
        // is still the record as it was passed in.
        return;
    }
    m_code = code;
    QDialog::accept();
}

}  // namespace velmira
