/*
 * Lists the zip-code book in a grid and offers add, edit, delete and search, from toolbar buttons
 * or from keys on the grid; both routes call the same click methods. Adding and editing go through
 * TFrmZipcodeInput, deleting goes straight to ZipcodeBook with the grid's current key. Searching
 * switches the grid to the order by dong, and it stays in that order afterwards.
 */
#include "ui/customers/TFrmZipcode.h"

#include "core/common/AppError.h"
#include "core/customers/ZipcodeBook.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/customers/TFrmZipcodeInput.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmZipcode::TFrmZipcode(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setWindowTitle(u"우편번호 "_s);
    m_grid = new RecordGrid(dm, this);
    m_grid->SetSource(ZipcodeBook::Rows());
    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    const int widths[] = {7, 4, 15, 25, 30, 30, 10, 20};
    // Widths are counted in digits plus two for padding: with a digit 8 pixels wide the first
    // column gets (7 + 2) * 8 = 72 pixels.
    for (int i = 0; i < 8; ++i)
        m_grid->setColumnWidth(i, (widths[i] + 2) * charWidth);

    auto* toolbar = new QHBoxLayout;
    const std::pair<QString, void (TFrmZipcode::*)()> buttons[] = {{u"추가"_s, &TFrmZipcode::btnAddClick},
                                                                   {u"수정"_s, &TFrmZipcode::btnEditClick},
                                                                   {u"삭제"_s, &TFrmZipcode::btnDeleteClick},
                                                                   {u"검색"_s, &TFrmZipcode::btnSearchClick}};
    for (const auto& [caption, handler] : buttons) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        toolbar->addWidget(b);
    }
    auto* close = new QPushButton(u"닫기"_s, this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    toolbar->addStretch();
    toolbar->addWidget(close);

    auto* keys = new ListKeys(m_grid);
    keys->OnInsert([this] { btnAddClick(); })
        .OnEdit([this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnFind([this] { btnSearchClick(); })
        .OnClose([this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(m_grid, 1);
    resize(900, 560);
    m_grid->setFocus();
}

void TFrmZipcode::btnAddClick()
{
    // Number 0 opens the input dialog on a blank row, which it inserts on apply.
    TFrmZipcodeInput input(m_dm, 0, this);
    input.exec();
    m_grid->setFocus();
}

void TFrmZipcode::btnEditClick()
{
    // Without a row there is no key to edit, and a key that converts to 0 would open the dialog
    // for adding instead.
    if (m_grid->IsEmpty())
        return;
    TFrmZipcodeInput input(m_dm, m_grid->CurrentKey().toLongLong(), this);
    input.exec();
    m_grid->setFocus();
}

void TFrmZipcode::btnDeleteClick()
{
    if (m_grid->IsEmpty())
        return;
    if (!Prompter::Current().AskDestructive(u"선택된 우편번호가 삭제됩니다.\r\r우편번호를 삭제할까요?"_s,
                                            Prompter::Icon::Warning, this))
        return;
    try {
        ZipcodeBook::Remove(m_dm, m_grid->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmZipcode::ShowByDong()
{
    m_grid->SetSource(ZipcodeBook::RowsByDong());
}

void TFrmZipcode::btnSearchClick()
{
    const std::optional<QString> text =
        Prompter::Current().Input(u"우편번호 찾기"_s, u"읍면동을 입력하세요"_s, {}, this);
    if (!text)
        return;
    // The order has to change before SelectKey(), so that the row is selected in the source the
    // user will see.
    ShowByDong();
    const qint64 num = ZipcodeBook::NearestDong(m_dm, *text);
    // 0 stands for no row found; the selection is then left alone, but the grid is already in dong
    // order.
    if (num != 0)
        m_grid->SelectKey(num);
    m_grid->setFocus();
}

}  // namespace velmira
