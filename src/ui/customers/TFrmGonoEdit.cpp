/*
 * Asks for a new customer number and accepts it once it is known to be free. For a stored customer
 * the button carries out the change itself; for an unsaved one it just checks, and the caller
 * reads NewNumber() afterwards.
 */
#include "ui/customers/TFrmGonoEdit.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerNumberChange.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Schema.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmGonoEdit::TFrmGonoEdit(Dm& dm, qint64 customerNo, const QString& currentGono, const QString& imagesDir,
                           QWidget* parent)
    : QDialog(parent), m_dm(dm), m_customerNo(customerNo), m_imagesDir(imagesDir)
{
    setWindowTitle(u"고객번호변경"_s);
    m_old = new QLineEdit(currentGono, this);
    m_old->setReadOnly(true);
    m_old->setFocusPolicy(Qt::NoFocus);
    m_new = new QLineEdit(this);
    // The limit is the size of the Gono column. The field pointer is used without a test, so the
    // schema must define Gomast.Gono.
    m_new->setMaxLength(Schema::Require(u"Gomast"_s).Field(u"Gono"_s)->size);
    auto* change = new QPushButton(u"변경"_s, this);
    auto* cancel = new QPushButton(u"취소"_s, this);
    connect(change, &QPushButton::clicked, this, &TFrmGonoEdit::btnChangeClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(u"기존번호"_s, m_old);
    form->addRow(u"새 번호"_s, m_new);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(change);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    auto* keys = new FormKeys(this);
    keys->Bind(Qt::Key_Escape, [this] { reject(); });
    m_new->setFocus();
}

QString TFrmGonoEdit::NewNumber() const
{
    // Surrounding blanks are dropped, so " 1024 " is checked and stored as "1024". Both paths and
    // the caller use this same form.
    return m_new->text().trimmed();
}

void TFrmGonoEdit::btnChangeClick()
{
    try {
        bool inUse = false;
        // Customer 0 has no rows to renumber, so a lookup is enough. Otherwise Change tests and
        // renumbers in one call, and NumberInUse is its refusal.
        if (m_customerNo == 0)
            inUse = CustomerStore::NumberInUse(m_dm, NewNumber());
        else
            inUse = CustomerNumberChange::Change(m_dm, m_customerNo, NewNumber(), m_imagesDir) ==
                    CustomerNumberChange::Outcome::NumberInUse;
        if (inUse) {
            Prompter::Current().Information(CustomerNumberChange::InUseMessage(), this);
            m_new->setFocus();
            return;
        }
        // Reached when the number was free; a number in use or an AppError keeps the dialog open
        // for another try.
        accept();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

}  // namespace velmira
