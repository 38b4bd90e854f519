#pragma once

#include "core/db/RowSource.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/ProductLine.h"
#include "core/visits/TreatmentLine.h"
#include "core/visits/VisitTotals.h"

#include <QString>

namespace velmira {

class Dm;

// The working lines of the one visit being entered (ClinicTemp, SalesTemp).
// Every operation is one transaction: it throws AppError with the cause and
// leaves everything as it was, or commits and announces the tables it changed.
class VisitLines {
public:
    // On opening the visit form for gono. Lines of another customer are
    // discarded (their uses returned to that customer's package rows) and
    // "다른 고객[" + otherGono + "]의 저장되지 않은 내역을 취소했습니다." returned;
    // the same customer's lines are kept and "저장되지 않은 내역을 불러왔습니다."
    // returned; otherwise "".
    static QString OpenVisit(Dm& dm, const QString& gono);

    // A treatment line on "적용" of its dialog; gjong "후불", "정액" or
    // "서비스": a service costs nothing and pays no incentive, a stored-value
    // line keeps its price but pays no incentive.
    static TreatmentLine AddTreatmentLine(Dm& dm, const QString& gono, const ClinicStyle& treatment,
                                          const QString& gjong, const QString& damdang, const QString& bigo);

    // Takes one use of the package row registryNo at once (the check that a
    // use is left and the decrement are one statement) and appends its "선불"
    // line; throws AppError("이용할 잔여 횟수가 없습니다.") when the row is
    // missing, not gono's, or has no use left.
    static TreatmentLine AddPackageLine(Dm& dm, const QString& gono, qint64 registryNo);

    // "적용" of the package line dialog: staff and note into the line.
    static void ApplyPackageLine(Dm& dm, qint64 lineNo, const QString& damdang, const QString& bigo);

    // Delete key, or "취소"/close of the package line dialog: removes the
    // line; a "선불" line gives its use back to the row it came from.
    static void RemoveTreatmentLine(Dm& dm, qint64 lineNo);

    // A product line on "적용" of its dialog; "서비스" forces 0. Throws
    // AppError("등록된 상품이 없습니다.") for an unknown product.
    static ProductLine AddProductLine(Dm& dm, const QString& gono, int productCode, const QString& gjong, Won outPay);
    static void RemoveProductLine(Dm& dm, qint64 lineNo);

    // Close without settlement: every line removed, every use returned to its row.
    static void DiscardVisit(Dm& dm);

    static VisitTotals RecalcTotals(Dm& dm);

    // Row sources for the two working-line grids, in order of entry.
    static RowSource TreatmentRows();
    static RowSource ProductRows();
};

}  // namespace velmira
