#include "core/db/NamePieceIndex.h"

#include "core/db/SqlRun.h"

#include <QSqlQuery>
#include <QStringList>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The parts of the index, all dropped and made again when one is missing.
const QStringList kTriggers{u"GomastFindInsert"_s, u"GomastFindDelete"_s, u"GomastFindUpdate"_s,
                            u"GomastNamePieceUpdate"_s};
const QStringList kTables{u"GomastFind"_s, u"GomastNamePiece"_s, u"GomastNamePieceSeq"_s};

// PhoneKey in SQL: must drop exactly the characters PhoneKey drops, or the
// index would miss numbers the search accepts.
QString PhoneKeySql(const QString& expr)
{
    return u"replace(replace(replace(replace(replace(%1, '-', ''), ' ', ''), '.', ''), '(', ''), ')', '')"_s.arg(expr);
}

QString FindRowSql(const QString& row)
{
    return u"%1.No, %1.Name, %2, %3"_s.arg(row, PhoneKeySql(row + u".Tel1"_s), PhoneKeySql(row + u".Handphone"_s));
}

QString FindInsertSql(const QString& row)
{
    return u"INSERT INTO \"GomastFind\" (rowid, Name, Tel1, Handphone) VALUES (%1);"_s.arg(FindRowSql(row));
}

// A contentless full-text table forgets a row only when it is told the
// values the row was indexed with.
QString FindDeleteSql(const QString& row)
{
    return u"INSERT INTO \"GomastFind\" (\"GomastFind\", rowid, Name, Tel1, Handphone) VALUES ('delete', %1);"_s.arg(
        FindRowSql(row));
}

// The key a piece row is kept under: the piece, then the name's own sort
// key (Name, Gono), then No, so the customers holding a piece are one range
// of the key already in list order. A customer without a number keeps 0 in
// its place: a number sorts before every text, as NULL does in Gomast's own
// order, and the key may hold no NULL.
QString PieceKeySql(const QString& row)
{
    return u"%1.Name, ifnull(%1.Gono, 0), %1.No"_s.arg(row);
}

// Each character and each two-character piece starting within the first
// kPieceStarts characters.
QString ShortPiecesSelectSql(const QString& row)
{
    return u"SELECT substr(%1.Name, s.n, w.w), %2 FROM \"GomastNamePieceSeq\" s, "
           "(SELECT 1 AS w UNION ALL SELECT 2) w WHERE s.n + w.w - 1 <= length(%1.Name)"_s.arg(row, PieceKeySql(row));
}

// ... and a longer name also gets the empty piece, which every short search
// reads too.
QString PiecesSelectSql(const QString& row)
{
    return u"%1 UNION SELECT '', %2 WHERE length(%3.Name) > %4"_s.arg(ShortPiecesSelectSql(row), PieceKeySql(row), row)
        .arg(NamePieceIndex::kPieceStarts);
}

QString PiecesInsertSql(const QString& row)
{
    return u"INSERT OR IGNORE INTO \"GomastNamePiece\" (Piece, Name, Gono, No) %1;"_s.arg(PiecesSelectSql(row));
}

// Finds the old name's rows through the whole key, so the table needs no
// second index on No. Two statements: with the long-name marker joined to
// the pieces by UNION, the planner no longer looks the rows up by key and
// reads the whole table for every deleted or renamed customer.
QString PiecesDeleteSql(const QString& row)
{
    return u"DELETE FROM \"GomastNamePiece\" WHERE (Piece, Name, Gono, No) IN (%1); "
           "DELETE FROM \"GomastNamePiece\" WHERE (Piece, Name, Gono, No) = ('', %2);"_s.arg(ShortPiecesSelectSql(row),
                                                                                             PieceKeySql(row));
}

