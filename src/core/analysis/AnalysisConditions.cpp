/*
 * Builds a condition from the two texts typed for a column. Make checks the data set and the
 * field, parses both bounds by the column's kind and adds the label for the condition list. An
 * invalid QVariant stands for an open side. For numbers, bound and label both come from
 * NumericText, so the list shows the number that is compared.
 */
#include "core/analysis/AnalysisConditions.h"

#include "core/analysis/AnalysisDataSet.h"
#include "core/common/AppError.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The digits of a numeric bound with its leading sign and decimal point, as
// the condition list shows it; empty when it has no digit.
QString NumericText(const QString& text)
{
    const QString t = text.trimmed();
    QString out;
    bool point = false;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9')
            out += c;
        else if (c == u'.' && !point) {
            // Later points are dropped: "1.2.3" becomes "1.23".
            point = true;
            out += c;
        }
    }
    if (!std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c.isDigit(); }))
        return {};
    if (out.startsWith(u'.'))
        out.prepend(u'0');
    if (out.endsWith(u'.'))
        out.chop(1);
    // The loop drops signs, so the sign is taken from the typed text: "-20,000" is "20000" here
    // and leaves as "-20000".
    return t.startsWith(u'-') ? u'-' + out : out;
}

QVariant BooleanBound(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return {};
    if (t == u"true"_s || t == u"1"_s || t == u"예"_s)
        return 1;
    if (t == u"false"_s || t == u"0"_s || t == u"아니오"_s)
        return 0;
    // Other text throws, since leaving the side open would quietly widen the selection.
    throw AppError(u"참/거짓 열의 조건은 True 또는 False로 입력하세요."_s);
}

}  // namespace

QVariant AnalysisConditions::NumericBound(const QString& text)
{
    const QString n = NumericText(text);
    if (n.isEmpty())
        return {};
    return n.toDouble();
}

AnalysisCondition AnalysisConditions::Make(const AnalysisDataSet& set, const QString& field, const QString& lowerText,
                                           const QString& upperText)
{
    if (!set.takesConditions)
        throw AppError(u"[%1]에는 조건을 지정할 수 없습니다."_s.arg(set.text));
    const AnalysisField* f = set.FindField(field);
    if (!f)
        throw AppError(u"[%1]에는 \"%2\" 열이 없어 조건을 지정할 수 없습니다."_s.arg(set.text, field));
    AnalysisCondition c;
    // Takes the data set's spelling, as FindField ignores case.
    c.field = f->field;
    QString lower, upper;
    switch (f->kind) {
        case ColumnKind::Numeric:
            lower = NumericText(lowerText);
            upper = NumericText(upperText);
            c.lower = NumericBound(lowerText);
            c.upper = NumericBound(upperText);
            break;
        case ColumnKind::Boolean:
            // The label keeps the typed word: "예" stays "예" while its bound is 1.
            lower = lowerText.trimmed();
            upper = upperText.trimmed();
            c.lower = BooleanBound(lower);
            c.upper = BooleanBound(upper);
            break;
        case ColumnKind::Text:
            lower = lowerText.trimmed();
            upper = upperText.trimmed();
            // An empty string would be a real bound, so the variant is left invalid instead.
            if (!lower.isEmpty())
                c.lower = lower;
            if (!upper.isEmpty())
                c.upper = upper;
            break;
    }
    c.label = Label(lower, upper);
    return c;
}

QString AnalysisConditions::Label(const QString& lower, const QString& upper)
{
    // An open side stays blank: an upper bound of 10 alone gives (" <= 조건 <= 10").
    return u"(\""_s + lower + u" <= 조건 <= "_s + upper + u"\")"_s;
}

}  // namespace velmira
