/*
 * Collects the name, level and password of one operator and passes them to OperatorAccounts::Save.
 * The constructor fills in the name and level from the given entry and locks them as told, while
 * both password edits start empty. accept() sends everything together and closes the form only if
 * the save succeeds, after which SavedNum() gives the caller the number to select.
 */
#include "ui/shell/TFrmUserInput.h"

#include "core/common/AppError.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmUserInput::TFrmUserInput(Dm& dm, const OperatorEntry& entry, bool nameLocked, bool levelLocked, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_entry(entry),
      m_name(new QLineEdit(this)),
      m_level(new QComboBox(this)),
      m_password(new QLineEdit(this)),
      m_confirm(new QLineEdit(this)),
      m_btnOk(new QPushButton(u"확인"_s, this)),
      m_btnCancel(new QPushButton(u"취소"_s, this))
{
    setObjectName(u"FrmUserInput"_s);
    setWindowTitle(u"사용자 [등록/수정]"_s);

    m_name->setMaxLength(OperatorAccounts::MaxNameLength);
    m_name->setText(entry.name);
    m_name->setEnabled(!nameLocked);
    m_level->addItems(OperatorAccounts::Levels());
    m_level->setCurrentIndex(m_level->findText(entry.level));  // none for an entry without a level
    // Locking only disables the control. accept() still reads its value, so a locked name or level
    // is sent along unchanged.
    m_level->setEnabled(!levelLocked);
    for (QLineEdit* e : {m_password, m_confirm}) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(u"lineedit-password-character: 42"_s);
        e->setMaxLength(OperatorAccounts::MaxPasswordLength);
    }

    auto* fields = new QFormLayout;
    fields->addRow(u"성명"_s, m_name);
    fields->addRow(u"사용권한"_s, m_level);
    fields->addRow(u"비밀번호"_s, m_password);
    fields->addRow(u"확인"_s, m_confirm);
    fields->addRow(QString(), new QLabel(u"영문,숫자 10자 이내"_s, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_btnOk, &QPushButton::clicked, this, &TFrmUserInput::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmUserInput::reject);
    new FormKeys(this);
}

// The entry's number goes through untouched, so 0 stays the mark of a new operator. The two
// passwords are not compared here; both are handed to Save. m_savedNum is assigned only when Save
// returns, so after a refusal it keeps its earlier value.
void TFrmUserInput::accept()
{
    const OperatorInput input{m_entry.num, m_name->text(), m_level->currentText(), m_password->text(),
                              m_confirm->text()};
    try {
        m_savedNum = OperatorAccounts::Save(m_dm, input);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
