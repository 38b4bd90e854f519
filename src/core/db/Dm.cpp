/*
 * Runs the program's SQL on one named connection and ties change signals to the outcome of
 * transactions. Transaction guards share a depth counter, so only the outermost one issues BEGIN,
 * COMMIT or ROLLBACK, while an inner failure is remembered in a flag. Notifications raised while
 * the depth is above zero collect in two sets, which the outer Commit sends out and a rollback
 * clears.
 */
#include "core/db/Dm.h"

#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <atomic>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Qt keeps connections in a registry by name, so each Dm takes a fresh number to avoid replacing
// another's connection.
std::atomic<int> g_connectionSerial{0};

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A file that exists must start with the SQLite header; anything else is
// refused before SQLite gets a chance to write to it.
void CheckHeader(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists())
        return;
    if (info.isDir())
        throw AppError(u"데이터베이스 파일 자리에 폴더가 있습니다: %1"_s.arg(Native(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"데이터베이스 파일을 읽을 수 없습니다: %1 (%2)"_s.arg(Native(path), file.errorString()));
    if (file.size() == 0)
        return;  // an empty file is an empty database
    const QByteArray head = file.read(16);
    // The length is explicit so that the closing zero byte is compared too; a file shorter than 16
    // bytes fails as well.
    if (head != QByteArray("SQLite format 3\0", 16))
        throw AppError(u"SQLite 데이터베이스 파일이 아닙니다: %1"_s.arg(Native(path)));
}

}  // namespace

Dm::Dm(const QString& databasePath, QObject* parent)
    : QObject(parent), m_path(databasePath), m_connectionName(u"velmira-%1"_s.arg(g_connectionSerial.fetch_add(1)))
{
    Connect();
}

