#include "ui/common/GridColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// The text's width as the style lays it out for a cell.
qreal LaidOutWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    return line.naturalTextWidth();
}

}  // namespace

// Each fitted column is wide enough for its caption and every text it
// measured, margins included, so nothing is cut with "…": names, amounts, dates and
// times as the workspace's grids show them, each kind of text in turn in the
// first column.
TEST(GridColumns, FittedColumnsShowEveryMeasuredTextWhole)
{
    const QStringList columns[] = {
        {u"00001"_s, u"00123"_s, u"99999"_s},
        {u"임나래"_s, u"신예진"_s, u"김"_s, u"최다은"_s},
        {u"350,000"_s, u"1,234,567"_s, u"-2,500"_s, u"0"_s},
        {u"2026-11-24"_s, u"2026-12-04"_s, u"1950-01-18"_s},
        {u"17:49"_s, u"11:33"_s, u"16:29"_s},
        {u"클리닉 10회권"_s, u"두피관리 8회권"_s, u"일반펌"_s},
        {u"Kim Mixed Case"_s, u"mmmmmmmm"_s, u"iiiiiiii"_s},
    };
    const QString captions[] = {u"고객번호"_s, u"성명"_s,     u"매출금액"_s, u"방문일"_s,
                                u"시간"_s,     u"크리닉명"_s, u"Email"_s};
    const int count = int(std::size(columns));
    for (int lead = 0; lead < count; ++lead) {
        SCOPED_TRACE(lead);
        QStandardItemModel model(4, count);
        for (int c = 0; c < count; ++c) {
            const QStringList& texts = columns[(lead + c) % count];
            model.setHorizontalHeaderItem(c, new QStandardItem(captions[(lead + c) % count]));
            for (int r = 0; r < texts.size(); ++r)
                model.setItem(r, c, new QStandardItem(texts.at(r)));
        }
        QTableView view;
        view.setModel(&model);
        GridColumns::Fit(&view);

        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        for (int c = 0; c < count; ++c)
            EXPECT_GE(view.columnWidth(c), view.horizontalHeader()->sectionSizeHint(c)) << "caption " << c;
        for (int c = 0; c < count; ++c)
            for (int r = 0; r < model.rowCount(); ++r) {
                const QString text = model.index(r, c).data().toString();
                const int room = view.columnWidth(c) - (view.showGrid() ? 1 : 0) - 2 * margin;
                EXPECT_LE(LaidOutWidth(text, view.font()), room)
                    << text.toStdString() << " in a column " << view.columnWidth(c) << " wide";
            }
    }
}
