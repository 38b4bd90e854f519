#pragma once

#include "core/db/CustomerCounter.h"

#include <QByteArray>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

namespace velmira {

class Dm;

// The customer list's pages and positions in one order, without counting
// or skipping rows one by one over the whole table:
//
// - the count comes from the counter the database keeps (CustomerCounter);
// - a sparse position index holds the key of every SampleStride-th row,
//   found when first needed and forgotten when the change stamp moves;
// - a page at any position seeks from the nearest sample in the order's
//   index and steps at most SampleStride rows from there;
// - a customer's position is the nearest sample before them plus the rows
//   between the two, counted in the index.
//
// Orders: entry (No), name (Name ignoring letter case, then No) and number
// (Gono ignoring letter case, then No); empty values (NULL) come first.
class CustomerListSource {
public:
    enum class Order { Entry, Name, Gono };
    static constexpr int SampleStride = 1000;

    // columns: the Gomast fields each row carries after its No.
    CustomerListSource(Dm& dm, Order order, const QStringList& columns);

    Order CurrentOrder() const { return m_order; }
    // Forgets prepared statements, and the samples when the database changed
    // since they were found. Run after every change notice and reopen.
    void Refresh();

    qint64 Count();
    // Rows first .. first + limit - 1 of the order; each is No and the columns.
    std::vector<QVariantList> Page(qint64 first, int limit);
    // The position of the customer with this No; -1 when there is none.
    qint64 PositionOf(qint64 no);

    // Finds up to steps more samples; true once every sample is known. The
    // list runs it while the program is idle, so the first jump far down a
    // long list finds its samples ready.
    bool FindMoreSamples(int steps);
    bool SamplesComplete() const { return m_samplesComplete; }

    // The statements run since the last Refresh (for checking their plans).
    QStringList StatementsRun() const;
    int SampleCount() const { return int(m_samples.size()); }

private:
    struct Key {
        qint64 no = 0;
        QVariant value;     // the order's column; null for entry order
        QByteArray folded;  // value as the order compares it
    };

    Key MakeKey(qint64 no, const QVariant& value) const;
    int Compare(const Key& a, const Key& b) const;
    QString KeySql() const;  // the order's column with its collation
    QString OrderSql() const;
    QString Select(bool keysOnly) const;
    QSqlQuery& Prepared(const QString& sql);
    QSqlQuery& Exec(const QString& sql, const QVariantList& values);

    // Rows from anchor on, skipping skip of them (the anchor counts as one).
    std::vector<QVariantList> Seek(const Key& anchor, qint64 skip, int limit, bool keysOnly);
    qint64 CountFrom(const Key& from, const Key& to);  // rows r with from <= r < to
    // Finds samples until index is known or the list ends; false when it ends first.
    bool ExtendTo(size_t index);

    Dm& m_dm;
    Order m_order;
    QStringList m_columns;
    std::optional<CustomerCounter::Stamp> m_stamp;
    std::vector<Key> m_samples;
    bool m_samplesComplete = false;
    QHash<QString, QSqlQuery> m_statements;
};

}  // namespace velmira
