#pragma once

#include "core/db/RowSource.h"
#include "core/inventory/Company.h"

#include <optional>

namespace velmira {

class Dm;

// The supplier register. A supplier's ledger rows keep its code and name
// when it is deleted.
class SupplierRegister {
public:
    // A new supplier: the next code, balance 0.
    static Company NewEntry(Dm& dm);
    static std::optional<Company> Load(Dm& dm, qint64 no);
    // The first supplier with this code.
    static std::optional<Company> FindByCode(Dm& dm, int code);
    // Appends the supplier with a code read again just before the row is
    // written; the stored code and No are put back into entry.
    static void Add(Dm& dm, Company& entry);
    // Writes every field but the code, the balance included (an opening
    // balance or a correction).
    static void Update(Dm& dm, const Company& entry);
    static void Remove(Dm& dm, qint64 no);

    // Every supplier by code, as the grids show them.
    static RowSource Rows();
    static int Count(Dm& dm);
};

}  // namespace velmira
