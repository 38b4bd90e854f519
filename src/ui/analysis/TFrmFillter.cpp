/*
 * Asks for the two bounds of a range condition and hands both texts back unchecked. The
 * constructor wires fields, buttons and keys; the caller reads LowText and HighText once the
 * dialog has closed.
 */
#include "ui/analysis/TFrmFillter.h"

#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/FormKeys.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmFillter::TFrmFillter(const QString& columnCaption, const QString& lowText, QWidget* parent)
    : QDialog(parent), m_low(new QLineEdit(lowText, this)), m_high(new QLineEdit(this))
{
    setObjectName(u"FrmFillter"_s);
    setWindowTitle(u"조건지정 [ "_s + columnCaption + u" ]"_s);
    m_low->setObjectName(u"edtStart"_s);
    m_high->setObjectName(u"edtEnd"_s);
    auto* fields = new QFormLayout;
    fields->addRow(u"시작 조건"_s, m_low);
    fields->addRow(u"종료 조건"_s, m_high);
    const ApplyCancelLayout::Buttons buttons = ApplyCancelLayout::Install(this, fields);
    m_apply = buttons.apply;
    m_cancel = buttons.cancel;
    // Enter walks lower bound → upper bound → "적용", where it applies.
    setTabOrder(m_low, m_high);
    // m_apply and m_cancel are null until Install has returned its buttons, so the tab order can
    // only be set after that.
    setTabOrder(m_high, m_apply);
    setTabOrder(m_apply, m_cancel);
    new FormKeys(this);
    m_low->setFocus();
    // With the pre-filled text selected, the first key typed replaces it.
    m_low->selectAll();
    resize(360, sizeHint().height());
}

QString TFrmFillter::LowText() const
{
    return m_low->text();
}

QString TFrmFillter::HighText() const
{
    return m_high->text();
}

}  // namespace velmira
