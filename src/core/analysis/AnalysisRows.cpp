/*
 * Runs the statements of one request and hands the results out as a page, a count, a sum or a
 * forward walk. The constructor has AnalysisSql build two forms: the sorted statement serves Page
 * and Walk, the unsorted one is wrapped as a subquery for Count and Sum. No result is kept, so
 * each call queries the database again. Values are read by position, so the column list must stay
 * in the order of the statement's SELECT.
 */
#include "core/analysis/AnalysisRows.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

AnalysisRows::AnalysisRows(Dm& dm, const AnalysisRequest& request)
    : m_dm(dm), m_request(request), m_statement(AnalysisSql::Rows(request)), m_columns(AnalysisSql::Columns(request))
{
    // Counts and sums do not need the order: the database can skip sorting.
    AnalysisRequest unsorted = request;
    unsorted.sort.reset();
    m_unsorted = AnalysisSql::Rows(unsorted);
}

int AnalysisRows::ColumnIndex(const QString& field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

qint64 AnalysisRows::Count() const
{
    return m_dm.Scalar(u"SELECT count(*) FROM (%1)"_s.arg(m_unsorted.sql), m_unsorted.values).toLongLong();
}

std::vector<QVariantList> AnalysisRows::Page(qint64 offset, int limit) const
{
    QVariantList values = m_statement.values;
    // The two new placeholders stand at the end of the text, so their values go last, limit before
    // offset: limit 100 with offset 200 returns the 201st to the 300th row.
    values << limit << offset;
    QSqlQuery q = m_dm.Run(m_statement.sql + u" LIMIT ? OFFSET ?"_s, values);
    std::vector<QVariantList> rows;
    const int width = int(m_columns.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row << q.value(i);
        rows.push_back(Masked(std::move(row)));
    }
    q.finish();
    return rows;
}

AnalysisSum AnalysisRows::Sum(const QString& field) const
{
    const int i = ColumnIndex(field);
    if (i < 0 || !m_columns[size_t(i)].IsNumeric())
        throw AppError(u"\"%1\" 열은 숫자 열이 아니어서 합계를 낼 수 없습니다."_s.arg(field));
    // Empty values count as 0, in the sum and in the number of rows.
    const QString column = SqlDialect::Quote(m_columns[size_t(i)].field);
    // The column name comes from the column list, not from the caller's text. Both texts go in
    // through one arg call, so a percent sign inside the inner SQL is not taken for a place
    // marker.
    QSqlQuery q = m_dm.Run(
        u"SELECT %1, count(*) FROM (%2)"_s.arg(SqlDialect::ZeroIfNull(u"sum(%1)"_s.arg(column)), m_unsorted.sql),
        m_unsorted.values);
    AnalysisSum s;
    if (q.next()) {
        s.sum = q.value(0).toDouble();
        // count(*) also counts rows whose value is NULL: 10, NULL and 20 give the sum 30 over 3
        // rows, average 10.
        const qint64 n = q.value(1).toLongLong();
        s.average = n > 0 ? s.sum / double(n) : 0;
    }
    q.finish();
    return s;
}

bool AnalysisRows::Walk(const std::function<bool(const QVariantList& row)>& visit) const
{
    QSqlQuery q = m_dm.Run(m_statement.sql, m_statement.values);
    const int width = int(m_columns.size());
    QVariantList row;
    while (q.next()) {
        row.clear();
        for (int i = 0; i < width; ++i)
            row << q.value(i);
        // The visitor gets a temporary that lives only for this call; it must copy the row to keep
        // it.
        if (!visit(Masked(row))) {
            q.finish();
            return false;
        }
    }
    q.finish();
    return true;
}

QVariantList AnalysisRows::Masked(QVariantList row) const
{
    // A NULL stays NULL instead of becoming masked text.
    for (size_t i = 0; i < m_columns.size() && i < size_t(row.size()); ++i)
        if (m_columns[i].masked && !row.at(qsizetype(i)).isNull())
            row[qsizetype(i)] = MaskResidentNumber(row.at(qsizetype(i)).toString());
    return row;
}

}  // namespace velmira