// Complete means every part is there and the pieces carry the sort key (an
// index of an older layout has no Gono column and is made again once).
bool IsComplete(QSqlDatabase& db)
{
    const QStringList names = kTriggers + kTables;
    QStringList marks;
    QVariantList values;
    for (const QString& n : names) {
        marks << u"?"_s;
        values << n;
    }
    const QVariant found = SqlScalar(
        db,
        u"SELECT (SELECT count(*) FROM sqlite_master WHERE name IN (%1)) + "
        "(SELECT count(*) FROM pragma_table_info('GomastNamePiece') WHERE name = 'Gono')"_s.arg(marks.join(u", "_s)),
        values);
    return found.toInt() == names.size() + 1;
}

// The text as a LIKE pattern that finds it anywhere: LIKE ignores ASCII
// letter case only, as the name search does.
QString ContainsPattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
    return u"%"_s + escaped + u"%"_s;
}

// A phrase of the full-text query language: the text in double quotes,
// quotes inside doubled. Bound as a value, never pasted into SQL.
QString Phrase(const QString& column, const QString& text)
{
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u"{%1} : \"%2\""_s.arg(column, quoted);
}

// A Gomast kept in an older layout may lack a column the index reads; the
// search cannot serve such a table anyway, and start-up goes on without it.
bool HasIndexedColumns(QSqlDatabase& db)
{
    const QVariant n = SqlScalar(db,
                                 u"SELECT count(*) FROM pragma_table_info('Gomast') "
                                 "WHERE lower(name) IN ('no', 'gono', 'name', 'tel1', 'handphone')"_s);
    return n.toInt() == 5;
}

}  // namespace

void NamePieceIndex::Ensure(QSqlDatabase& db)
{
    if (IsComplete(db) || !HasIndexedColumns(db))
        return;

    SqlRun(db, u"BEGIN IMMEDIATE"_s);
    try {
        for (const QString& t : kTriggers)
            SqlRun(db, u"DROP TRIGGER IF EXISTS \"%1\""_s.arg(t));
        for (const QString& t : kTables)
            SqlRun(db, u"DROP TABLE IF EXISTS \"%1\""_s.arg(t));

        SqlRun(db,
               u"CREATE VIRTUAL TABLE \"GomastFind\" USING fts5(Name, Tel1, Handphone, content='', "
               "tokenize='trigram')"_s);
        // Pieces compare ignoring ASCII letter case, like the name index.
        // Gono has no type so that the 0 kept for a missing number stays a
        // number (see PieceKeySql).
        SqlRun(db,
               u"CREATE TABLE \"GomastNamePiece\" (Piece TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE, "
               "Gono COLLATE NOCASE, No INTEGER, PRIMARY KEY (Piece, Name, Gono, No)) WITHOUT ROWID"_s);
        SqlRun(db, u"CREATE TABLE \"GomastNamePieceSeq\" (n INTEGER PRIMARY KEY)"_s);
        for (int n = 1; n <= kPieceStarts; ++n)
            SqlRun(db, u"INSERT INTO \"GomastNamePieceSeq\" (n) VALUES (?)"_s, {n});

        SqlRun(db, u"CREATE TRIGGER \"GomastFindInsert\" AFTER INSERT ON \"Gomast\" BEGIN %1 %2 END"_s.arg(
                       FindInsertSql(u"new"_s), PiecesInsertSql(u"new"_s)));
        SqlRun(db, u"CREATE TRIGGER \"GomastFindDelete\" AFTER DELETE ON \"Gomast\" BEGIN %1 %2 END"_s.arg(
                       FindDeleteSql(u"old"_s), PiecesDeleteSql(u"old"_s)));
        SqlRun(db,
               u"CREATE TRIGGER \"GomastFindUpdate\" AFTER UPDATE OF \"No\", Name, Tel1, Handphone ON \"Gomast\" "
               "BEGIN %1 %2 END"_s.arg(FindDeleteSql(u"old"_s), FindInsertSql(u"new"_s)));
        SqlRun(db,
               u"CREATE TRIGGER \"GomastNamePieceUpdate\" AFTER UPDATE OF \"No\", Gono, Name ON \"Gomast\" "
               "BEGIN %1 %2 END"_s.arg(PiecesDeleteSql(u"old"_s), PiecesInsertSql(u"new"_s)));

        SqlRun(db, u"INSERT INTO \"GomastFind\" (rowid, Name, Tel1, Handphone) SELECT %1 FROM \"Gomast\" g"_s.arg(
                       FindRowSql(u"g"_s)));
        SqlRun(
            db,
            u"INSERT OR IGNORE INTO \"GomastNamePiece\" (Piece, Name, Gono, No) "
            "SELECT substr(g.Name, s.n, w.w), %1 FROM \"Gomast\" g "
            "JOIN \"GomastNamePieceSeq\" s ON s.n <= length(g.Name) "
            "JOIN (SELECT 1 AS w UNION ALL SELECT 2) w ON s.n + w.w - 1 <= length(g.Name)"_s.arg(PieceKeySql(u"g"_s)));
        SqlRun(db,
               u"INSERT OR IGNORE INTO \"GomastNamePiece\" (Piece, Name, Gono, No) SELECT '', %1 FROM \"Gomast\" g "
               "WHERE length(g.Name) > ?"_s.arg(PieceKeySql(u"g"_s)),
               {kPieceStarts});
        SqlRun(db, u"COMMIT"_s);
    } catch (...) {
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        throw;
    }
}

