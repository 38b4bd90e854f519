/*
 * Builds a working list of products received from the current supplier and books it as a stock-in
 * or as a return to that supplier. Products arrive through the search panel, "추가", a double click
 * or a barcode typed into the product grid, and all of them end in AddLine. A keypad builds a
 * quantity in m_su that btn_OkClick gives to the selected line. Each change of the list recomputes
 * the total field, and Process books the amount that field holds at that moment, so a total typed
 * by hand counts if it is entered last.
 */
#include "ui/inventory/TFrmSangpumipgo.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/db/Dm.h"
#include "core/inventory/StockProcessing.h"
#include "core/inventory/StockWorkList.h"
#include "core/inventory/SupplierRegister.h"
#include "ui/common/DateEdit.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/WonEdit.h"
#include "ui/inventory/ProductSearchPanel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmSangpumipgo::TFrmSangpumipgo(Dm& dm, std::function<void()> openBarcodeLabels, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_openBarcodeLabels(std::move(openBarcodeLabels)),
      m_products(new RecordGrid(dm, this)),
      m_lines(new RecordGrid(dm, this)),
      m_search(new ProductSearchPanel(
          dm, m_products, [this](int code) { AddLine(code); }, this)),
      m_supplier(new QLineEdit(this)),
      m_date(new DateEdit(this)),
      m_total(new WonEdit(this)),
      m_suEdit(new QLineEdit(this))
{
    setObjectName(u"FrmSangpumipgo"_s);
    setWindowTitle(u"상품입고"_s);
    m_products->setObjectName(u"DBGrid1"_s);
    m_lines->setObjectName(u"DBGrid2"_s);
    m_lines->SetSource(StockWorkList::StockInRows());

    // Header: supplier, date and the total T that processing books.
    m_supplier->setReadOnly(true);
    m_supplier->setFocusPolicy(Qt::NoFocus);
    // If the current supplier is not found, the field stays empty. It is for display only: Process
    // takes the supplier code from Dm.
    if (const auto supplier = SupplierRegister::FindByCode(dm, dm.CurrentSupplier()))
        m_supplier->setText(supplier->sangho);
    m_date->SetCaption(u"거래일"_s);
    m_total->setObjectName(u"edtTotal"_s);
    m_total->SetCaption(u"합계금액"_s);
    auto* header = new QFormLayout;
    header->addRow(u"입고처"_s, m_supplier);
    header->addRow(u"거래일"_s, m_date);
    header->addRow(u"합계금액"_s, m_total);

    // Search with "추가" and "삭제".
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    auto* addDelete = new QVBoxLayout;
    connect(AddButton(u"추가"_s, this), &QPushButton::clicked, this, &TFrmSangpumipgo::btnInputClick);
    connect(AddButton(u"삭제"_s, this), &QPushButton::clicked, this, &TFrmSangpumipgo::btnDeleteClick);
    addDelete->addWidget(Button(u"추가"_s));
    addDelete->addWidget(Button(u"삭제"_s));
    searchRow->addLayout(addDelete);

    // Keypad: its buttons never take the focus, so "수량 입력" can tell that
    // a line of the working list is selected.
    auto* keypad = new QGroupBox(u"수량"_s, this);
    auto* pad = new QGridLayout(keypad);
    m_suEdit->setObjectName(u"edtSu"_s);
    m_suEdit->setReadOnly(true);
    m_suEdit->setFocusPolicy(Qt::NoFocus);
    m_suEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pad->addWidget(m_suEdit, 0, 0, 1, 3);
    // Digits sit as on a numeric keypad, with 7 8 9 on top and 0 alone in the bottom row. For 7,
    // the row is 1 + (9 - 7) / 3 = 1 and the column (7 - 1) % 3 = 0; for 1, the row is 1 + 8 / 3 =
    // 3 and the column 0. Row 0 belongs to the display.
    for (int digit = 0; digit <= 9; ++digit) {
        QPushButton* b = AddButton(QString::number(digit), keypad);
        // Each digit is appended on the right: 1, 2 and 5 give 1, 12 and 125. The digit is
        // captured by value, as the loop variable is gone when the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, digit] { SetSu(m_su * 10 + digit); });
        if (digit == 0)
            pad->addWidget(b, 4, 1);
        else
            pad->addWidget(b, 1 + (9 - digit) / 3, (digit - 1) % 3);
    }
    QPushButton* clear = AddButton(u"Clear"_s, keypad);
    connect(clear, &QPushButton::clicked, this, [this] { SetSu(0); });
    pad->addWidget(clear, 4, 0);
    QPushButton* ok = AddButton(u"수량 입력"_s, keypad);
    connect(ok, &QPushButton::clicked, this, &TFrmSangpumipgo::btn_OkClick);
    pad->addWidget(ok, 4, 2);
    // Gives the display its first "0" and m_su its matching value.
    SetSu(0);

    auto* actions = new QVBoxLayout;
    const std::pair<QString, void (TFrmSangpumipgo::*)()> buttons[] = {
        {u" 바코드 인쇄"_s, &TFrmSangpumipgo::FlatSpeedButton15Click},
        {u"상품 입고 처리"_s, &TFrmSangpumipgo::btnOkClick},
        {u"상품 반품 처리"_s, &TFrmSangpumipgo::btnBanpumClick},
        {u"입 고  취 소"_s, &TFrmSangpumipgo::FlatSpeedButton14Click},
    };
    for (const auto& [caption, handler] : buttons) {
        connect(AddButton(caption, this), &QPushButton::clicked, this, handler);
        actions->addWidget(Button(caption));
    }
    actions->addStretch();

    auto* side = new QVBoxLayout;
    side->addLayout(header);
    side->addLayout(searchRow);
    side->addWidget(keypad);
    auto* upper = new QHBoxLayout;
    upper->addWidget(m_products, 3);
    upper->addLayout(side, 2);
    upper->addLayout(actions);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper, 3);
    layout->addWidget(new QLabel(u"입고 목록"_s, this));
    layout->addWidget(m_lines, 2);

    (new ListKeys(m_lines))->OnDelete([this] { btnDeleteClick(); });
    connect(m_products, &QAbstractItemView::doubleClicked, this, &TFrmSangpumipgo::btnInputClick);
    // The filter sees key presses before the grid does, which is what lets it collect a scan
    // there.
    m_products->installEventFilter(this);
    // Each call places its second widget right after its first, so the calls must stay in this
    // order to form one chain from the search field to the total.
    setTabOrder(m_search->FindEdit(), m_products);
    setTabOrder(m_products, m_lines);
    setTabOrder(m_lines, m_date);
    setTabOrder(m_date, m_total);

    // The working list may already hold lines when the form opens, so the total is computed once
    // before any change.
    RecalcTotal();
    resize(1000, 700);
}

