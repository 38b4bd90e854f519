/*
 * Builds a small cash book in a fresh home and reads it back for comparison. SetUp fixes the clock
 * and opens the database before Add saves each line through CashBook::SaveCashLine. Book and
 * Snapshot then query the Account table directly, so they return what is stored, not what the core
 * classes report.
 */
#include "CashBookFixture.h"

#include "core/cashbook/CashBook.h"
#include "core/db/SqlRun.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace velmira::test {

void PrintTo(const BookLine& line, std::ostream* os)
{
    *os << line.text.toStdString() << ' ' << line.gDate.toStdString() << " +" << line.inpay << " -" << line.outpay
        << " = " << line.janpay;
}

void CashBookFixture::SetUp()
{
    Clock::Fix(QDateTime(QDate(2026, 3, 5), QTime(18, 0)));
    db = home.Open();
    Add(u"개업"_s, u"2026-03-01"_s, 100000, 0);
    Add(u"재료"_s, u"2026-03-02"_s, 0, 30000);
    Add(u"매출"_s, u"2026-03-02"_s, 50000, 0);
    Add(u"월세"_s, u"2026-03-05"_s, 0, 20000);
}

qint64 CashBookFixture::Add(const QString& text, const QString& day, qint64 inpay, qint64 outpay)
{
    CashLine line;
    line.gDate = day;
    // The income alone picks the account: with inpay 0 the line is filed under 0002, even if
    // outpay is 0 too.
    line.gaejungCode = inpay > 0 ? u"0001"_s : u"0002"_s;
    line.gaejungName = inpay > 0 ? u"매출"_s : u"재료비"_s;
    line.inOutText = text;
    line.inpay = Won(inpay);
    line.outpay = Won(outpay);
    return CashBook::SaveCashLine(dm(), line);
}

qint64 CashBookFixture::NoOf(const QString& text)
{
    return dm().Scalar(u"SELECT No FROM Account WHERE InOutText = ?"_s, {text}).toLongLong();
}

std::vector<BookLine> CashBookFixture::Book()
{
    std::vector<BookLine> lines;
    // No settles the order of lines whose day and No2 are both equal.
    QSqlQuery q = dm().Run(u"SELECT InOutText, GDate, Inpay, Outpay, Janpay FROM Account ORDER BY GDate, No2, No"_s);
    while (q.next())
        lines.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                         q.value(4).toLongLong()});
    return lines;
}

std::vector<QVariantList> CashBookFixture::Snapshot()
{
    QSqlQuery q = dm().Run(u"SELECT * FROM Account ORDER BY No"_s);
    return SqlDrainRows(q, q.record().count());
}

}  // namespace velmira::test