NamePieceIndex::Statement NamePieceIndex::NameMatches(const QString& text)
{
    if (text.toUcs4().size() >= 3) {
        // The full-text index narrows the customers down; LIKE keeps exactly
        // those whose name contains the text. CROSS JOIN keeps the
        // candidates as the driving side.
        return {
            u"SELECT g.No FROM (SELECT rowid AS No FROM \"GomastFind\" WHERE \"GomastFind\" MATCH ?) c "
            "CROSS JOIN \"Gomast\" g ON g.No = c.No WHERE g.Name LIKE ? ESCAPE '\\' "
            "ORDER BY g.Name COLLATE NOCASE, g.Gono COLLATE NOCASE, g.No"_s,
            {Phrase(u"Name"_s, text), ContainsPattern(text)}};
    }
    // One or two characters are a piece of their own: one range of the key,
    // already in list order. Long names (the empty piece) are merged in,
    // each checked; UNION drops one found both ways.
    return {
        u"SELECT No, Name, Gono FROM \"GomastNamePiece\" WHERE Piece = ? "
        "UNION SELECT No, Name, Gono FROM \"GomastNamePiece\" WHERE Piece = '' AND Name LIKE ? ESCAPE '\\' "
        "ORDER BY Name, Gono, No"_s,
        {text, ContainsPattern(text)}};
}

NamePieceIndex::Statement NamePieceIndex::PhoneMatches(const QString& column, const QString& key)
{
    const QString field = u"g.\"%1\""_s.arg(column);
    const QString order = u" ORDER BY %1 COLLATE NOCASE, g.Gono COLLATE NOCASE, g.No"_s.arg(field);
    const QString contains = u"instr(%1, ?) > 0"_s.arg(PhoneKeySql(field));
    if (key.toUcs4().size() >= 3)
        return {
            u"SELECT g.No FROM (SELECT rowid AS No FROM \"GomastFind\" WHERE \"GomastFind\" MATCH ?) c "
            "CROSS JOIN \"Gomast\" g ON g.No = c.No WHERE "_s +
                contains + order,
            {Phrase(column, key), key}};
    // One or two digits match most customers anyway: read them all.
    return {u"SELECT g.No FROM \"Gomast\" g WHERE "_s + contains + order, {key}};
}

QString NamePieceIndex::PhoneKey(const QString& phone)
{
    QString key;
    key.reserve(phone.size());
    for (const QChar c : phone)
        if (c != u'-' && c != u' ' && c != u'.' && c != u'(' && c != u')')
            key += c;
    return key;
}

}  // namespace velmira
