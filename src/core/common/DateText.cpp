#include "core/common/DateText.h"

#include "core/common/TextHelpers.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString WeekdayName(const QDate& date)
{
    static const char16_t* const names[] = {u"월", u"화", u"수", u"목", u"금", u"토", u"일"};
    if (!date.isValid())
        return {};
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
    return text.count(u'-') == 2 && RemoveAll(RemoveAll(text, u"-"_s), u" "_s).isEmpty();
}

}  // namespace velmira
