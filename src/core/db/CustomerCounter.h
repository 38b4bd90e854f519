#pragma once

#include <QSqlDatabase>

#include <optional>

namespace velmira {

class Dm;

// The number of customers, kept in the database itself: a one-row table
// that triggers on Gomast keep exact through every insert and delete, by
// this program or any other. "등록수:" then costs one row read however
// large the shop. The same row carries a change stamp that moves with
// every insert, delete and change of a customer's name, number or row
// identity, so lists of customers know when their positions are stale.
class CustomerCounter {
public:
    struct Stamp {
        qint64 generation = 0;  // new whenever the row is made or mended
        qint64 changes = 0;
        bool operator==(const Stamp&) const = default;
    };

    // Creates the table and its triggers when missing (counting once); does
    // nothing on a database that has them. Run at every start.
    static void Ensure(QSqlDatabase& db);
    // Counts the customers again and mends the row; returns the count that
    // was kept when it was wrong (-1 when the table or a trigger was
    // missing), nothing when it was exact.
    static std::optional<qint64> Recount(QSqlDatabase& db);

    // Nothing when the database has no counter (a file from before it).
    static std::optional<qint64> Count(Dm& dm);
    static std::optional<Stamp> CurrentStamp(Dm& dm);
};

}  // namespace velmira
