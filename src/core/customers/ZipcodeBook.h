#pragma once

#include "core/db/Dm.h"
#include "core/db/RowSource.h"

#include <QList>
#include <QString>

namespace velmira {

struct ZipcodeRow {
    qint64 num = 0;
    QString zipcode, sido, gugun, dong, ri, bunji, iland, abulk;

    // The address lines a customer gets from this row.
    QString AddressLine1() const;
    QString AddressLine2() const { return abulk; }
};

// The zip-code book: look-up by town name and loading from CSV.
class ZipcodeBook {
public:
    // Rows whose town name contains the text (a plain substring match).
    static QList<ZipcodeRow> FindByDong(Dm& dm, const QString& text);

    // Replaces the book with a CSV file, UTF-8 (with or without a byte-order
    // mark) or else CP949, whose header names the columns Zipcode, Sido,
    // Gugun, Dong, Ri, Bunji, iland, abulk in any order and letter case. A
    // malformed line or bytes of neither encoding are reported with the line
    // number (AppError), and so is a file without a single row; the book is
    // then left as it was. Returns the number of rows loaded.
    static int LoadCsv(Dm& dm, const QString& path);

    // Hand corrections of single rows.
    static ZipcodeRow Load(Dm& dm, qint64 num);  // num 0 when missing
    static qint64 Insert(Dm& dm, const ZipcodeRow& row);
    static void Update(Dm& dm, const ZipcodeRow& row);
    static void Remove(Dm& dm, qint64 num);
    // The first row in town-name order whose town is equal to or follows
    // the text; the last row when every town sorts before it; 0 when empty.
    static qint64 NearestDong(Dm& dm, const QString& text);

    // The book's grid rows: in order of entry, or by town name.
    static RowSource Rows();
    static RowSource RowsByDong();

    // Splits one CSV line (RFC 4180 quoting); false when a quote is left open.
    static bool SplitCsvLine(const QString& line, QStringList* fields);
};

}  // namespace velmira
