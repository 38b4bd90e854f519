#include "core/cashbook/CashBook.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QDate>
#include <QSqlError>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

const QString kTable = u"Account"_s;
// Often enough for a gauge, rarely enough not to slow the pass.
constexpr qint64 kProgressStep = 1000;

const TableDef& Table()
{
    return Schema::Require(kTable);
}

QString Col(const char* field)
{
    return SqlBuilder::Column(Table(), QString::fromLatin1(field));
}

// Book order: by day, lines of one day in entry order (No2), then identity.
QString BookOrder(bool descending = false)
{
    const QString dir = descending ? u" DESC"_s : QString();
    return u"ORDER BY "_s + SqlDialect::OrderNoCase(Col("GDate"), descending) + u", "_s + Col("No2") + dir + u", "_s +
           Col("No") + dir;
}

// Day compared as the iGDate index compares, so the index serves the range.
QString DayIs(const char* op)
{
    return SqlDialect::NoCase(Col("GDate")) + u' ' + QString::fromLatin1(op) + u" ?"_s;
}

void Report(const CashBookProgress& progress, qint64 position, qint64 total)
{
    if (progress)
        progress(position, total);
}

// Brings Janpay up to date for every line on fromDay or later (every line
// when fromDay is null), starting from the balance of the last line before
// that day, which is already current. Reads in book order in one pass and
// writes the changed balances in row order: writing in book order over a
// book larger than the page cache would spill pages again and again.
qint64 RecomputeFrom(Dm& dm, const QString& fromDay, const CashBookProgress& progress)
{
    const bool whole = fromDay.isNull();
    const QString from = whole ? QString() : DayIs(">=");
    Won balance;
    if (!whole) {
        const QString tail = BookOrder(true) + u' ' + SqlDialect::LimitOne();
        QVariant opening = dm.Scalar(SqlBuilder::Select(Table(), {u"Janpay"_s}, DayIs("<"), tail), {fromDay});
        // Lines without a day come first in book order. Asked apart, so the
        // day index still serves the question above.
        if (!opening.isValid())
            opening = dm.Scalar(SqlBuilder::Select(Table(), {u"Janpay"_s}, Col("GDate") + u" IS NULL"_s, tail));
        balance = Won::FromStored(opening);
    }
    const QVariantList values = whole ? QVariantList{} : QVariantList{fromDay};
    qint64 total = 0;
    if (progress)
        total = dm.Scalar(SqlBuilder::SelectValue(Table(), u"count(*)"_s, from), values).toLongLong();
    Report(progress, 0, total);

    std::vector<std::pair<qint64, Won>> changed;
    {
        QSqlQuery q = dm.Run(
            SqlBuilder::Select(Table(), {u"No"_s, u"Inpay"_s, u"Outpay"_s, u"Janpay"_s}, from, BookOrder()), values);
        qint64 position = 0;
        while (q.next()) {
            balance += Won::FromStored(q.value(1)) - Won::FromStored(q.value(2));
            const QVariant stored = q.value(3);
            if (stored.isNull() || Won::FromStored(stored) != balance)
                changed.emplace_back(q.value(0).toLongLong(), balance);
            // Reading is the first half of the work, writing the second.
            if (++position % kProgressStep == 0)
                Report(progress, position / 2, total);
        }
        q.finish();
    }
    std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    QSqlQuery update(dm.Db());
    if (!update.prepare(SqlBuilder::Update(Table(), {u"Janpay"_s}, SqlBuilder::Equals(Table(), u"No"_s))))
        throw AppError(u"데이터베이스 명령을 준비할 수 없습니다: %1"_s.arg(update.lastError().text()));
    qint64 done = 0;
    for (const auto& [no, janpay] : changed) {
        update.bindValue(0, janpay.ToStored());
        update.bindValue(1, no);
        if (!update.exec())
            throw AppError(u"잔금을 기록할 수 없습니다: %1"_s.arg(update.lastError().text()));
        if (++done % kProgressStep == 0)
            Report(progress, total / 2 + done * (total - total / 2) / qint64(changed.size()), total);
    }
    update.finish();
    Report(progress, total, total);
    return qint64(changed.size());
}

