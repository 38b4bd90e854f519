/*
 * Turns values into printed text and places that text as lines in a box. Format and Fill make the
 * string; Place splits it at line breaks, fits each paragraph by the item's fit, and passes
 * finished lines to AddLine, which aligns them and appends the placed items. Place keeps the
 * character widths in m_advances, a buffer reused for each paragraph, so one object cannot serve
 * two threads at once.
 */
#include "core/reports/ReportText.h"

#include "core/common/DateText.h"
#include "core/common/NumberFormat.h"
#include "core/reports/ReportFonts.h"

#include <QDate>

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// A digit placeholder settles it as a number format, whatever letters stand beside it:
// "yyyy-mm-dd" is a date format, ",0;-,0" is not, and a format with neither kind of sign counts as
// a number format.
bool IsDateFormat(const QString& format)
{
    bool dateLetter = false;
    for (const QChar c : format) {
        if (c == u'0' || c == u'#')
            return false;
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd')
            dateLetter = true;
    }
    return dateLetter;
}

bool IsNumberType(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

double SumOf(const std::vector<double>& advances, qsizetype from, qsizetype to)
{
    double w = 0;
    for (qsizetype i = from; i < to; ++i)
        w += advances[size_t(i)];
    return w;
}

}  // namespace

QString ReportText::Format(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (format.isEmpty()) {
        // QVariant::toString may write a large double with an exponent, so floating values take a
        // fixed format instead.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return FormatByDisplayFormat(value.toDouble(), u"0.##########"_s);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(u"yyyy-MM-dd"_s);
        return value.toString();
    }
    if (IsDateFormat(format)) {
        // Only the first ten characters count, so "2024-03-05 09:30" is read as 2024-03-05.
        const QDate date = value.typeId() == QMetaType::QDate
                               ? value.toDate()
                               : QDate::fromString(value.toString().left(10), u"yyyy-MM-dd"_s);
        return date.isValid() ? FormatDateByDisplayFormat(date, format) : value.toString();
    }
    if (IsNumberType(value))
        return FormatByDisplayFormat(value.toDouble(), format);
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? FormatByDisplayFormat(number, format) : value.toString();
}

QString ReportText::Fill(const QString& itemText, const QString& value)
{
    if (itemText.isEmpty())
        return value;
    QString out = itemText;
    return out.replace(u"%1"_s, value);
}

double ReportText::Number(const QVariant& value)
{
    if (IsNumberType(value))
        return value.toDouble();
    // Parses text as Format does, so what prints as a number is also summed as one.
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? number : 0.0;
}

double ReportText::Place(const ReportItem& item, const QRectF& box, const QString& text, std::vector<PlacedItem>& out)
{
    if (text.isEmpty())
        return box.bottom();
    const bool bold = ReportFonts::IsBold(item.style);
    double pointSize = ReportFonts::PointSize(item.style);
    const double width = box.width();
    const QStringList paragraphs = text.split(u'\n');

    if (item.fit == ReportFit::Shrink) {
        double widest = 0;
        for (const QString& p : paragraphs)
            widest = std::max(widest, m_fonts.WidthMm(p, bold, pointSize));
        // Rounds down to a tenth of a point so that rounding cannot widen the text again: 10 pt
        // text 44 mm wide in a 30 mm box gives 6.818, hence 6.8. Below 4 pt it stops shrinking,
        // and the text may then pass the box.
        if (widest > width && width > 0)
            pointSize = std::max(4.0, std::floor(pointSize * width / widest * 10) / 10);
    }
    const double ascent = m_fonts.AscentMm(bold, pointSize);
    const double lineHeight = m_fonts.LineHeightMm(bold, pointSize);
    double baseline = box.top() + ascent;
    int lines = 0;
    for (const QString& paragraph : paragraphs) {
        m_fonts.AdvancesMm(paragraph, bold, pointSize, m_advances);
        const qsizetype n = paragraph.size();
        if (item.fit != ReportFit::Wrap) {
            qsizetype end = n;
            double w = SumOf(m_advances, 0, n);
            if (item.fit == ReportFit::Clip && w > width + 1e-6) {
                w = 0;
                end = 0;
                // Drops whole characters from the end: with widths 4, 4, 4 in a 10 mm box two
                // remain and w is 8. The tiny tolerance keeps rounding errors from cutting text
                // that fits exactly.
                while (end < n && w + m_advances[size_t(end)] <= width + 1e-6)
                    w += m_advances[size_t(end++)];
            }
            AddLine(item, box, paragraph.left(end), w, baseline, bold, pointSize, out);
            baseline += lineHeight;
            ++lines;
            continue;
        }
        // Greedy wrapping: break after the last blank that fits, or inside
        // a word longer than the whole width.
        qsizetype start = 0;
        // The second condition lets an empty paragraph through once, so that a blank line still
        // takes its height.
        while (start < n || (start == 0 && n == 0)) {
            double w = 0;
            qsizetype end = start, lastBreak = -1;
            // The first character is taken even when it is wider than the box; otherwise start
            // would not advance and the loop would not end.
            while (end < n && (end == start || w + m_advances[size_t(end)] <= width + 1e-6)) {
                if (paragraph.at(end).isSpace())
                    lastBreak = end;
                w += m_advances[size_t(end++)];
            }
            // For "ab cd" with widths of 1 in a box of 4, end stops at 4 and lastBreak is 2, so
            // the line is "ab" and the next starts at "cd".
            if (end < n && lastBreak > start)
                end = lastBreak;
            qsizetype shownEnd = end;
            // Trailing blanks are left out of the measured width, or they would push right-aligned
            // and centred lines to the left.
            while (shownEnd > start && paragraph.at(shownEnd - 1).isSpace())
                --shownEnd;
            AddLine(item, box, paragraph.mid(start, shownEnd - start), SumOf(m_advances, start, shownEnd), baseline,
                    bold, pointSize, out);
            baseline += lineHeight;
            ++lines;
            start = end;
            while (start < n && paragraph.at(start).isSpace())
                ++start;
            if (n == 0)
                break;
        }
    }
    return box.top() + lines * lineHeight;
}

void ReportText::AddLine(const ReportItem& item, const QRectF& box, const QString& line, double width, double baseline,
                         bool bold, double pointSize, std::vector<PlacedItem>& out) const
{
    if (line.trimmed().isEmpty())
        return;
    double x = box.left();
    if (item.align == ReportAlign::Right)
        x = box.right() - width;
    else if (item.align == ReportAlign::Center)
        x = box.left() + (box.width() - width) / 2;
    PlacedItem placed;
    placed.kind = PlacedItem::Kind::Text;
    // The y of a text item is its baseline, not its top, and the height stays 0; ReportPainter
    // draws from that point.
    placed.mm = QRectF(x, baseline, width, 0);
    placed.text = line;
    placed.bold = bold;
    placed.pointSize = pointSize;
    out.push_back(std::move(placed));
}

}  // namespace velmira
