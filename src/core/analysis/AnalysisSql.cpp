/*
 * Builds the SQL text of a request together with the values for its placeholders. Each public
 * method first resolves the data set through Runnable, which refuses separators. Summary kinds go
 * to AnalysisSummarySql with the period and, for incentives, the staff name; plain queries are put
 * together here from the data set's base SQL, the conditions and the sort. CheckRequest must run
 * before Conditions and Sort, because both dereference the result of FindField without testing it.
 */
#include "core/analysis/AnalysisSql.h"

#include "core/analysis/AnalysisDataSet.h"
#include "core/analysis/AnalysisRequest.h"
#include "core/analysis/AnalysisSummarySql.h"
#include "core/analysis/NamedValues.h"
#include "core/common/AppError.h"
#include "core/db/SqlDialect.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const AnalysisDataSet& Runnable(const AnalysisRequest& request)
{
    const AnalysisDataSet& set = AnalysisDataSets::At(request.item);
    if (set.IsSeparator())
        throw AppError(u"구분선은 자료가 아닙니다. 다른 항목을 선택하세요."_s);
    return set;
}

NamedValues BaseValues(const AnalysisRequest& request)
{
    NamedValues v;
    // One set of names serves both the base SQL and the recipient SQL of a data set, so either
    // text can refer to the period, the mail flag or zero.
    v.Set(u"sDate"_s, request.startDate).Set(u"eDate"_s, request.endDate).Set(u"mail"_s, u"발송함"_s).Set(u"zero"_s, 0);
    return v;
}

// The request's conditions and sort, checked against the data set's own
// columns before anything is run.
void CheckRequest(const AnalysisDataSet& set, const AnalysisRequest& request)
{
    if (!set.takesConditions)
        return;  // conditions and sort do not apply: ignored
    for (const AnalysisCondition& c : request.conditions)
        if (!set.FindField(c.field))
            throw AppError(u"[%1]에는 \"%2\" 열이 없어 조건을 지정할 수 없습니다."_s.arg(set.text, c.field));
    if (request.sort && !set.FindField(request.sort->field))
        throw AppError(u"[%1]에는 \"%2\" 열이 없어 정렬할 수 없습니다."_s.arg(set.text, request.sort->field));
}

// " WHERE "/" AND " + each condition, the bounds bound as values; a side
// without a bound is open.
QString Conditions(const AnalysisDataSet& set, const AnalysisRequest& request, bool whereFirst, QVariantList& values)
{
    if (!set.takesConditions)
        return {};
    QString sql;
    // True when the SQL so far has no WHERE of its own. With two conditions, the first bounded on
    // both sides and the second only below, the result is " WHERE (a >= ? AND a <= ?) AND (b >=
    // ?)".
    bool first = whereFirst;
    for (const AnalysisCondition& c : request.conditions) {
        const AnalysisField& f = *set.FindField(c.field);
        // Only the column text of the whitelist enters the SQL, never the field text of the
        // request. Sort wraps text columns in the same way, so ranges and order compare text
        // alike.
        const QString column = f.kind == ColumnKind::Text ? SqlDialect::NoCase(f.column) : f.column;
        QStringList parts;
        if (c.lower.isValid()) {
            parts << column + u" >= ?"_s;
            // Each value is added together with its "?", lower before upper; changing one order
            // without the other would bind bounds to the wrong side.
            values << c.lower;
        }
        if (c.upper.isValid()) {
            parts << column + u" <= ?"_s;
            values << c.upper;
        }
        // A condition open on both sides adds nothing and leaves first as it is, so the next one
        // still opens the WHERE when needed.
        if (parts.isEmpty())
            continue;
        sql += (first ? u" WHERE ("_s : u" AND ("_s) + parts.join(u" AND "_s) + u')';
        first = false;
    }
    return sql;
}

QString Sort(const AnalysisDataSet& set, const AnalysisRequest& request)
{
    if (!set.takesConditions || !request.sort)
        return {};
    const AnalysisField& f = *set.FindField(request.sort->field);
    const QString column = f.kind == ColumnKind::Text ? SqlDialect::NoCase(f.column) : f.column;
    return u" ORDER BY "_s + column + (request.sort->descending ? u" DESC"_s : u" ASC"_s);
}

}  // namespace

AnalysisStatement AnalysisSql::Rows(const AnalysisRequest& request)
{
    const AnalysisDataSet& set = Runnable(request);
    switch (set.kind) {
        case AnalysisKind::DailySales:
        case AnalysisKind::MonthlySales:
            // Summaries return before CheckRequest: they use the period only, and conditions or
            // sort in the request have no effect on them.
            return AnalysisSummarySql::Sales(request.startDate, request.endDate,
                                             set.kind == AnalysisKind::MonthlySales);
        case AnalysisKind::ProductMovement:
            return AnalysisSummarySql::ProductMovement(request.startDate, request.endDate);
        case AnalysisKind::StaffIncentive:
            // The staff name is tested and passed on trimmed, so a name of blanks counts as none
            // chosen.
            if (request.staff.trimmed().isEmpty())
                throw AppError(u"담당자를 선택하세요.."_s);
            return AnalysisSummarySql::Incentive(request.startDate, request.endDate, request.staff.trimmed());
        case AnalysisKind::Separator:
        case AnalysisKind::Query:
            break;
    }
    CheckRequest(set, request);
    AnalysisStatement st;
    // The base SQL is expanded first because its placeholders come first in the text; the values
    // of the conditions follow in st.values.
    st.sql = BaseValues(request).Expand(set.baseSql, st.values);
    st.sql += Conditions(set, request, set.whereFirst, st.values);
    st.sql += Sort(set, request);
    return st;
}

AnalysisStatement AnalysisSql::Recipients(const AnalysisRequest& request)
{
    const AnalysisDataSet& set = Runnable(request);
    if (!set.hasRecipients)
        throw AppError(u"[%1]에는 보낼 고객 목록이 없습니다."_s.arg(set.text));
    // This also checks the sort, although the recipients use their own order: an unknown sort
    // field throws here too.
    CheckRequest(set, request);
    AnalysisStatement st;
    st.sql = BaseValues(request).Expand(set.recipientSql, st.values);
    // Passing false means the conditions start with AND, so the recipient SQL must already end
    // inside a WHERE clause.
    st.sql += Conditions(set, request, false, st.values);
    st.sql += u" ORDER BY "_s + set.recipientOrder;
    return st;
}

std::vector<AnalysisColumn> AnalysisSql::Columns(const AnalysisRequest& request)
{
    return Runnable(request).columns;
}

}  // namespace velmira
