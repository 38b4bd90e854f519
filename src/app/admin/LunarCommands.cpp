// velmira-admin solar2lunar / lunar2solar: the lunar calendar converter on
// its own, without a home.

#include "app/admin/AdminCommand.h"

#include "core/common/AppError.h"
#include "core/customers/TSolarLunar.h"

#include <QRegularExpression>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

QString DateArgument(const QStringList& args, const QString& usage)
{
    if (args.size() != 1)
        throw AppError(u"사용법: velmira-admin %1"_s.arg(usage));
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    const QString& text = args.first();
    if (!form.match(text).hasMatch())
        throw AppError(u"날짜는 YYYY-MM-DD 형식으로 입력하십시오: %1"_s.arg(text));
    return text;
}

int RunSolarToLunar(AdminContext& ctx)
{
    const QString date = DateArgument(ctx.args, u"solar2lunar YYYY-MM-DD"_s);
    TSolarLunar converter;
    converter.SetSolarDate(date);
    ctx.out << converter.LunarDate() << ' ' << (converter.IntercalaryMoon() ? "leap" : "normal") << ' '
            << (converter.LargeMonthBool() ? 30 : 29) << '\n';
    return 0;
}

int RunLunarToSolar(AdminContext& ctx)
{
    QStringList args = ctx.args;
    const bool leap = args.removeAll(u"--leap"_s) > 0;
    const QString date = DateArgument(args, u"lunar2solar YYYY-MM-DD [--leap]"_s);

    TSolarLunar converter;
    converter.SetSolarDate(QString());  // no lunar date to recompute when the flag is set
    converter.SetIntercalaryMoon(leap);
    converter.SetLunarDate(date);

    // The converter carries a day past the end of a month into the next
    // month and takes the ordinary month when there is no leap month; asked
    // for one date, say that it does not exist instead.
    const int month = date.mid(5, 2).toInt();
    if (converter.SolarDate().isEmpty())
        throw AppError(u"음력 %1%2을(를) 찾을 수 없습니다."_s.arg(date, leap ? u" (윤달)"_s : QString()));
    if (converter.LunarDate() == date && converter.IntercalaryMoon() != leap)
        throw AppError(u"%1년에는 윤%2월이 없습니다."_s.arg(date.left(4)).arg(month));
    if (converter.LunarDate() != date)
        throw AppError(
            u"음력 %1%2은(는) 없는 날짜입니다. 그 달은 29일까지입니다."_s.arg(date, leap ? u" (윤달)"_s : QString()));
    ctx.out << converter.SolarDate() << '\n';
    return 0;
}

const AdminCommandRegistrar solarToLunarCommand(
    u"solar2lunar"_s, u"solar2lunar YYYY-MM-DD"_s,
    u"양력 날짜의 음력 날짜와 윤달 여부(leap/normal), 그 달의 날 수를 보여줍니다."_s, &RunSolarToLunar);
const AdminCommandRegistrar lunarToSolarCommand(u"lunar2solar"_s, u"lunar2solar YYYY-MM-DD [--leap]"_s,
                                                u"음력 날짜(--leap: 윤달)의 양력 날짜를 보여줍니다."_s,
                                                &RunLunarToSolar);

}  // namespace