bool IsDay(const QString& text)
{
    return text.size() == 10 && QDate::fromString(text, u"yyyy-MM-dd"_s).isValid();
}

CashLine Reload(Dm& dm, qint64 no)
{
    std::optional<CashLine> stored = RowStore<CashLine>::Load(dm, no);
    if (!stored)
        throw AppError(CashBook::GoneMessage);
    return *stored;
}

}  // namespace

bool CashBook::IsPeriod(const QString& first, const QString& last)
{
    return IsDay(first) && IsDay(last) && first <= last;
}

CashLine CashBook::NewLine()
{
    CashLine line;
    line.gDate = Clock::Today().toString(u"yyyy-MM-dd"_s);
    return line;
}

std::optional<CashLine> CashBook::Load(Dm& dm, qint64 no)
{
    return RowStore<CashLine>::Load(dm, no);
}

qint64 CashBook::SaveCashLine(Dm& dm, CashLine& line)
{
    if (!IsDay(line.gDate))
        throw AppError(DateMessage);
    Dm::Transaction tx(dm);
    QString fromDay = line.gDate;
    CashLine row = line;
    if (row.no == 0) {
        row.no = RowStore<CashLine>::Insert(dm, row);
    } else {
        const CashLine old = Reload(dm, row.no);
        fromDay = std::min(fromDay, old.gDate);
    }
    // Lines of one day keep their entry order.
    row.no2 = double(row.no);
    RowStore<CashLine>::UpdateAllBut(dm, row.no, row, {&CashLine::janpay});
    RecomputeFrom(dm, fromDay, {});
    const CashLine stored = Reload(dm, row.no);
    dm.NotifyTableChanged(kTable);
    tx.Commit();
    line = stored;
    return line.no;
}

void CashBook::DeleteCashLine(Dm& dm, qint64 no)
{
    Dm::Transaction tx(dm);
    const CashLine old = Reload(dm, no);
    dm.Run(SqlBuilder::Delete(Table(), SqlBuilder::Equals(Table(), u"No"_s)), {no});
    RecomputeFrom(dm, old.gDate, {});
    dm.NotifyTableChanged(kTable);
    tx.Commit();
}

CashLine CashBook::DeleteCashPeriod(Dm& dm, const QString& first, const QString& last, const CashBookProgress& progress)
{
    if (!IsPeriod(first, last))
        throw AppError(PeriodMessage);
    const QString inPeriod = SqlDialect::NoCase(Col("GDate")) + u" BETWEEN ? AND ?"_s;
    Dm::Transaction tx(dm);
    const qint64 total =
        dm.Scalar(SqlBuilder::SelectValue(Table(), u"count(*)"_s, inPeriod), {first, last}).toLongLong();
    Report(progress, 0, total);
    CashLine summary;
    summary.gDate = last;
    summary.gaejungCode = SummaryCode;
    summary.gaejungName = SummaryName;
    summary.inOutText = first + u'~' + last;
    {
        QSqlQuery q = dm.Run(SqlBuilder::Select(Table(), {u"Inpay"_s, u"Outpay"_s}, inPeriod), {first, last});
        qint64 position = 0;
        while (q.next()) {
            summary.inpay += Won::FromStored(q.value(0));
            summary.outpay += Won::FromStored(q.value(1));
            if (++position % kProgressStep == 0)
                Report(progress, position, total);
        }
        q.finish();
    }
    dm.Run(SqlBuilder::Delete(Table(), inPeriod), {first, last});
    summary.no = RowStore<CashLine>::Insert(dm, summary);
    summary.no2 = double(summary.no);
    RowStore<CashLine>::Update(dm, summary.no, summary, {&CashLine::no2});
    RecomputeFrom(dm, first, {});
    summary = Reload(dm, summary.no);
    dm.NotifyTableChanged(kTable);
    tx.Commit();
    Report(progress, total, total);
    return summary;
}

qint64 CashBook::RecomputeBalances(Dm& dm, const CashBookProgress& progress)
{
    Dm::Transaction tx(dm);
    const qint64 written = RecomputeFrom(dm, QString(), progress);
    if (written > 0)
        dm.NotifyTableChanged(kTable);
    tx.Commit();
    return written;
}

}  // namespace velmira
