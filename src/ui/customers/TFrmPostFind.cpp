/*
 * Shows a list of zip-code rows in a read-only grid and lets the user take one. The constructor
 * keeps a copy of the rows and fills the grid in the same order, so a grid row number is also an
 * index into m_rows; Selected() depends on that. Double click, Enter and the select button end in
 * accept(), the cancel button and the close key in reject().
 */
#include "ui/customers/TFrmPostFind.h"

#include "ui/common/ListKeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmPostFind::TFrmPostFind(const QList<ZipcodeRow>& rows, QWidget* parent) : QDialog(parent), m_rows(rows)
{
    setWindowTitle(u"우편번호 찾기(선택 후 엔터를 누르세요)"_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    m_grid = new QTableWidget(int(rows.size()), 8, this);
    m_grid->setHorizontalHeaderLabels(
        {u"우편번호"_s, u"시도"_s, u"시군구"_s, u"읍면동"_s, u"리"_s, u"도서"_s, u"번지"_s, u"대량발송처"_s});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    for (int r = 0; r < rows.size(); ++r) {
        const ZipcodeRow& z = rows.at(r);
        const QStringList cells{z.zipcode, z.sido, z.gugun, z.dong, z.ri, z.iland, z.bunji, z.abulk};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    // With the first row already current, Enter takes it without any moving.
    if (!rows.isEmpty())
        m_grid->selectRow(0);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { accept(); });
    auto* keys = new ListKeys(m_grid);
    keys->Bind(Qt::Key_Return, [this] { accept(); }).Bind(Qt::Key_Enter, [this] { accept(); });
    keys->OnClose([this] { reject(); });

    auto* ok = new QPushButton(u"선택"_s, this);
    auto* cancel = new QPushButton(u"취소"_s, this);
    // Auto-default buttons in a QDialog react to Enter, which here belongs to the grid.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(720, 360);
    m_grid->setFocus();
}

ZipcodeRow TFrmPostFind::Selected() const
{
    const int row = m_grid->currentRow();
    // An empty list has currentRow() -1 and yields a default ZipcodeRow, so a caller can get a
    // blank row even after accept().
    return (row >= 0 && row < m_rows.size()) ? m_rows.at(row) : ZipcodeRow{};
}

}  // namespace velmira
