/*
 * Searches for products and moves the grid it was handed to the one found. Typing reaches
 * FindEdited(), which acts in name mode only, while Enter is caught by eventFilter() and passed to
 * FindEnter(). In barcode mode that leads to AddByBarcode(), which hands the product code to the
 * m_add callback. Switching the mode reorders the grid through ModeChanged().
 */
#include "ui/inventory/ProductSearchPanel.h"

#include "core/common/AppError.h"
#include "core/inventory/ProductRegister.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

ProductSearchPanel::ProductSearchPanel(Dm& dm, RecordGrid* products, AddProduct add, QWidget* parent)
    : QGroupBox(u"검색 조건"_s, parent),
      m_dm(dm),
      m_products(products),
      m_add(std::move(add)),
      m_find(new QLineEdit(this)),
      m_byBarcode(new QRadioButton(u"바코드 사용"_s, this)),
      m_byName(new QRadioButton(u"상품명 사용"_s, this))
{
    setObjectName(u"SearchPanel"_s);
    m_find->setObjectName(u"edtFind"_s);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_byBarcode);
    radios->addWidget(m_byName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addWidget(m_find);
    m_byName->setChecked(true);
    // The first source is set by hand: m_byBarcode starts unchecked and is not toggled here, so
    // ModeChanged() would not do it.
    m_products->SetSource(ProductRegister::Rows(ProductRegister::Order::Name));

    // The two radio buttons exclude each other, so m_byBarcode toggles on a switch in either
    // direction, and one connection gives one reload per switch.
    connect(m_byBarcode, &QRadioButton::toggled, this, [this](bool) { ModeChanged(); });
    connect(m_find, &QLineEdit::textEdited, this, &ProductSearchPanel::FindEdited);
    m_find->installEventFilter(this);
}

StockSearchSetting::Mode ProductSearchPanel::Mode() const
{
    return m_byBarcode->isChecked() ? StockSearchSetting::Mode::ByBarcode : StockSearchSetting::Mode::ByName;
}

void ProductSearchPanel::SetMode(StockSearchSetting::Mode mode)
{
    (mode == StockSearchSetting::Mode::ByBarcode ? m_byBarcode : m_byName)->setChecked(true);
}

void ProductSearchPanel::ModeChanged()
{
    // The key is read before the source is replaced and selected again afterwards, so the same
    // product stays current in the new order.
    const QVariant key = m_products->CurrentKey();
    m_products->SetSource(ProductRegister::Rows(m_byBarcode->isChecked() ? ProductRegister::Order::Barcode
                                                                         : ProductRegister::Order::Name));
    m_products->SelectKey(key);
    m_find->setFocus();
}

void ProductSearchPanel::FindEdited(const QString& text)
{
    // By barcode the text waits for Enter (a scanner ends with it).
    if (!m_byName->isChecked() || text.isEmpty())
        return;
    try {
        if (const std::optional<Product> p = ProductRegister::NearestByName(m_dm, text))
            m_products->SelectKey(p->code);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), window());
    }
}

void ProductSearchPanel::AddByBarcode(const QString& barcode)
{
    // Both a failed lookup and an unknown barcode return before m_add is called.
    std::optional<Product> product;
    try {
        product = ProductRegister::FindByBarcode(m_dm, barcode);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), window());
        return;
    }
    if (!product) {
        Prompter::Current().Warning(u"등록된 상품이 없습니다."_s, window());
        return;
    }
    m_products->SelectKey(product->code);
    m_add(product->code);
}

void ProductSearchPanel::FindEnter()
{
    if (m_byName->isChecked()) {
        m_products->setFocus();
        return;
    }
    AddByBarcode(m_find->text().trimmed());
    // With the text selected, the next scan overwrites the last barcode instead of being appended
    // to it.
    m_find->selectAll();
}

bool ProductSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindEnter();
            // Enter stops here; passed on, it could reach the surrounding dialog and press its
            // default button.
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace velmira