QLineEdit* TFrmSangpumipgo::FindEdit() const
{
    return m_search->FindEdit();
}

// One buffer serves every instance of the form. It is returned by reference, so eventFilter
// appends to it and empties it in place.
QString& TFrmSangpumipgo::ScanBuffer()
{
    static QString buffer;
    return buffer;
}

QPushButton* TFrmSangpumipgo::AddButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // The caption is both the object name and the key for Button(), so the leading space of " 바코드
    // 인쇄" and the double space in "입 고  취 소" are part of the lookup.
    b->setObjectName(caption);
    b->setAutoDefault(false);
    // Clicking any of these buttons leaves the focus in place, and btn_OkClick depends on that.
    b->setFocusPolicy(Qt::NoFocus);
    m_buttons.insert(caption, b);
    return b;
}

void TFrmSangpumipgo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_search->SetMode(StockSearchSetting::Read());
    m_date->SetDate(Clock::Today());
    m_search->FindEdit()->setFocus();
}

void TFrmSangpumipgo::done(int result)
{
    // Every way of closing runs through done(), so the search mode is kept after a booking, a
    // cancel or the close box.
    StockSearchSetting::Write(m_search->Mode());
    QDialog::done(result);
}

void TFrmSangpumipgo::keyPressEvent(QKeyEvent* event)
{
    // Enter never presses a button by itself here: processing is a click.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmSangpumipgo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_products && event->type() == QEvent::KeyPress) {
        // A barcode scanner types into the grid and ends with Enter.
        const auto* key = static_cast<QKeyEvent*>(event);
        QString& buffer = ScanBuffer();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter with nothing collected is a plain Enter and adds the current product. After
            // the keys 8, 8, 0 the buffer holds "880", and Enter looks that up as a barcode.
            if (buffer.isEmpty()) {
                btnInputClick();
            } else {
                // The buffer is emptied before the lookup, so the next scan starts clean whatever
                // the lookup does. In a search mode other than ByBarcode the collected text is
                // dropped.
                const QString scanned = std::exchange(buffer, QString());
                if (m_search->Mode() == StockSearchSetting::Mode::ByBarcode)
                    m_search->AddByBarcode(scanned);
            }
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            // Printable characters are kept from the grid, which would otherwise use them for its
            // own keyboard search and move the current row. Arrow keys and the like carry no
            // printable text and pass through.
            buffer += text;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmSangpumipgo::SetSu(int su)
{
    m_su = su;
    // The text is for show only, with digit groups as in "1,234"; calculations use m_su and never
    // read the text back.
    m_suEdit->setText(QLocale(QLocale::Korean).toString(su));
}

void TFrmSangpumipgo::RecalcTotal()
{
    try {
        // This overwrites whatever the total field holds, a figure typed by hand included. If the
        // sum cannot be read, the old figure remains.
        m_total->SetValue(StockWorkList::StockInTotal(m_dm));
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmSangpumipgo::AddLine(int productCode)
{
    try {
        const StockInLine line = StockWorkList::AddStockInLine(m_dm, productCode);
        // The new line becomes the current one, but the focus does not move to the list.
        m_lines->SelectKey(line.no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        // On failure the list is unchanged, so the total and the search text stay as they are.
        return;
    }
    RecalcTotal();
    m_search->FindEdit()->clear();
}

void TFrmSangpumipgo::btnInputClick()
{
    if (m_products->IsEmpty() || m_products->CurrentRow() < 0)
        return;
    AddLine(m_products->CurrentKey().toInt());
}

void TFrmSangpumipgo::btnDeleteClick()
{
    if (m_lines->IsEmpty() || m_lines->CurrentRow() < 0)
        return;
    try {
        StockWorkList::DeleteStockInLine(m_dm, m_lines->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    // Runs after a failed delete as well; the total then follows whatever the list still holds.
    RecalcTotal();
}

void TFrmSangpumipgo::btn_OkClick()
{
    // A current row alone is not enough: the list must also have the focus, so that a quantity
    // does not land on a line the user has not picked.
    if (m_lines->IsEmpty() || !m_lines->hasFocus() || m_lines->CurrentRow() < 0) {
        Prompter::Current().Warning(u"상품을 선택하지 않았습니다.\r\r수량을 입력할 상품을 선택하세요."_s, this);
        return;
    }
    try {
        StockWorkList::SetStockInQuantity(m_dm, m_lines->CurrentKey().toLongLong(), m_su);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    RecalcTotal();
    // The keypad starts again from 0 for the next line. After an error it keeps the number, so the
    // entry can be repeated.
    SetSu(0);
}

// Books the list as a stock-in when stockIn is true, otherwise as a return to the supplier. The
// total and the date are checked first, and the first bad one gets a warning and the focus.
void TFrmSangpumipgo::Process(bool stockIn)
{
    if (m_lines->IsEmpty()) {
        // With no lines there is nothing to book, so the form just closes, even if a total was
        // typed.
        accept();
        return;
    }
    const std::optional<Won> total = m_total->Value();
    if (!total) {
        Prompter::Current().Warning(m_total->ErrorText(), this);
        m_total->setFocus();
        return;
    }
    if (!m_date->Date().isValid()) {
        Prompter::Current().Warning(m_date->ErrorText(), this);
        m_date->setFocus();
        return;
    }
    try {
        if (stockIn)
            StockProcessing::ProcessStockIn(m_dm, m_dm.CurrentSupplier(), m_date->Date(), *total);
        else
            StockProcessing::ProcessSupplierReturn(m_dm, m_dm.CurrentSupplier(), m_date->Date(), *total);
    } catch (const AppError& e) {
        // Nothing was booked and every line is still there.
        Prompter::Current().Error(e.message(), this);
        return;
    }
    accept();
}

void TFrmSangpumipgo::btnOkClick()
{
    // "상품 입고 처리": books the goods as received.
    Process(true);
}

void TFrmSangpumipgo::btnBanpumClick()
{
    // "상품 반품 처리": sends the same list back to the supplier, with the same checks.
    Process(false);
}

void TFrmSangpumipgo::FlatSpeedButton14Click()
{
    try {
        // The form closes only when the list could be cancelled; otherwise it stays open after the
        // message.
        StockProcessing::CancelStockInList(m_dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    accept();
}

void TFrmSangpumipgo::FlatSpeedButton15Click()
{
    if (m_lines->IsEmpty()) {
        Prompter::Current().Warning(u"인쇄할 상품이 없습니다."_s, this);
        return;
    }
    // The opener comes from whoever created the form; when it is empty, the click has no effect.
    if (m_openBarcodeLabels)
        m_openBarcodeLabels();
}

}  // namespace velmira
