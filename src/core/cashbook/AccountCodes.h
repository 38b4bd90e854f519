#pragma once

#include "core/cashbook/AccountCode.h"
#include "core/db/RowSource.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmira {

class Dm;

// The account codes of the cash book. Every change runs in one transaction
// and announces the GAEJUNG table. Deleting a code leaves the lines booked
// on it as they are (they hold a copy of the code and name).
class AccountCodes {
public:
    static inline const QString DeleteQuestion = QStringLiteral("계정코드를 삭제하시겠습니까?");
    static inline const QString NameMessage = QStringLiteral("계정명을 입력하세요.");
    static inline const QString KindMessage = QStringLiteral("계정구분을 선택하세요.");
    static inline const QString GoneMessage = QStringLiteral("찾을 수 없습니다.");

    // The grid of the account-code window, in table order (No); each row is
    // No, then GaejungCode, GaejungName, InorOut.
    static RowSource Find();
    // The same columns in code order, for the entry form's code grid.
    static RowSource FindByCode();
    static QStringList Captions();  // "계정코드", "계정명", "구분"

    static std::vector<AccountCode> List(Dm& dm);  // in code order
    static std::optional<AccountCode> Load(Dm& dm, qint64 no);

    // The code after the last row's (in table order) as four digits: "0001"
    // on an empty table, "0010" after "0009". A last code that is not a
    // number, or a last code of 9999, gives an AppError saying so.
    static QString NextCode(Dm& dm);
    // A new code row (NextCode, income), not yet saved.
    static AccountCode NewCode(Dm& dm);
    // Saves a new (no == 0) or changed code; NameMessage for a blank name,
    // KindMessage unless InorOut is income or expense. Returns No.
    static qint64 Save(Dm& dm, AccountCode& code);
    static void Delete(Dm& dm, qint64 no);

    // A typed code read as a whole number and written as four digits:
    // "3" → "0003"; "" when it is not a number.
    static QString TypedCode(const QString& typed);
    // The first code at or after the typed code (the first code of all when
    // the text is not a number, the last when every code is before it);
    // nullopt only when there are no codes.
    static std::optional<AccountCode> NearestAtOrAfter(Dm& dm, const QString& typed);
};

}  // namespace velmira
