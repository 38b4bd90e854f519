#pragma once

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace velmira {

// The data module: owns the one database connection of the program and
// tells everyone who shows data when a committed change touched it.
class Dm : public QObject {
    Q_OBJECT

public:
    // Opens (creating when missing) the database file. Throws AppError naming
    // the path and the cause when the file is not a usable SQLite database;
    // such a file is left exactly as it was.
    explicit Dm(const QString& databasePath, QObject* parent = nullptr);
    ~Dm() override;

    Dm(const Dm&) = delete;
    Dm& operator=(const Dm&) = delete;

    QSqlDatabase& Db() { return m_db; }
    const QString& DatabasePath() const { return m_path; }

    // Opens the connection when it was closed and checks that every table of
    // the schema can be read; throws AppError naming the first that cannot.
    void OpenAllTables();
    // Opens the connection when it was closed, without looking at the tables
    // (a restored file may lack some until they are ensured).
    void OpenConnection();
    // Closes the connection (a restore replaces the file underneath).
    void CloseAllTables();
    bool IsOpen() const;

    // A unit of work. Commit() makes it permanent; leaving the scope without
    // it rolls everything back. A guard opened inside another joins it, and
    // an inner guard left without Commit() dooms the outer one.
    class Transaction {
    public:
        explicit Transaction(Dm& dm);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Dm& m_dm;
        bool m_outer = false;
        bool m_done = false;
    };
    bool InTransaction() const { return m_depth > 0; }

    // One statement with positional values; throws AppError on failure.
    QSqlQuery Run(const QString& sql, const QVariantList& values = {});
    QVariant Scalar(const QString& sql, const QVariantList& values = {});

    // Largest existing code of a register + 1 (1 on an empty table).
    // table and column must be names of the schema.
    int NextCode(const QString& table, const QString& column = QStringLiteral("code"));

    // Detail rows in the order the screens show them (a customer's history:
    // CustomerHistory).
    QSqlQuery StaffInoutChk(int staffCode);
    QSqlQuery SupplierSangpumIn(int companyCode);

    // Announce a change; inside a transaction it is held back until commit
    // and dropped on rollback.
    void NotifyCustomerChanged(const QString& gono);
    void NotifyTableChanged(const QString& table);

    // The supplier the stock screen stands on (0: none). Every form opened
    // from it works on this one, and a form that moves to another supplier
    // tells the others through currentSupplierChanged.
    int CurrentSupplier() const { return m_currentSupplier; }
    void SetCurrentSupplier(int code);

signals:
    void customerChanged(const QString& gono);
    void tableChanged(const QString& table);
    void currentSupplierChanged(int code);

private:
    void Connect();
    void Flush();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    QSet<QString> m_pendingCustomers;
    QSet<QString> m_pendingTables;
    int m_currentSupplier = 0;
};

}  // namespace velmira
