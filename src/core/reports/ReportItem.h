#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace velmira {

class ReportRow;

enum class ReportAlign { Left, Center, Right };

// What a text does when it is wider than its item: cut at the last character
// that fits, shrink the letters until it fits, or wrap onto more lines (the
// band grows to hold them).
enum class ReportFit { Clip, Shrink, Wrap };

// Letter styles of printed items; every style is NanumGothic.
enum class ReportStyle { Normal, Small, Bold, Larger, BoldLarger, Title };

enum class ReportItemKind {
    Text,
    Field,
    Counter,
    Sum,
    PageNumber,
    PrintDate,
    PrintTime,
    Computed,
    Line,
    Frame,
    Drawn,
    Ean13
};

// Counters and sums count from the start of the report or from the header
// of one group level (0 = the outermost group).
constexpr int ReportWide = -1;

// Millimetres from the band's top left: x, y, width, height.
inline QRectF Mm(double x, double y, double width, double height)
{
    return QRectF(x, y, width, height);
}

// One item of a band. Build with the named constructors and refine with the
// setters:
//   ReportItem::Field(Mm(120, 0, 25, 5), u"SumPay"_s, u",0;-,0"_s).Aligned(ReportAlign::Right)
// Items that print a value (field, counter, sum, page number, print date and
// time) may have a text with "%1" where the value goes ("총 %1 건 입니다.").
struct ReportItem {
    using Predicate = std::function<bool(const ReportRow&)>;
    using TextFunction = std::function<QString(const ReportRow&)>;
    // Draws into rect (device units) of the painter; the row is the one the
    // band printed for.
    using DrawFunction = std::function<void(QPainter&, const QRectF& rect, const ReportRow&)>;

    ReportItemKind kind = ReportItemKind::Text;
    QRectF mm;
    QString text;
    QString field;
    QString format;  // a number or date display format
    int scope = ReportWide;
    ReportAlign align = ReportAlign::Left;
    ReportStyle style = ReportStyle::Normal;
    ReportFit fit = ReportFit::Clip;
    double penMm = 0.2;
    // Lines and frames: reach down to the band's bottom when a wrapped item
    // made the band taller (grid lines of a list).
    bool stretch = false;
    Predicate hideWhen;
    TextFunction compute;
    DrawFunction draw;

    static ReportItem Text(const QRectF& mm, const QString& text);
    static ReportItem Field(const QRectF& mm, const QString& field, const QString& format = {});
    // Rows counted in the scope; in the detail band it numbers the rows.
    static ReportItem Counter(const QRectF& mm, int scope, const QString& text = {});
    static ReportItem Sum(const QRectF& mm, const QString& field, int scope, const QString& format = {},
                          const QString& text = {});
    static ReportItem PageNumber(const QRectF& mm, const QString& text = {});
    // The moment the report started, from Clock ("yyyy-mm-dd", "hh:mm:ss").
    static ReportItem PrintDate(const QRectF& mm, const QString& text = {}, const QString& format = {});
    static ReportItem PrintTime(const QRectF& mm, const QString& text = {});
    static ReportItem Computed(const QRectF& mm, TextFunction compute);
    // From the rectangle's top left to its bottom right (give a zero height
    // or width for a straight line).
    static ReportItem Line(const QRectF& mm);
    static ReportItem Frame(const QRectF& mm);
    static ReportItem Drawn(const QRectF& mm, DrawFunction draw);
    // The EAN-13 symbol of a field's text: bars with their quiet zones and
    // the digits beneath, as wide as the box allows but with modules no
    // narrower than 0.25 mm, centred across the box. A text that is not
    // thirteen digits with their check digit prints as text instead (by the
    // item's alignment and fit), so the bars never stand for other digits.
    static ReportItem Ean13(const QRectF& mm, const QString& field);

    ReportItem& Aligned(ReportAlign a)
    {
        align = a;
        return *this;
    }
    ReportItem& Styled(ReportStyle s)
    {
        style = s;
        return *this;
    }
    ReportItem& Fitted(ReportFit f)
    {
        fit = f;
        return *this;
    }
    ReportItem& HiddenWhen(Predicate p)
    {
        hideWhen = std::move(p);
        return *this;
    }
    ReportItem& Stretched(bool s = true)
    {
        stretch = s;
        return *this;
    }
    ReportItem& Pen(double mmWidth)
    {
        penMm = mmWidth;
        return *this;
    }
};

}  // namespace velmira
