/*
 * Edits a copy of one StaffMember through a table that ties each caption to a database field and a
 * struct member. The constructor builds the line edits from the table and accept walks it again to
 * collect the texts, then adds or updates through StaffRegister. The caller reads the result from
 * Member after the dialog was accepted.
 */
#include "ui/staff/TFrmDamdangInput.h"

#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "core/staff/StaffRegister.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// A row supplies the label, the schema field that limits the length, and the struct member to read
// and write. The field name must exist in the Damdang table, because its definition is
// dereferenced for the size.
struct FieldSlot {
    const char16_t* caption;  // empty: the second line of the one before
    const char* field;
    QString StaffMember::*member;
};
const FieldSlot kSlots[] = {
    {u"성명", "Name", &StaffMember::name},
    {u"입사일", "InDate", &StaffMember::inDate},
    {u"퇴사일", "OutDate", &StaffMember::outDate},
    {u"자택전화", "Tel", &StaffMember::tel},
    {u"이동전화", "HandPhone", &StaffMember::handPhone},
    {u"주소", "Juso1", &StaffMember::juso1},
    {u"", "Juso2", &StaffMember::juso2},
};

}  // namespace

TFrmDamdangInput::TFrmDamdangInput(Dm& dm, const StaffMember& member, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_member(member), m_code(new QLineEdit(QString::number(member.code), this))
{
    setObjectName(u"FrmDamdangInput"_s);
    setWindowTitle(u"담당자 등록"_s);
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);  // given by the program, never typed

    const TableDef& table = Schema::Require(u"Damdang"_s);
    auto* fields = new QFormLayout;
    fields->addRow(u"번호"_s, m_code);
    for (const FieldSlot& slot : kSlots) {
        auto* edit = new QLineEdit(m_member.*slot.member, this);
        edit->setObjectName(QString::fromLatin1(slot.field));
        edit->setMaxLength(table.Field(QString::fromLatin1(slot.field))->size);
        fields->addRow(QString::fromUtf16(slot.caption), edit);
        m_fields << edit;
    }
    resize(420, sizeHint().height());

    ApplyCancelLayout::Install(this, fields);
    new FormKeys(this);
    m_fields.first()->setFocus();
}

// Works on a local copy, so a failed write leaves m_member as it was and the dialog open with the
// typed text. A new member then still has No 0, and the next attempt adds again instead of
// updating.
void TFrmDamdangInput::accept()
{
    StaffMember member = m_member;
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        member.*kSlots[i].member = m_fields.at(i)->text();
    try {
        if (member.no == 0)
            member.no = StaffRegister::Add(m_dm, member);
        else
            StaffRegister::Update(m_dm, member);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    m_member = member;
    QDialog::accept();
}

}  // namespace velmira
