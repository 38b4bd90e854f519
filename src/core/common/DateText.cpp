/*
 * Names weekdays, recognizes complete and blank date texts, and prints dates by a display format;
 * an invalid QDate gives empty text, not an error.
 */
#include "core/common/DateText.h"

#include "core/common/TextHelpers.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString WeekdayName(const QDate& date)
{
    static const char16_t* const names[] = {u"월", u"화", u"수", u"목", u"금", u"토", u"일"};
    if (!date.isValid())
        return {};
    // dayOfWeek counts from 1 for Monday to 7 for Sunday, hence the Monday-first table and the -
    // 1.
    return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

bool IsDateText(const QString& text)
{
    if (RemoveAll(text, u" "_s).size() < 10)
        return false;
    return QDate::fromString(text, u"yyyy-MM-dd"_s).isValid();
}

bool IsBlankDate(const QString& text)
{
    // Asked of every text cell a grid shows: no copies.
    int dashes = 0;
    for (const QChar c : text) {
        if (c == u'-')
            ++dashes;
        else if (c != u' ')
            return false;
    }
    // Empty text has no hyphens and so does not count as a blank date.
    return dashes == 2;
}

QString FormatDateByDisplayFormat(const QDate& date, const QString& format)
{
    if (!date.isValid())
        return {};
    QString out;
    // Each pass takes one run of the same letter, ignoring case. For 2024-03-01, "yy.m.dd" splits
    // into yy, ".", m, "." and dd and gives "24.3.01".
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == c)
            ++run;
        if (c == u'y') {
            out += run <= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0')
                            : QString::number(date.year()).rightJustified(4, u'0');
        } else if (c == u'm' || c == u'd') {
            const int v = c == u'm' ? date.month() : date.day();
            out += run >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v);
        } else {
            // Copied from format itself, not from the lowered c, so other letters keep their case.
            out += format.mid(i, run);
        }
        i += run;
    }
    return out;
}

}  // namespace velmira
