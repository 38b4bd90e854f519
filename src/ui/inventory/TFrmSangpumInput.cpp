/*
 * Edits a copy of one product and writes it to the register only on accept. The constructor fills
 * the fields from the entry; an event filter on the barcode field offers a generated barcode when
 * it is left empty. Accept checks the amounts, then the numbers, then adds or updates according to
 * m_isNew. Entry() gives the edited values only after that write has succeeded, and the original
 * ones until then.
 */
#include "ui/inventory/TFrmSangpumInput.h"

#include "core/common/AppError.h"
#include "core/inventory/ProductBarcode.h"
#include "core/inventory/ProductRegister.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/ComboArrows.h"
#include "ui/common/FormKeys.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/Prompter.h"
#include "ui/common/WonEdit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLineEdit>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmSangpumInput::TFrmSangpumInput(Dm& dm, const Product& entry, bool isNew, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_entry(entry),
      m_isNew(isNew),
      m_code(new QLineEdit(QString::number(entry.code), this)),
      m_name(new QLineEdit(entry.name, this)),
      m_barcode(new QLineEdit(entry.barCode, this)),
      m_lastInPay(new WonEdit(this)),
      m_outPay(new WonEdit(this)),
      m_jaego(new NumberEdit(this)),
      m_jukjung(new NumberEdit(this)),
      m_prnStatus(new QComboBox(this))
{
    setObjectName(u"FrmSangpumInput"_s);
    setWindowTitle(isNew ? u"상품등록"_s : u"상품수정"_s);
    m_code->setReadOnly(true);
    m_code->setFocusPolicy(Qt::NoFocus);  // given by the program, never typed
    m_name->setObjectName(u"Name"_s);
    m_name->setMaxLength(ProductRegister::MaxNameLength);
    m_barcode->setObjectName(u"BarCode"_s);
    m_barcode->setMaxLength(ProductRegister::MaxBarcodeLength);
    // These hints only steer an input method; they do not refuse other characters.
    m_barcode->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    m_lastInPay->setObjectName(u"LastInPay"_s);
    m_lastInPay->SetCaption(u"입고가"_s);
    m_lastInPay->SetValue(entry.lastInPay);
    m_outPay->setObjectName(u"OutPay"_s);
    m_outPay->SetCaption(u"판매가"_s);
    m_outPay->SetValue(entry.outPay);
    m_jaego->setObjectName(u"Jaego"_s);
    m_jaego->SetCaption(u"현재고"_s);
    m_jaego->SetWholeNumbers(true);
    m_jaego->SetValue(entry.jaego);
    m_jukjung->setObjectName(u"Jukjung"_s);
    m_jukjung->SetCaption(u"적정재고"_s);
    m_jukjung->SetWholeNumbers(true);
    m_jukjung->SetValue(entry.jukjung);
    m_prnStatus->addItems({u"True"_s, u"False"_s});
    // Index 0 is "True" and 1 is "False". BarcodeExit and accept rely on this order, so the items
    // cannot be swapped alone.
    m_prnStatus->setCurrentIndex(entry.prnStatus ? 0 : 1);

    auto* fields = new QFormLayout;
    fields->addRow(u"상품코드"_s, m_code);
    fields->addRow(u"상품명"_s, m_name);
    fields->addRow(u"바코드"_s, m_barcode);
    fields->addRow(u"입고가"_s, m_lastInPay);
    fields->addRow(u"판매가"_s, m_outPay);
    fields->addRow(u"현재고"_s, m_jaego);
    fields->addRow(u"적정재고"_s, m_jukjung);
    fields->addRow(u"바코드인쇄"_s, m_prnStatus);
    ApplyCancelLayout::Install(this, fields);

    new FormKeys(this);
    new ComboArrows(m_prnStatus);
    m_barcode->installEventFilter(this);
    m_name->setFocus();
}

bool TFrmSangpumInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barcode && event->type() == QEvent::FocusOut) {
        // Switching to another window (the question itself among them) is
        // not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            BarcodeExit();
    }
    // The event is passed on in every case, so the field still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void TFrmSangpumInput::BarcodeExit()
{
    // The question moves the focus itself and can bring a second FocusOut while it is open;
    // m_asking stops that from asking again. A field with text is never overwritten.
    if (m_asking || !m_barcode->text().isEmpty())
        return;
    m_asking = true;
    if (Prompter::Current().Ask(u"바코드를 자동으로 생성할까요?"_s, this)) {
        // The barcode is made from the product code, so a new entry must already have its code
        // when the form opens. A "yes" also switches label printing on.
        m_barcode->setText(MakeProductBarcode(m_entry.code));
        m_prnStatus->setCurrentIndex(0);
    }
    m_asking = false;
}

void TFrmSangpumInput::accept()
{
    // An amount field without a value holds text that cannot be used. The first such field is
    // reported and focused, and nothing is written, so the dereferences below always find a value.
    for (WonEdit* edit : {m_lastInPay, m_outPay}) {
        if (!edit->Value()) {
            Prompter::Current().Warning(edit->ErrorText(), this);
            edit->setFocus();
            return;
        }
    }
    // The form adds no message of its own here and simply stays open.
    if (!NumberEdit::CheckAll(this))
        return;
    // Starting from m_entry keeps the code and whatever else the form does not edit.
    Product entry = m_entry;
    entry.name = m_name->text();
    entry.barCode = m_barcode->text();
    entry.lastInPay = *m_lastInPay->Value();
    entry.outPay = *m_outPay->Value();
    entry.jaego = m_jaego->ValueOr(0);
    entry.jukjung = m_jukjung->ValueOr(0);
    entry.prnStatus = m_prnStatus->currentIndex() == 0;
    try {
        if (m_isNew)
            ProductRegister::Add(m_dm, entry);
        else
            ProductRegister::Update(m_dm, entry);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        // The form stays open with everything typed, and m_entry is still the old product.
        return;
    }
    m_entry = entry;
    QDialog::accept();
}

}  // namespace velmira
