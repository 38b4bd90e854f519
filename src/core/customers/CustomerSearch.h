#pragma once

#include "core/db/Dm.h"

#include <QList>
#include <QString>

namespace velmira {

// Finding customers by phone, name or number.
class CustomerSearch {
public:
    enum Kind { HomePhone = 0, MobilePhone = 1, Name = 2, Number = 3 };

    struct Row {
        qint64 no = 0;
        QString gono, name, tel1, handphone, tel2;
    };

    // The typed text as searched: trimmed, every "'" removed.
    static QString CleanText(const QString& text);

    // The customers whose home phone, mobile phone or name contains the text
    // (kinds 0–2), as their row identities (`No`) ordered by that field
    // (ignoring ASCII letter case), then number. Names compare ignoring ASCII
    // letter case ("john" finds "John Smith"); telephone numbers compare
    // without hyphens, blanks, dots and parentheses on either side
    // ("55794501" finds "010-5579-4501"). An empty cleaned text finds nothing.
    // Only identities are read, so a search that finds many customers stays
    // quick; ReadRows reads what a grid shows, a page at a time.
    static QList<qint64> Find(Dm& dm, Kind kind, const QString& text);

    // The rows of nos[from], nos[from + 1], ... (up to count of them), in
    // that order; a customer deleted meanwhile is left out.
    static QList<Row> ReadRows(Dm& dm, const QList<qint64>& nos, qsizetype from, qsizetype count);

    // Whether a name contains the text, ignoring ASCII letter case only.
    static bool NameContains(const QString& name, const QString& text);

    // Kind 3: the customer with this number padded to the card-number
    // length ("12" → "00012"), else the one stored exactly as typed ("12").
    // Returns the row identity, 0 when no customer has it; throws
    // AppError("고객번호를 잘못 입력하였습니다.") for a text that is not a number.
    static qint64 FindNumber(Dm& dm, const QString& text);

    // The remembered search kind (Velmira.ini, "GoFind"/"0"), 0 to 3.
    static Kind RememberedKind();
    static void RememberKind(Kind kind);
};

}  // namespace velmira

// A long result list grows by moving its memory, not row by row.
Q_DECLARE_TYPEINFO(velmira::CustomerSearch::Row, Q_RELOCATABLE_TYPE);
