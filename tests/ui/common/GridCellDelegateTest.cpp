#include "ui/common/GridCellDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// A grid of the kinds of cells the forms show: names, right-aligned money,
// an empty cell, a coloured text, a background, a text too long for its
// column, a two-line memo, a Hangul text; a selected row and alternating
// row colours.
void Fill(QStandardItemModel& model)
{
    model.setColumnCount(4);
    const QStringList texts{u"홍길동"_s,
                            u"1,234,567"_s,
                            u""_s,
                            u"2026-12-18"_s,
                            u"Kim Mixed Case"_s,
                            u"-2,500"_s,
                            u"서울특별시 강남구 테헤란로 123 벤처타워 15층 1503호"_s,
                            u"첫 줄\n둘째 줄"_s,
                            u"빨강"_s,
                            u"0"_s,
                            u"배경"_s,
                            u"A"_s};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QStandardItem(texts.at((r * 4 + c) % texts.size()));
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == 2 && c == 0)
                item->setForeground(QColor(Qt::red));
            if (r == 4 && c == 2)
                item->setBackground(QColor(Qt::yellow));
            model.setItem(r, c, item);
        }
}

QImage Shot(QTableView& view)
{
    view.viewport()->update();
    QApplication::processEvents();
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The cells look exactly as the stock painting draws them, and most of
// them are painted the quick way.
TEST(GridCellDelegate, PaintsTheSamePixelsAsTheStockPainting)
{
    // Rows of the default height, and rows as tight as the customer list's,
    // lower than a line of Hangul from the fallback font.
    for (const int extra : {-1, 6}) {
        SCOPED_TRACE(extra);
        QStandardItemModel model;
        Fill(model);
        QTableView view;
        view.setFocusPolicy(Qt::NoFocus);
        view.setModel(&model);
        view.setAlternatingRowColors(true);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        if (extra >= 0)
            view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + extra);
        view.resize(420, 220);
        for (int c = 0; c < 4; ++c)
            view.setColumnWidth(c, 95);
        view.selectRow(3);
        view.show();

        auto* stock = new QStyledItemDelegate(&view);
        auto* quick = new GridCellDelegate(&view);
        view.setItemDelegate(stock);
        const QImage expected = Shot(view);
        view.setItemDelegate(quick);
        quick->ResetPaintCounts();
        const QImage actual = Shot(view);
        ASSERT_EQ(actual.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += expected.pixel(x, y) != actual.pixel(x, y);
        EXPECT_EQ(differing, 0);

        // Nine of the twelve texts fit their cells; the long address, the
        // memo on two lines and the name wider than its column go the stock
        // way.
        const GridCellDelegate::Counts counts = quick->PaintCounts();
        EXPECT_GT(counts.fast, counts.stock * 2) << counts.fast << " " << counts.stock;
        EXPECT_GT(counts.stock, 0);
    }
}

// Cells the quick way cannot paint fall back, one kind at a time.
TEST(GridCellDelegate, LeavesElidedMultiLineAndCurrentCellsToTheStockPainting)
{
    struct Case {
        const char* what;
        QString text;
        bool current;
        bool stock;
    };
    const Case cases[] = {
        {"fits", u"홍길동"_s, false, false},
        {"empty", u""_s, false, false},
        {"too long", u"서울특별시 강남구 테헤란로 123 벤처타워 15층 1503호 뒤쪽 건물"_s, false, true},
        {"two lines", u"첫 줄\n둘째 줄"_s, false, true},
        {"a tab", u"가\t나"_s, false, true},
        {"the current cell", u"홍길동"_s, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(1, 1);
        model.setItem(0, 0, new QStandardItem(c.text));
        QTableView view;
        auto* delegate = new GridCellDelegate(&view);
        view.setItemDelegate(delegate);
        view.setModel(&model);
        view.setColumnWidth(0, 120);
        view.resize(200, 80);
        if (!c.current)
            view.setFocusPolicy(Qt::NoFocus);
        view.show();
        if (c.current) {
            view.setCurrentIndex(model.index(0, 0));
            view.activateWindow();
            view.setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return view.hasFocus(); }));
        }
        QApplication::processEvents();
        delegate->ResetPaintCounts();
        view.viewport()->grab();
        const GridCellDelegate::Counts counts = delegate->PaintCounts();
        EXPECT_EQ(counts.fast + counts.stock, 1);
        EXPECT_EQ(counts.stock, c.stock ? 1 : 0);
    }
}
