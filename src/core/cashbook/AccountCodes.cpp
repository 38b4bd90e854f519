/*
 * Numbers, checks, stores and looks up the account codes in GAEJUNG. A new code starts in NewCode,
 * which takes its number from NextCode; nothing is written until Save inserts it. Save and Delete
 * do their writing and announce the change inside one transaction. The single-row lookups by order
 * or position go through ReadOne, with CodeOrder supplying the sort by code.
 */
#include "core/cashbook/AccountCodes.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

const QString kTable = u"GAEJUNG"_s;
constexpr int kLargestCode = 9999;

const TableDef& Table()
{
    return Schema::Require(kTable);
}

const RowOrder& ByCode()
{
    static const RowOrder order{"code", {{"GaejungCode"}}};
    return order;
}

// No breaks ties between equal codes. Both keys turn round together, so the descending order is
// the exact reverse of the ascending one.
QString CodeOrder(bool descending = false)
{
    return u"ORDER BY "_s + SqlDialect::OrderNoCase(SqlBuilder::Column(Table(), u"GaejungCode"_s), descending) +
           u", "_s + SqlBuilder::Column(Table(), u"No"_s) + (descending ? u" DESC"_s : QString());
}

// The tail must hold just the ORDER BY, because the one-row limit is added after it. No match
// gives nullopt.
std::optional<AccountCode> ReadOne(Dm& dm, const QString& where, const QVariantList& values, const QString& tail)
{
    QSqlQuery q = dm.Run(SqlBuilder::Select(Table(), RowStore<AccountCode>::Fields(AccountCode::Binding()), where,
                                            tail + u' ' + SqlDialect::LimitOne()),
                         values);
    std::optional<AccountCode> code;
    if (q.next())
        code = RowStore<AccountCode>::Read(q);
    q.finish();
    return code;
}

QString FourDigits(int n)
{
    // Pads but does not cut: 7 becomes "0007", while 12345 keeps its five digits.
    return u"%1"_s.arg(n, 4, 10, QLatin1Char('0'));
}

}  // namespace

RowSource AccountCodes::Find()
{
    return RowSource(kTable, {u"GaejungCode"_s, u"GaejungName"_s, u"InorOut"_s});
}

RowSource AccountCodes::FindByCode()
{
    return Find().OrderBy(ByCode());
}

QStringList AccountCodes::Captions()
{
    return {u"계정코드"_s, u"계정명"_s, u"구분"_s};
}

std::vector<AccountCode> AccountCodes::List(Dm& dm)
{
    QSqlQuery q =
        dm.Run(SqlBuilder::Select(Table(), RowStore<AccountCode>::Fields(AccountCode::Binding()), {}, CodeOrder()));
    std::vector<AccountCode> codes = RowStore<AccountCode>::ReadAll(q);
    return codes;
}

std::optional<AccountCode> AccountCodes::Load(Dm& dm, qint64 no)
{
    return RowStore<AccountCode>::Load(dm, no);
}

QString AccountCodes::NextCode(Dm& dm)
{
    // The last row in table order, not the largest code: codes are made one
    // after another, so the last one made is the one to count on from.
    const std::optional<AccountCode> last =
        ReadOne(dm, {}, {}, u"ORDER BY "_s + SqlBuilder::Column(Table(), u"No"_s) + u" DESC"_s);
    // Stays 0 on an empty table, so the first code comes out as "0001".
    int n = 0;
    if (last) {
        bool ok = false;
        n = last->gaejungCode.trimmed().toInt(&ok);
        if (!ok || n < 0)
            throw AppError(
                u"마지막 계정코드가 숫자가 아니어서 다음 코드를 정할 수 없습니다: \"%1\""_s.arg(last->gaejungCode));
    }
    // Tested before the addition, so a code made here has four digits at most.
    if (n >= kLargestCode)
        throw AppError(u"계정코드는 %1까지만 만들 수 있습니다."_s.arg(FourDigits(kLargestCode)));
    return FourDigits(n + 1);
}

AccountCode AccountCodes::NewCode(Dm& dm)
{
    AccountCode code;
    code.gaejungCode = NextCode(dm);
    code.inorOut = AccountCode::Income;
    return code;
}

qint64 AccountCodes::Save(Dm& dm, AccountCode& code)
{
    // The trimmed name is written back to the caller's object, even when a check below then
    // throws.
    code.gaejungName = code.gaejungName.trimmed();
    if (code.gaejungName.isEmpty())
        throw AppError(NameMessage);
    if (code.inorOut != AccountCode::Income && code.inorOut != AccountCode::Expense)
        throw AppError(KindMessage);
    // The input checks come first, so a blank name or wrong kind is refused before a transaction
    // is opened.
    Dm::Transaction tx(dm);
    if (code.no == 0) {
        code.no = RowStore<AccountCode>::Insert(dm, code);
    } else {
        // An UPDATE that matches no row is not an SQL error, so a row deleted meanwhile has to be
        // looked for explicitly.
        if (!RowStore<AccountCode>::Load(dm, code.no))
            throw AppError(GoneMessage);
        RowStore<AccountCode>::Update(dm, code.no, code);
    }
    dm.NotifyTableChanged(kTable);
    tx.Commit();
    return code.no;
}

void AccountCodes::Delete(Dm& dm, qint64 no)
{
    Dm::Transaction tx(dm);
    // Likewise, a DELETE of a missing row would pass silently without this lookup.
    if (!RowStore<AccountCode>::Load(dm, no))
        throw AppError(GoneMessage);
    dm.Run(SqlBuilder::Delete(Table(), SqlBuilder::Equals(Table(), u"No"_s)), {no});
    dm.NotifyTableChanged(kTable);
    tx.Commit();
}

QString AccountCodes::TypedCode(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // Negative numbers count as not a number, and NearestAtOrAfter takes the empty result as a
    // sign to return the first code.
    return ok && n >= 0 ? FourDigits(n) : QString();
}

std::optional<AccountCode> AccountCodes::NearestAtOrAfter(Dm& dm, const QString& typed)
{
    // With the codes 0001 and 0005, "3" finds 0005, "7" falls back to the last code, 0005, and
    // "abc" gives 0001.
    const QString code = TypedCode(typed);
    if (!code.isEmpty()) {
        // Codes are compared as text, which agrees with number order because of the zero padding:
        // "0003" sorts before "0010", but "3" would sort after "10".
        const QString atOrAfter = SqlDialect::NoCase(SqlBuilder::Column(Table(), u"GaejungCode"_s)) + u" >= ?"_s;
        if (std::optional<AccountCode> found = ReadOne(dm, atOrAfter, {code}, CodeOrder()))
            return found;
        return ReadOne(dm, {}, {}, CodeOrder(true));
    }
    return ReadOne(dm, {}, {}, CodeOrder());
}

}  // namespace velmira
