// The EAN-13 item of the report layer: the bars read back as the stored
// digits, with their quiet zones, modules of at least 0.25 mm and the digits
// beneath; any other text prints as text.

#include "core/reports/ReportEan13.h"
#include "core/reports/ReportFonts.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportListRows.h"
#include "core/reports/ReportPainter.h"
#include "support/core/GuiApplication.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

static const UseGuiApplication gui;

namespace {

constexpr double Eps = 1e-6;

// One detail row with the item in a box at (x, 10) of the given width.
std::vector<PlacedItem> LayOut(const QString& value, double x, double width, double height = 12)
{
    ReportDefinition def;
    def.detail.heightMm = height + 10;
    def.detail.items = {ReportItem::Ean13(Mm(x, 10, width, height), u"code"_s).Fitted(ReportFit::Shrink)};
    ReportListRows rows({u"code"_s}, {{value}});
    LaidOutReport laid = ReportLayout::Run(def, rows);
    return laid.pages.at(0).items;
}

std::vector<QRectF> Bars(const std::vector<PlacedItem>& items)
{
    std::vector<QRectF> bars;
    for (const PlacedItem& item : items)
        if (item.kind == PlacedItem::Kind::Fill)
            bars.push_back(item.mm);
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return bars;
}

// Reads the 95 modules of the bars back into the thirteen digits, the way a
// scanner does: six left digits in L or G code (their mix gives the first
// digit), the guard, six right digits in R code.
QString Decode(const std::vector<QRectF>& bars, double module)
{
    QString modules;
    const double start = bars.front().left();
    for (const QRectF& bar : bars) {
        const int from = int(std::lround((bar.left() - start) / module));
        const int to = int(std::lround((bar.right() - start) / module));
        while (modules.size() < from)
            modules += u'0';
        while (modules.size() < to)
            modules += u'1';
    }
    if (modules.size() != 95 || !modules.startsWith(u"101"_s) || modules.mid(45, 5) != u"01010"_s ||
        !modules.endsWith(u"101"_s))
        return u"bad modules: "_s + modules;
    static const QStringList L{u"0001101"_s, u"0011001"_s, u"0010011"_s, u"0111101"_s, u"0100011"_s,
                               u"0110001"_s, u"0101111"_s, u"0111011"_s, u"0110111"_s, u"0001011"_s};
    static const QStringList Parity{u"LLLLLL"_s, u"LLGLGG"_s, u"LLGGLG"_s, u"LLGGGL"_s, u"LGLLGG"_s,
                                    u"LGGLLG"_s, u"LGGGLL"_s, u"LGLGLG"_s, u"LGLGGL"_s, u"LGGLGL"_s};
    const auto invert = [](QString s) {
        for (QChar& c : s)
            c = c == u'0' ? u'1' : u'0';
        return s;
    };
    QString digits, parity;
    for (int i = 0; i < 12; ++i) {
        const QString code = modules.mid(i < 6 ? 3 + 7 * i : 50 + 7 * (i - 6), 7);
        for (int d = 0; d < 10; ++d) {
            const QString r = invert(L[d]);
            QString g = r;
            std::reverse(g.begin(), g.end());
            if (i < 6 && (code == L[d] || code == g)) {
                digits += QChar(u'0' + d);
                parity += code == L[d] ? u'L' : u'G';
            } else if (i >= 6 && code == r) {
                digits += QChar(u'0' + d);
            }
        }
    }
    const qsizetype first = Parity.indexOf(parity);
    return first < 0 || digits.size() != 12 ? u"bad code: "_s + modules : QString::number(first) + digits;
}

TEST(Ean13Item, BarsReadBackAsTheStoredDigitsWithQuietZonesAndDigitsBeneath)
{
    struct Case {
        const char16_t* digits;
        double width;   // of the box, mm
        double module;  // expected: the box's width over 113 modules, never under 0.25 mm
    } cases[] = {
        {u"8800000000015", 37.6, 37.6 / 113}, {u"8800000001234", 37.6, 37.6 / 113}, {u"8800000000060", 56.5, 0.5},
        {u"4006381333931", 30.0, 30.0 / 113}, {u"9780306406157", 20.0, 0.25},  // too narrow a box: the modules stay at
                                                                               // 0.25 mm
    };
    for (const Case& c : cases) {
        const QString digits = QString::fromUtf16(c.digits);
        SCOPED_TRACE(digits.toStdString() + " in " + std::to_string(c.width) + " mm");
        const double x = 20;
        const std::vector<PlacedItem> items = LayOut(digits, x, c.width);
        const std::vector<QRectF> bars = Bars(items);
        ASSERT_FALSE(bars.empty());
        const double narrowest =
            std::min_element(bars.begin(), bars.end(), [](auto& a, auto& b) { return a.width() < b.width(); })->width();
        EXPECT_NEAR(narrowest, c.module, 1e-4);
        EXPECT_GE(narrowest, ReportEan13::MinModuleMm - Eps);
        EXPECT_EQ(Decode(bars, c.module), digits);

        // Quiet zones: 11 modules left of the first bar and 7 right of the
        // last, centred across the box, with nothing else inside them.
        const double margin = 10 + x;  // the page's left margin and the box
        const double symbolLeft = margin + (c.width - 113 * c.module) / 2;
        EXPECT_NEAR(bars.front().left() - symbolLeft, 11 * c.module, 1e-4);
        EXPECT_NEAR(symbolLeft + 113 * c.module - bars.back().right(), 7 * c.module, 1e-4);

        // The digits beneath the bars, left to right, are the stored ones.
        double barBottom = 1e9;
        for (const QRectF& bar : bars)
            barBottom = std::min(barBottom, bar.bottom());
        std::vector<const PlacedItem*> texts;
        for (const PlacedItem& item : items)
            if (item.kind == PlacedItem::Kind::Text)
                texts.push_back(&item);
        std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->mm.x() < b->mm.x(); });
        QString read;
        for (const PlacedItem* t : texts) {
            read += t->text;
            EXPECT_GT(t->mm.y(), barBottom);  // baseline below the bars
            EXPECT_GE(t->mm.x(), symbolLeft - Eps);
        }
        EXPECT_EQ(read, digits);
        EXPECT_LE(texts.front()->mm.right(), bars.front().left() + Eps);  // the first digit in the quiet zone
    }
}

