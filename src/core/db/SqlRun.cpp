#include "core/db/SqlRun.h"

#include "core/common/AppError.h"

#include <QSqlError>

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

SqlWrite::SqlWrite(QSqlDatabase& db, const QString& sql) : m_q(db)
{
    m_q.setForwardOnly(true);
    if (!m_q.prepare(sql))
        throw AppError(u"데이터베이스 명령을 준비할 수 없습니다: %1"_s.arg(m_q.lastError().text()));
}

void SqlWrite::Exec(const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        m_q.bindValue(int(i), values.at(i));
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
