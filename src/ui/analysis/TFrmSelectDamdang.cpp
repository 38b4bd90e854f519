/*
 * Lets the user pick or type a staff name. The constructor only builds the empty combo box;
 * showEvent fills it from the database on each show and keeps the text typed before. StaffName
 * trims that text, and accept relies on it to turn a blank name into a rejection.
 */
#include "ui/analysis/TFrmSelectDamdang.h"

#include "core/analysis/StaffIncentive.h"
#include "core/common/AppError.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/ComboArrows.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmSelectDamdang::TFrmSelectDamdang(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_staff(new QComboBox(this))
{
    setObjectName(u"FrmSelectDamdang"_s);
    setWindowTitle(u"담당자 선택"_s);
    m_staff->setObjectName(u"cbDamdang"_s);
    m_staff->setEditable(true);
    // A typed name is used as it is but does not become an entry of the list.
    m_staff->setInsertPolicy(QComboBox::NoInsert);
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(u"담당자를 선택하세요.."_s, this));
    fields->addWidget(m_staff);
    ApplyCancelLayout::Install(this, fields);
    new FormKeys(this);
    // The arrows choose a name, also while the typing line has the focus.
    auto* arrows = new ComboArrows(m_staff);
    m_staff->lineEdit()->installEventFilter(arrows);
    resize(300, sizeHint().height());
}

void TFrmSelectDamdang::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refilling the list overwrites the typing line, so its text is saved first.
    const QString typed = m_staff->currentText();
    m_staff->clear();
    try {
        m_staff->addItems(StaffIncentive::StaffNames(m_dm));
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    // Adding items to an empty combo box selects the first one. Index -1 undoes that and also
    // clears the line, so it has to come before the saved text is put back.
    m_staff->setCurrentIndex(-1);
    m_staff->setEditText(typed);
    // Centred on the screen that opened it.
    if (QWidget* owner = parentWidget())
        move(owner->window()->frameGeometry().center() - rect().center());
    m_staff->setFocus();
}

QString TFrmSelectDamdang::StaffName() const
{
    return m_staff->currentText().trimmed();
}

void TFrmSelectDamdang::accept()
{
    if (StaffName().isEmpty()) {
        reject();
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
