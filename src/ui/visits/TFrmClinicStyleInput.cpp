/*
 * Edits one treatment of the catalogue in a small form and writes it when applied. The constructor
 * fills the fields from the given entry, and accept() reads them back into a copy, chooses between
 * adding and updating by the entry's number, and closes only if the write went through. The caller
 * then reads the result from Entry().
 */
#include "ui/visits/TFrmClinicStyleInput.h"

#include "core/common/AppError.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/FormKeys.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmClinicStyleInput::TFrmClinicStyleInput(Dm& dm, const ClinicStyle& entry, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_entry(entry),
      m_code(new QLineEdit(QString::number(entry.code), this)),
      m_name(new QLineEdit(entry.name, this)),
      m_pay(new NumberEdit(this)),
      m_su(new NumberEdit(this)),
      m_setPay(new NumberEdit(this)),
      m_damdang(new NumberEdit(this))
{
    setObjectName(u"FrmClinicStyleInput"_s);
    setWindowTitle(u"클리닉  종류 등록"_s);
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);  // given by the program, never typed
    m_name->setMaxLength(ClinicStyle::MaxNameLength);
    m_pay->SetCaption(u"금액"_s);
    m_su->SetCaption(u"횟수"_s);
    m_su->SetWholeNumbers(true);
    m_setPay->SetCaption(u"금액/1회"_s);
    m_damdang->SetCaption(u"인센티브"_s);
    m_damdang->SetDisplayFormat(QString());  // a rate keeps its decimals
    m_pay->SetValue(entry.pay.ToStored().toDouble());
    m_su->SetValue(entry.su);
    m_setPay->SetValue(entry.setPay.ToStored().toDouble());
    m_damdang->SetValue(entry.damdang);

    auto* incentive = new QHBoxLayout;
    incentive->addWidget(m_damdang);
    incentive->addWidget(new QLabel(u"%"_s, this));
    auto* fields = new QFormLayout;
    fields->addRow(u"코드"_s, m_code);
    fields->addRow(u"크리닉명"_s, m_name);
    fields->addRow(u"금액"_s, m_pay);
    fields->addRow(u"횟수"_s, m_su);
    fields->addRow(u"금액/1회"_s, m_setPay);
    fields->addRow(u"인센티브"_s, incentive);

    ApplyCancelLayout::Install(this, fields);

    new FormKeys(this);
    m_name->setFocus();
}

void TFrmClinicStyleInput::accept()
{
    if (!NumberEdit::CheckAll(this))
        return;
    // The fields are read into a fresh copy each time, so a failed attempt leaves m_entry alone: a
    // new treatment still has no == 0 and the next try adds it again. The copy also carries over
    // what the form does not read back, such as the code.
    ClinicStyle entry = m_entry;
    entry.name = m_name->text();
    entry.pay = Won::FromStored(m_pay->ValueOr(0));
    // A field without a value counts as 0. The cast drops any fraction, which the whole-number
    // setting on this field is there to keep out.
    entry.su = static_cast<int>(m_su->ValueOr(0));
    entry.setPay = Won::FromStored(m_setPay->ValueOr(0));
    entry.damdang = m_damdang->ValueOr(0);
    try {
        if (entry.no == 0)
            ClinicStyleCatalog::Add(m_dm, entry);
        else
            ClinicStyleCatalog::Update(m_dm, entry);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        // The dialog stays open with everything typed still in place, so the user can correct it
        // or cancel.
        return;
    }
    m_entry = entry;
    QDialog::accept();
}

}  // namespace velmira
