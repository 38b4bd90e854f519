/*
 * Checks a resident number by its weighted check digit, reads sex, birth date and age from it, and
 * masks such numbers for display. The checks run in a fixed order: length, digits, check digit,
 * then the digit that gives sex and century. The first one that fails decides the outcome.
 */
#include "core/customers/ResidentNumber.h"

#include "core/common/Clock.h"
#include "core/common/TextHelpers.h"

#include <QRegularExpression>

#include <array>

namespace velmira {

using namespace Qt::StringLiterals;

JunoCheck CheckJuno(const QString& number, const QDate& today)
{
    // Starts as NoValues, so the plain early returns below report that outcome.
    JunoCheck result;
    const QString n = RemoveAll(number, u" "_s);
    if (n.size() != 14) {
        result.outcome = JunoCheck::Outcome::Invalid;
        return result;
    }
    auto digit = [&n](int pos1) -> int {  // 1-based position
        const QChar c = n.at(pos1 - 1);
        return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1;
    };
    // Position 7, the separator, is left out of the sum.
    static constexpr std::array<int, 12> positions{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
    static constexpr std::array<int, 12> weights{2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int d = digit(positions[i]);
        if (d < 0)
            return result;  // NoValues
        sum += d * weights[i];
    }
    const int check = digit(14);
    if (check < 0)
        return result;
    // The outer remainder keeps the result to one digit. A sum of 130 leaves 9 and gives 2;
    // remainders 0 and 1 give 1 and 0.
    if ((11 - sum % 11) % 10 != check) {
        result.outcome = JunoCheck::Outcome::Invalid;
        return result;
    }
    QString century;
    switch (digit(8)) {
        case 1:
            result.sex = u"남"_s;
            century = u"19"_s;
            break;
        case 2:
            result.sex = u"여"_s;
            century = u"19"_s;
            break;
        case 3:
            result.sex = u"남"_s;
            century = u"20"_s;
            break;
        case 4:
            result.sex = u"여"_s;
            century = u"20"_s;
            break;
        default:
            result.sex.clear();
            return result;  // NoValues
    }
    result.outcome = JunoCheck::Outcome::Valid;
    result.birthDate = century + n.mid(0, 2) + u'-' + n.mid(2, 2) + u'-' + n.mid(4, 2);
    // Counts by calendar year alone: born in 1990, the age is 35 throughout 2024.
    result.age = today.year() - (century + n.mid(0, 2)).toInt() + 1;
    return result;
}

JunoCheck CheckJuno(const QString& number)
{
    return CheckJuno(number, Clock::Today());
}

QString MaskJuno(const QString& number)
{
    constexpr qsizetype kShown = 8;  // "YYMMDD-G"
    QString n = number.trimmed();
    static const QRegularExpression bareDigits(u"^\\d{13}$"_s);
    if (bareDigits.match(n).hasMatch())
        n.insert(6, u'-');
    if (n.size() <= kShown)
        return n;
    // One star stands for each hidden character, so 14 characters show 8 and 6 stars.
    return n.left(kShown) + QString(n.size() - kShown, u'*');
}

}  // namespace velmira