Dm::~Dm()
{
    CloseAllTables();
    // The member must let go of the connection before removeDatabase, which warns while a
    // QSqlDatabase still refers to it.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Dm::Connect()
{
    CheckHeader(m_path);
    // After a close the name is still registered, so the same connection is reused; false keeps Qt
    // from opening it before the path and options are set.
    if (!QSqlDatabase::contains(m_connectionName))
        m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    else
        m_db = QSqlDatabase::database(m_connectionName, false);
    m_db.setDatabaseName(m_path);
    // A statement that meets another connection's lock waits up to 5000 ms before it fails as
    // busy.
    m_db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
    if (!m_db.open())
        throw AppError(u"데이터베이스를 열 수 없습니다: %1 (%2)"_s.arg(Native(m_path), m_db.lastError().text()));
    try {
        // Reading the schema first proves the file is a sound database
        // before anything is written to it.
        SqlScalar(m_db, SqlDialect::ProbeDatabase());
        for (const QString& setting : SqlDialect::ConnectionSettings())
            SqlScalar(m_db, setting);
    } catch (const AppError& e) {
        // Closed again so that IsOpen is false and a later OpenConnection goes through the whole
        // of Connect.
        m_db.close();
        throw AppError(u"데이터베이스를 열 수 없습니다: %1 (%2)"_s.arg(Native(m_path), e.message()));
    }
}

bool Dm::IsOpen() const
{
    return m_db.isOpen();
}

void Dm::OpenConnection()
{
    if (!m_db.isOpen())
        Connect();
}

void Dm::OpenAllTables()
{
    if (!m_db.isOpen())
        Connect();
    for (const TableDef& t : Schema::Tables()) {
        QSqlQuery q(m_db);
        // The condition is never true, so no row is read, yet the statement still fails when the
        // table is missing.
        if (!q.exec(u"SELECT * FROM %1 WHERE 0 = 1"_s.arg(Schema::Quote(t.Name()))))
            throw AppError(u"테이블을 열 수 없습니다: %1 (%2)"_s.arg(t.Name(), q.lastError().text()));
    }
}

void Dm::CloseAllTables()
{
    if (m_db.isOpen())
        m_db.close();
    m_depth = 0;
    m_rollbackOnly = false;
    m_pendingCustomers.clear();
    m_pendingTables.clear();
}

// ---------------------------------------------------------------- transactions

Dm::Transaction::Transaction(Dm& dm) : m_dm(dm)
{
    if (m_dm.m_depth == 0) {
        // Begins before the depth is raised: if this throws, no destructor runs for the guard and
        // the depth is still 0.
        SqlRun(m_dm.m_db, SqlDialect::BeginWrite());
        m_outer = true;
        m_dm.m_rollbackOnly = false;
    }
    ++m_dm.m_depth;
}

Dm::Transaction::~Transaction()
{
    if (m_done)
        return;
    --m_dm.m_depth;
    if (m_outer) {
        QSqlQuery(m_dm.m_db).exec(SqlDialect::Rollback());
        m_dm.m_rollbackOnly = false;
        m_dm.m_pendingCustomers.clear();
        m_dm.m_pendingTables.clear();
    } else {
        // An inner guard cannot undo just its own part, so it leaves a mark that makes the outer
        // Commit throw.
        m_dm.m_rollbackOnly = true;
    }
}

void Dm::Transaction::Commit()
{
    if (m_done)
        return;
    // An inner commit only lowers the depth, say from 2 to 1; the data and the held notifications
    // wait for the outer guard.
    if (!m_outer) {
        m_done = true;
        --m_dm.m_depth;
        return;
    }
    if (m_dm.m_rollbackOnly)
        throw AppError(u"작업의 일부가 실패하여 전체를 취소합니다."_s);  // the destructor rolls back
    SqlRun(m_dm.m_db, SqlDialect::Commit());
    m_done = true;
    // The depth reaches 0 before Flush, so a slot that notifies again emits at once and one that
    // opens a transaction gets a real outer one.
    --m_dm.m_depth;
    m_dm.Flush();
}

// ---------------------------------------------------------------- statements

QSqlQuery Dm::Run(const QString& sql, const QVariantList& values)
{
    return SqlRun(m_db, sql, values);
}

QVariant Dm::Scalar(const QString& sql, const QVariantList& values)
{
    return SqlScalar(m_db, sql, values);
}

// Identifiers cannot be bound as values, so both names are looked up in the schema and quoted. A
// largest code of 41 gives 42, and gaps below it are not refilled; an empty table gives NULL and
// so 1. The number is read, not reserved.
int Dm::NextCode(const QString& table, const QString& column)
{
    const TableDef& def = Schema::Require(table);
    const FieldDef* field = def.Field(column);
    if (!field)
        throw AppError(u"알 수 없는 항목입니다: %1.%2"_s.arg(table, column));
    const QVariant max =
        Scalar(u"SELECT MAX(%1) AS code FROM %2"_s.arg(Schema::Quote(field->Name()), Schema::Quote(def.Name())));
    return (max.isNull() ? 0 : max.toInt()) + 1;
}

QSqlQuery Dm::StaffInoutChk(int staffCode)
{
    return Run(u"SELECT * FROM \"InoutChk\" WHERE \"Code\" = ? ORDER BY \"Code\""_s, {staffCode});
}

QSqlQuery Dm::SupplierSangpumIn(int companyCode)
{
    return Run(
        u"SELECT * FROM \"SangpumIn\" WHERE \"Companycode\" = ? "
        "ORDER BY \"Companycode\", "_s +
            SqlDialect::OrderNoCase(u"\"GDate\""_s),
        {companyCode});
}

// ---------------------------------------------------------------- notifications

void Dm::NotifyCustomerChanged(const QString& gono)
{
    // A set keeps one entry per customer, so three saves in one transaction lead to a single
    // signal.
    if (m_depth > 0) {
        m_pendingCustomers.insert(gono);
        return;
    }
    emit customerChanged(gono);
}

void Dm::NotifyTableChanged(const QString& table)
{
    if (m_depth > 0) {
        m_pendingTables.insert(table);
        return;
    }
    emit tableChanged(table);
}

void Dm::SetCurrentSupplier(int code)
{
    // Stops the echo when a form answers the signal by setting the same code again. Unlike the
    // notifications above, this signal is not held back by a transaction.
    if (code == m_currentSupplier)
        return;
    m_currentSupplier = code;
    emit currentSupplierChanged(code);
}

void Dm::Flush()
{
    // Both sets are emptied before the first signal, so a slot that starts its own transaction
    // fills fresh sets and does not disturb these loops. Tables are announced before customers;
    // within each set the order is unspecified.
    const QSet<QString> tables = std::exchange(m_pendingTables, {});
    const QSet<QString> customers = std::exchange(m_pendingCustomers, {});
    for (const QString& t : tables)
        emit tableChanged(t);
    for (const QString& g : customers)
        emit customerChanged(g);
}

}  // namespace velmira
