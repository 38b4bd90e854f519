#pragma once

#include "core/common/Won.h"
#include "core/visits/ProductLine.h"
#include "core/visits/TreatmentLine.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmira {

class Dm;

// Statements on the working lines of a visit and the package uses they
// hold, shared by the line operations, the settlement and the retirement
// of packages. Nothing here opens a transaction or sends a change notice.
class VisitLineStore {
public:
    // Line kinds.
    static inline const QString Deferred = QStringLiteral("후불");
    static inline const QString StoredValue = QStringLiteral("정액");
    static inline const QString Service = QStringLiteral("서비스");
    static inline const QString Prepaid = QStringLiteral("선불");

    // Every line in order of entry.
    static std::vector<TreatmentLine> TreatmentLines(Dm& dm);
    static std::vector<ProductLine> ProductLines(Dm& dm);

    // Customers other than gono that lines belong to (an older release's
    // lines carry none: ""), in order of their first line.
    static QStringList OtherCustomers(Dm& dm, const QString& gono);
    static bool HasLinesOf(Dm& dm, const QString& gono);

    // Takes one use of package row registryNo of gono when one is left, in
    // one statement; false when nothing was taken.
    static bool TakeUse(Dm& dm, const QString& gono, qint64 registryNo);
    // Deletes the line; a "선불" line gives its use back first.
    static void DeleteTreatmentLine(Dm& dm, const TreatmentLine& line);
    static void DeleteLinesOf(Dm& dm, const QString& gono);
    static void DeleteAllLines(Dm& dm);

    // SUM(OutPay) of a working table, of one kind when kind is given.
    static Won Sum(Dm& dm, const QString& table, const QString& kind = {});

private:
    static void GiveUseBack(Dm& dm, const TreatmentLine& line);
};

}  // namespace velmira
