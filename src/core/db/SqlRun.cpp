#include "core/db/SqlRun.h"

#include "core/common/AppError.h"

#include <QSqlError>

#include <cstring>

namespace velmira {

using namespace Qt::StringLiterals;

QSqlQuery SqlRun(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw AppError(u"데이터베이스 명령을 준비할 수 없습니다: %1"_s.arg(q.lastError().text()));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw AppError(u"데이터베이스 명령이 실패했습니다: %1"_s.arg(q.lastError().text()));
    return q;
}

namespace {

// Whether binding b where a is bound would store the same thing. Only the
// kinds the program binds in bulk are compared; anything else is bound anew.
// A null text is stored as NULL and an empty one as '', so both count.
bool SameBinding(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
        return false;
    switch (a.metaType().id()) {
        case QMetaType::QString: {
            const QString& x = *static_cast<const QString*>(a.constData());
            const QString& y = *static_cast<const QString*>(b.constData());
            return x.isNull() == y.isNull() && x == y;
        }
        case QMetaType::Int:
            return a.toInt() == b.toInt();
        case QMetaType::LongLong:
            return a.toLongLong() == b.toLongLong();
        case QMetaType::Bool:
            return a.toBool() == b.toBool();
        case QMetaType::Double: {
            const double x = a.toDouble(), y = b.toDouble();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default:
            return false;
    }
}

}  // namespace

SqlWrite::SqlWrite(QSqlDatabase& db, const QString& sql) : m_q(db)
{
    m_q.setForwardOnly(true);
    if (!m_q.prepare(sql))
        throw AppError(u"데이터베이스 명령을 준비할 수 없습니다: %1"_s.arg(m_q.lastError().text()));
}

void SqlWrite::Exec(const QVariantList& values)
{
    // A bound value stays bound from one run to the next; binding is dear,
    // so a value the same as last time (type and content) is left as it is.
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        if (i < m_bound.size() && SameBinding(m_bound.at(i), v))
            continue;
        m_q.bindValue(int(i), v);
    }
    m_bound = values;
    if (!m_q.exec())
        throw AppError(u"데이터베이스 명령이 실패했습니다: %1"_s.arg(m_q.lastError().text()));
}

QVariant SqlScalar(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = SqlRun(db, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

std::vector<QVariantList> SqlDrainRows(QSqlQuery& q, int width)
{
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row << q.value(i);
        rows.push_back(std::move(row));
    }
    q.finish();
    return rows;
}

}  // namespace velmira
