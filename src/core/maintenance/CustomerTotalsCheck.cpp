/*
 * Rebuilds each customer's running totals from the four history tables with one SQL statement and
 * compares them with the totals stored in the customer row. TotalsSql turns history rows into
 * events, sums them per customer and joins the sums to the stored values; Run walks that result
 * and turns differences into findings. Run reads the columns by position, so the final SELECT and
 * the indexes in Run must change together. Only reading is done here.
 */
#include "core/maintenance/CustomerTotalsCheck.h"

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/Dm.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>

#include <cmath>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Every history row as an event of its customer: the day it was posted and
// what it did to the totals. "정액" is bound, never written into the text.
QString TotalsSql()
{
    // The customer number index compares without letter case; the join
    // says so, or it would not use it.
    return uR"(
WITH ev (Gono, d, outp, mi, bp) AS (
  SELECT "Gono", "GDate", CASE WHEN "PayGubun" = ? THEN 0 ELSE ifnull("OutPay", 0) END,
         ifnull("MiPay", 0), ifnull("BonusPoint", 0) FROM "Clinic"
  UNION ALL
  SELECT "Gono", "GDate", CASE WHEN "Paygubun" = ? THEN 0 ELSE ifnull("OutPay", 0) END,
         ifnull("MiPay", 0), ifnull("BonusPoint", 0) FROM "Sales"
  UNION ALL
  SELECT "Gono", "GDate", ifnull("OutPay", 0), ifnull("MiPay", 0), 0 FROM "Registry"
  UNION ALL
  SELECT "Gono", "RDate", ifnull("OutPay", 0), ifnull("MiPay", 0), 0 FROM "UsedRegistry"
),
per (Gono, outp, mi, bp, lastd, days) AS (
  SELECT e.Gono, sum(e.outp), sum(e.mi), sum(e.bp), max(e.d),
         count(DISTINCT CASE WHEN e.d > ifnull(c."FirstDate", '') THEN e.d END)
  FROM ev e LEFT JOIN "Gomast" c ON %1 = e.Gono
  GROUP BY e.Gono
)
SELECT g."Gono", g."Outpay", g."MiPay", g."BonusJanPay", g."LastDate", g."Incount", g."FirstDate",
       ifnull(p.outp, 0), ifnull(p.mi, 0), ifnull(p.bp, 0), p.lastd, ifnull(p.days, 0)
FROM "Gomast" g LEFT JOIN per p ON p.Gono = g."Gono"
ORDER BY g."No"
)"_s.arg(SqlDialect::NoCase(u"c.\"Gono\""_s));
}

// Whole counts print without decimals and others with two, so 3 gives "3" and 2.5 gives "2.50"
// instead of a rounded count that hides the difference.
QString CountText(double n)
{
    return QString::number(n, 'f', n == std::floor(n) ? 0 : 2);
}

}  // namespace

// The customer table is on the left of the join, so a customer without history still appears, with
// sums of 0 and no last date. History rows whose number matches no customer drop out and are not
// reported.
CustomerTotalsCheck::Result CustomerTotalsCheck::Run(Dm& dm) const
{
    Result result;
    // Counts before testing the limit, so mismatches stays exact after the list is full. One
    // customer can add several findings.
    const auto report = [&](const QString& gono, const QString& field, const QString& stored, const QString& expected) {
        ++result.mismatches;
        if (int(result.findings.size()) < maxFindings)
            result.findings.push_back({gono, field, stored, expected});
    };

    // The two values fill the placeholders of the Clinic and Sales branches. A row paid that way
    // adds 0 to the amount, but its MiPay and BonusPoint still count.
    QSqlQuery q = dm.Run(TotalsSql(), {u"정액"_s, u"정액"_s});
    while (q.next()) {
        ++result.customers;
        const QString gono = q.value(0).toString();
        const Won outpay = Won::FromStored(q.value(1));
        const Won miPay = Won::FromStored(q.value(2));
        const Points bonus = Points::FromStored(q.value(3));
        const QString lastDate = q.value(4).toString();
        const double incount = q.value(5).toDouble();
        const QString firstDate = q.value(6).toString();
        const Won rowsOutpay = Won::FromStored(q.value(7));
        const Won rowsMiPay = Won::FromStored(q.value(8));
        const Points rowsBonus = Points::FromStored(q.value(9));
        const QString rowsLastDate = q.value(10).toString();
        const qint64 rowDaysAfterFirst = q.value(11).toLongLong();

        if (outpay != rowsOutpay)
            report(gono, u"Outpay"_s, outpay.Text(), rowsOutpay.Text());
        if (miPay != rowsMiPay)
            report(gono, u"MiPay"_s, miPay.Text(), rowsMiPay.Text());
        // Summing fractions in another order can shift the last digits, so points are not compared
        // for equality as the money is.
        if (std::abs(bonus.Value() - rowsBonus.Value()) >= 0.01)
            report(gono, u"BonusJanPay"_s, QString::number(bonus.Value(), 'f', 2),
                   QString::number(rowsBonus.Value(), 'f', 2));
        if (postedInDateOrder) {
            // The dates compare as text, which follows the calendar for yyyy-MM-dd; an empty date
            // sorts first and so loses.
            const QString expectedLast = std::max(firstDate, rowsLastDate);
            if (lastDate != expectedLast)
                report(gono, u"LastDate"_s, lastDate, expectedLast);
            // Registered on 2026-01-05 with rows on 01-05, twice on 02-10 and on 03-01: two
            // distinct days come after the first, so 3 is expected.
            if (incount != double(1 + rowDaysAfterFirst))
                report(gono, u"Incount"_s, CountText(incount), QString::number(1 + rowDaysAfterFirst));
        } else if (lastDate < rowsLastDate) {
            // The expected text means "this date or later", because here the latest row is only a
            // lower bound.
            report(gono, u"LastDate"_s, lastDate, u"%1 이후"_s.arg(rowsLastDate));
        }
    }
    q.finish();
    return result;
}

}  // namespace velmira
