#pragma once

#include "core/visits/VisitResult.h"

class QWidget;

namespace velmira {

class Dm;

// The counter's transaction forms as the customer workspace opens them for
// one customer: each shows its form and returns what it left (visitPosted
// false when nothing was written). Errors that keep a form from opening are
// shown here.
class TransactionForms {
public:
    // "크/판": the greeting check, the visit dated today, then used-up
    // packages retired.
    static VisitResult Visit(Dm& dm, qint64 customerNo, QWidget* parent);
    // "등록": a new package.
    static VisitResult NewPackage(Dm& dm, qint64 customerNo, QWidget* parent);
    // Package "수정": a correction of package registryNo (no card follow-up).
    static void EditPackage(Dm& dm, qint64 customerNo, qint64 registryNo, QWidget* parent);
    // "정액" and "입금".
    static VisitResult Deposit(Dm& dm, qint64 customerNo, QWidget* parent);
    static VisitResult Payment(Dm& dm, qint64 customerNo, QWidget* parent);
};

}  // namespace velmira
