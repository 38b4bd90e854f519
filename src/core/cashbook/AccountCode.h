#pragma once

#include "core/db/RowBinding.h"

#include <QString>

namespace velmira {

// One account code of the cash book: a GAEJUNG row.
struct AccountCode {
    static inline const QString Income = QStringLiteral("수입");
    static inline const QString Expense = QStringLiteral("지출");

    qint64 no = 0;          // identity; 0 for a code not yet saved
    QString gaejungCode{};  // four digits, "0001" onward
    QString gaejungName{};
    QString inorOut{};  // Income or Expense

    static const RowBinding<AccountCode>& Binding();
};

}  // namespace velmira
