#pragma once

#include "core/cashbook/CashLine.h"
#include "core/common/Won.h"
#include "core/db/RowSource.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace velmira {

class Dm;

// The period totals under the cash book's grid ("수입", "지출", "차액").
struct CashBookTotals {
    Won income{};
    Won expense{};
    Won Difference() const { return income - expense; }
};

// The cash book as its window shows it: the lines of a period, first and
// last day ("YYYY-MM-DD") both included, in book order (day, then entry
// order), and the period's totals. A first day after the last gives no
// lines and zero totals. Balances are those of the whole book: lines
// outside the period count in them but are not shown.
class CashBookView {
public:
    // Book order: GDate, then No2 (entry order within a day), then No.
    static const RowOrder& BookOrder();

    // The grid rows: each is No, then GDate, GaejungCode, GaejungName,
    // InOutText, Inpay, Outpay, Janpay, No2 (No and No2 are for the program,
    // not for showing).
    static RowSource Find(const QString& first, const QString& last);
    // The captions of Find's columns after No, in order ("월일" … "잔금", "No2").
    static QStringList Captions();

    // The same lines, typed, in the same order.
    static std::vector<CashLine> List(Dm& dm, const QString& first, const QString& last);
    static CashBookTotals Totals(Dm& dm, const QString& first, const QString& last);
};

}  // namespace velmira
