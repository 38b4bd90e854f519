/*
 * Fills the account list and then the cash book in three passes: lines are drawn in memory in
 * entry order, balances are summed in date order, and the rows are inserted in entry order again.
 * The lines stay in memory because a line dated back changes the balance of lines entered before
 * it, so no balance is final until the last line is drawn. The passes share the indices of book.
 */
#include "CashBookGen.h"

#include "core/common/Won.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmira::bench {

namespace {

struct GenAccount {
    QString code;
    QString name;
    bool income;
    QString text;  // what its lines say
    int minTenThousands, maxTenThousands;
};

// One static table, because each GenLine keeps a pointer into it.
const std::vector<GenAccount>& Accounts()
{
    static const std::vector<GenAccount> accounts{
        {u"0001"_s, u"매출"_s, true, u"일일 매출"_s, 10, 150},
        {u"0002"_s, u"기타수입"_s, true, u"제품 반품 환급"_s, 1, 20},
        {u"0003"_s, u"이자수입"_s, true, u"예금 이자"_s, 1, 5},
        {u"0004"_s, u"재료비"_s, false, u"재료 구입"_s, 1, 40},
        {u"0005"_s, u"임대료"_s, false, u"월세"_s, 150, 250},
        {u"0006"_s, u"급여"_s, false, u"직원 급여"_s, 150, 300},
        {u"0007"_s, u"공과금"_s, false, u"전기 수도 요금"_s, 5, 30},
        {u"0008"_s, u"광고비"_s, false, u"전단 인쇄"_s, 3, 30},
    };
    return accounts;
}

struct GenLine {
    QDate day;
    const GenAccount* account;
    qint64 amount;
};

}  // namespace

void GenerateCashBook(Dm& dm, GenRandom& g, int lines, const QDate& today)
{
    {
        QSqlQuery q(dm.Db());
        q.prepare(u"INSERT INTO \"GAEJUNG\" (GaejungCode, GaejungName, InorOut) VALUES (?, ?, ?)"_s);
        for (const GenAccount& a : Accounts()) {
            q.bindValue(0, a.code);
            q.bindValue(1, a.name);
            q.bindValue(2, a.income ? u"수입"_s : u"지출"_s);
            q.exec();
        }
    }
    if (lines <= 0)
        return;

    // Three lines a day on average, within one day and six years: 3,000 lines span 1,000 days,
    // 30,000 are held to 2,190.
    const int span = std::clamp(lines / 3, 1, 6 * 365);
    const QDate first = today.addDays(-span);
    std::vector<GenLine> book;
    book.reserve(size_t(lines));
    for (int i = 0; i < lines; ++i) {
        // Multiplied in 64 bits, since 1,000,000 lines over 2,190 days would overflow an int. As i
        // stays below lines, the latest entry falls on the day before today.
        const QDate entered = first.addDays(qint64(i) * span / lines);
        QDate day = entered;
        if (g.Chance(0.1))
            day = std::max(first, entered.addDays(-g.Int(1, 60)));
        // Mostly sales and materials, now and then the rest.
        const auto& all = Accounts();
        // The first account gets 55%, the fourth 27% (0.45 * 0.6), and the other 18% is spread
        // over all eight. The indices depend on the order and length of the table.
        const GenAccount* account = g.Chance(0.55) ? &all[0] : g.Chance(0.6) ? &all[3] : &all[size_t(g.Int(0, 7))];
        book.push_back({day, account, qint64(g.Int(account->minTenThousands, account->maxTenThousands)) * 10000});
    }

    // Balances in book order: day, then entry order.
    std::vector<size_t> order(book.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return book[a].day < book[b].day; });
    std::vector<Won> janpay(book.size());
    Won balance;
    // An income of 100,000 on the 5th, followed by an expense of 30,000 dated back to the 3rd,
    // gives the expense a balance of -30,000 and the income 70,000.
    for (size_t i : order) {
        balance += book[i].account->income ? Won(book[i].amount) : -Won(book[i].amount);
        janpay[i] = balance;
    }

    QSqlQuery q(dm.Db());
    q.prepare(
        u"INSERT INTO \"Account\" (No, No2, GDate, GaejungCode, GaejungName, InOutText, Inpay, Outpay, Janpay) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (size_t i = 0; i < book.size(); ++i) {
        const GenLine& l = book[i];
        const Won amount(l.amount);
        const QVariantList values{qint64(i + 1),
                                  double(i + 1),
                                  l.day.toString(u"yyyy-MM-dd"_s),
                                  l.account->code,
                                  l.account->name,
                                  l.account->text,
                                  (l.account->income ? amount : Won()).ToStored(),
                                  (l.account->income ? Won() : amount).ToStored(),
                                  janpay[i].ToStored()};
        for (int v = 0; v < values.size(); ++v)
            q.bindValue(v, values.at(v));
        q.exec();
    }
}

}  // namespace velmira::bench
