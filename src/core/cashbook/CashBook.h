#pragma once

#include "core/cashbook/CashLine.h"

#include <QString>

#include <functional>
#include <optional>

namespace velmira {

class Dm;

// Position (0..total) and total; called with 0 first and total last, and
// often enough in between to move a gauge.
using CashBookProgress = std::function<void(qint64 position, qint64 total)>;

// The operations on the cash book. Each runs in one transaction, brings the
// balances (Janpay) up to date from the first line it affects on, and
// announces the Account table after the commit; when anything fails the
// book is left exactly as it was (AppError). Lines are found by No, their
// identity.
class CashBook {
public:
    static inline const QString PeriodMessage = QStringLiteral("기간을 설정하세요...");
    static inline const QString DateMessage = QStringLiteral("날짜를 정확히 입력하세요.");
    static inline const QString GoneMessage = QStringLiteral("찾을 수 없습니다.");
    static inline const QString DeleteLineQuestion = QStringLiteral("내역를 삭제하시겠습니까?");
    static inline const QString DeletePeriodQuestion =
        QStringLiteral("선택한 기간의 자료를 삭제합니다.?\r\r삭제 할까요?.");
    static inline const QString RecomputeText = QStringLiteral("재 계산중...... 잠시만 기다려 주세요.......");
    static inline const QString SummaryCode = QStringLiteral("0000");
    static inline const QString SummaryName = QStringLiteral("자료삭제");

    // True when both texts are valid days "YYYY-MM-DD" and first <= last.
    static bool IsPeriod(const QString& first, const QString& last);

    // A new line dated today (Clock), amounts 0, not yet saved.
    static CashLine NewLine();
    static std::optional<CashLine> Load(Dm& dm, qint64 no);

    // Saves a new line (no == 0) or a changed one; No2 := No so lines of one
    // day keep their entry order. A date that is not a valid day gives
    // DateMessage; a changed line deleted meanwhile gives GoneMessage. The
    // stored values (No, No2, Janpay) are put back into line; returns No.
    static qint64 SaveCashLine(Dm& dm, CashLine& line);

    // Deletes the line; GoneMessage when it is not there.
    static void DeleteCashLine(Dm& dm, qint64 no);

    // Replaces the lines dated first..last by one summary line dated last
    // (SummaryCode, SummaryName, the sums of their amounts, "first~last",
    // No2 = No), so the balances after the period stay as they were. An
    // empty period still adds a zero line. PeriodMessage unless IsPeriod.
    // Returns the summary line as stored.
    static CashLine DeleteCashPeriod(Dm& dm, const QString& first, const QString& last,
                                     const CashBookProgress& progress = {});

    // "계산": the running balance of every line, in one pass in book order
    // from an opening balance of 0 (an empty amount counts 0). Only lines
    // whose balance changes are written; returns how many were.
    static qint64 RecomputeBalances(Dm& dm, const CashBookProgress& progress = {});
};

}  // namespace velmira