TEST(Ean13Item, BarsFillTheBoxHeightWithTheDigitsInside)
{
    for (const double height : {8.0, 11.2, 20.0}) {
        SCOPED_TRACE(height);
        const std::vector<PlacedItem> items = LayOut(u"8800000000015"_s, 0, 37.6, height);
        const std::vector<QRectF> bars = Bars(items);
        ASSERT_FALSE(bars.empty());
        const double top = 10 + 10;  // the page's top margin and the box
        for (const QRectF& bar : bars)
            EXPECT_NEAR(bar.top(), top, 1e-6);
        double lowest = 0;
        for (const PlacedItem& item : items)
            if (item.kind == PlacedItem::Kind::Text)
                lowest = std::max(lowest, item.mm.y());
        EXPECT_LE(lowest, top + height + Eps);  // the digits' baseline inside the box
        EXPECT_GT(lowest, top + height - 1.5);
    }
}

TEST(Ean13Item, BarsArePaintedSolidAndTheSpacesLeftWhite)
{
    ReportDefinition def;
    def.detail.heightMm = 30;
    def.detail.items = {ReportItem::Ean13(Mm(20, 10, 37.6, 12), u"code"_s)};
    ReportListRows rows({u"code"_s}, {{u"8800000000015"_s}});
    const LaidOutReport laid = ReportLayout::Run(def, rows);

    constexpr double dpi = 600;
    QImage image(int(110 / 25.4 * dpi), int(60 / 25.4 * dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportPainter::PaintPage(laid, 0, painter, ReportFonts::Default());
    }
    const auto pixel = [&](double xMm, double yMm) {
        return qGray(image.pixel(int(xMm / 25.4 * dpi), int(yMm / 25.4 * dpi)));
    };
    const std::vector<QRectF> bars = Bars(laid.pages.at(0).items);
    ASSERT_EQ(bars.size(), 30u);  // two for each of twelve digits, six in the guards
    for (size_t i = 0; i < bars.size(); ++i) {
        const QRectF& bar = bars[i];
        EXPECT_LT(pixel(bar.center().x(), bar.top() + 1), 64) << "bar " << i;
        if (i + 1 < bars.size()) {
            const double gap = (bar.right() + bars[i + 1].left()) / 2;
            EXPECT_GT(pixel(gap, bar.top() + 1), 192) << "space after bar " << i;
        }
    }
    EXPECT_GT(pixel(bars.front().left() - 1, bars.front().top() + 1), 192);  // the quiet zone
}

TEST(Ean13Item, AnythingButThirteenDigitsWithTheirCheckDigitPrintsAsText)
{
    // zint would pad a short code, read five digits as an add-on, or put a
    // check digit of its own: none of these may get bars.
    for (const char16_t* value : {u"12345", u"880000000001", u"8800000000016", u"88000000000150", u"880000000001X",
                                  u"８８００００００００１５", u"0"}) {
        const QString text = QString::fromUtf16(value);
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(ReportEan13::Encodable(text));
        const std::vector<PlacedItem> items = LayOut(text, 0, 37.6);
        EXPECT_TRUE(Bars(items).empty());
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].text, text);
    }
    // An empty field prints nothing at all.
    EXPECT_TRUE(LayOut(QString(), 0, 37.6).empty());
}

}  // namespace
