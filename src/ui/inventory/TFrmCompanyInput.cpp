/*
 * Edits a copy of one supplier and writes it on apply. The kTextFields table drives both
 * directions: the constructor creates and fills the edits from it, and accept() reads them back
 * through m_fields by the same field names. The balance is handled apart, because its text must
 * first be turned into an amount. m_entry changes only after a successful write, so Entry()
 * returns either what was passed in or what was saved.
 */
#include "ui/inventory/TFrmCompanyInput.h"

#include "core/common/AppError.h"
#include "core/inventory/SupplierRegister.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/WonEdit.h"

#include <QFormLayout>
#include <QLineEdit>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Field, label, member.
struct TextField {
    // Also the object name of the edit and its key in m_fields.
    const char* field;
    const char* label;
    QString Company::*member;
};
const TextField kTextFields[] = {
    {"Sangho", "상호", &Company::sangho},
    {"SaNo", "사업자번호", &Company::saNo},
    {"Name", "대표", &Company::name},
    {"Tel", "전화번호", &Company::tel},
    {"Fax", "팩스번호", &Company::fax},
    {"Damdang", "담 당 자", &Company::damdang},
    {"HandPhone", "휴대폰", &Company::handPhone},
};

}  // namespace

TFrmCompanyInput::TFrmCompanyInput(Dm& dm, const Company& entry, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_entry(entry), m_janPay(new WonEdit(this))
{
    setObjectName(u"FrmCompanyInput"_s);
    setWindowTitle(u"거래처 등록"_s);
    auto* fields = new QFormLayout;
    auto* code = new QLineEdit(QString::number(entry.code), this);
    code->setObjectName(u"Code"_s);
    code->setReadOnly(true);
    code->setFocusPolicy(Qt::NoFocus);  // given by the program, never typed
    // Code can be reached through Field() but is missing from kTextFields, so accept() doesn't
    // read it back.
    m_fields.insert(u"Code"_s, code);
    fields->addRow(u"코드"_s, code);
    const TableDef& table = Company::Binding().Table();
    for (const TextField& f : kTextFields) {
        const QString name = QString::fromLatin1(f.field);
        auto* edit = new QLineEdit(entry.*f.member, this);
        edit->setObjectName(name);
        edit->setMaxLength(table.Field(name)->size);
        m_fields.insert(name, edit);
        fields->addRow(QString::fromUtf8(f.label), edit);
    }
    m_janPay->setObjectName(u"JanPay"_s);
    m_janPay->SetCaption(u"결제잔액"_s);
    m_janPay->SetValue(entry.janPay);
    fields->addRow(u"결제잔액"_s, m_janPay);
    ApplyCancelLayout::Install(this, fields);

    new FormKeys(this);
    m_fields.value(u"Sangho"_s)->setFocus();
}

void TFrmCompanyInput::accept()
{
    // Checked before anything is written; no value means the text is not a usable amount, and the
    // dialog stays open.
    const std::optional<Won> janPay = m_janPay->Value();
    if (!janPay) {
        Prompter::Current().Warning(m_janPay->ErrorText(), this);
        m_janPay->setFocus();
        return;
    }
    // Starting from m_entry carries over the values that have no editable field, such as no and
    // code.
    Company entry = m_entry;
    for (const TextField& f : kTextFields)
        entry.*f.member = m_fields.value(QString::fromLatin1(f.field))->text();
    entry.janPay = *janPay;
    try {
        if (entry.no == 0)
            SupplierRegister::Add(m_dm, entry);
        else
            SupplierRegister::Update(m_dm, entry);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    m_entry = entry;
    QDialog::accept();
}

}  // namespace velmira
