/*
 * Asks for the kind and amount of a product sale and adds it as a line to the visit identified by
 * gono. The constructor offers the product's own price as the amount; accept() checks what is in
 * the field, adds the line and closes, while an error leaves the dialog open and Line() unchanged.
 */
#include "ui/visits/TFrmSalesInput.h"

#include "core/common/AppError.h"
#include "core/visits/VisitLines.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/ComboArrows.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/WonEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmSalesInput::TFrmSalesInput(Dm& dm, const QString& gono, const Product& product, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_gono(gono),
      m_product(product),
      m_gjong(new QComboBox(this)),
      m_outPay(new WonEdit(this))
{
    setObjectName(u"FrmSalesInput"_s);
    setWindowTitle(u"상품 판매"_s);
    // The first kind is preselected and the list is not editable, so accept() can use the current
    // text without checking it.
    m_gjong->addItems({u"후불"_s, u"정액"_s, u"서비스"_s});
    m_outPay->SetCaption(u"금액"_s);
    m_outPay->SetValue(product.outPay);

    auto* fields = new QFormLayout;
    fields->addRow(u"상품명"_s, new QLabel(product.name, this));
    fields->addRow(u"구분"_s, m_gjong);
    fields->addRow(u"금액"_s, m_outPay);

    ApplyCancelLayout::Install(this, fields);

    new FormKeys(this);
    new ComboArrows(m_gjong);
    m_gjong->setFocus();
}

void TFrmSalesInput::accept()
{
    const std::optional<Won> amount = m_outPay->Value();
    if (!amount) {
        Prompter::Current().Warning(m_outPay->ErrorText(), this);
        m_outPay->setFocus(Qt::OtherFocusReason);
        m_outPay->selectAll();
        return;
    }
    try {
        // The typed amount is used, not the product's price: a product at 30000 changed to 25000
        // in the form is sold at 25000, and m_product itself stays as it was.
        m_line = VisitLines::AddProductLine(m_dm, m_gono, m_product.code, m_gjong->currentText(), *amount);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
