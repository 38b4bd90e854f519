#include "core/cashbook/AccountCodes.h"

#include "core/common/AppError.h"

using namespace Qt::StringLiterals;

namespace velmira {

RowSource AccountCodes::Find()
{
    return RowSource(u"GAEJUNG"_s, {u"GaejungCode"_s, u"GaejungName"_s, u"InorOut"_s});
}

RowSource AccountCodes::FindByCode()
{
    static const RowOrder byCode{"code", {{"GaejungCode"}}};
    return Find().OrderBy(byCode);
}

QStringList AccountCodes::Captions()
{
    return {u"계정코드"_s, u"계정명"_s, u"구분"_s};
}

std::vector<AccountCode> AccountCodes::List(Dm&)
{
    return {};
}

std::optional<AccountCode> AccountCodes::Load(Dm&, qint64)
{
    return std::nullopt;
}

QString AccountCodes::NextCode(Dm&)
{
    return u"0001"_s;
}

AccountCode AccountCodes::NewCode(Dm& dm)
{
    AccountCode code;
    code.gaejungCode = NextCode(dm);
    code.inorOut = AccountCode::Income;
    return code;
}

qint64 AccountCodes::Save(Dm&, AccountCode&)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

void AccountCodes::Delete(Dm&, qint64)
{
    throw AppError(u"아직 준비되지 않았습니다."_s);
}

QString AccountCodes::TypedCode(const QString&)
{
    return {};
}

std::optional<AccountCode> AccountCodes::NearestAtOrAfter(Dm&, const QString&)
{
    return std::nullopt;
}

}  // namespace velmira
