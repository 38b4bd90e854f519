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

// Every piece starting within the first kPieceStarts characters; a longer
// name also gets the empty piece, which every short search reads too.
QString PiecesInsertSql(const QString& row)
{
    return u"INSERT OR IGNORE INTO \"GomastNamePiece\" (Piece, No) "
           "SELECT substr(%1.Name, s.n, 2), %1.No FROM \"GomastNamePieceSeq\" s WHERE s.n <= length(%1.Name); "
           "INSERT OR IGNORE INTO \"GomastNamePiece\" (Piece, No) SELECT '', %1.No WHERE length(%1.Name) > %2;"_s
               .arg(row)
               .arg(NamePieceIndex::kPieceStarts);
}

// Looks up the old name's own pieces through the key, so the table needs no
// second index on No.
QString PiecesDeleteSql(const QString& row)
{
    return u"DELETE FROM \"GomastNamePiece\" WHERE No = %1.No AND Piece IN "
           "(SELECT substr(%1.Name, s.n, 2) FROM \"GomastNamePieceSeq\" s WHERE s.n <= length(%1.Name)); "
           "DELETE FROM \"GomastNamePiece\" WHERE Piece = '' AND No = %1.No;"_s.arg(row);
}

bool IsComplete(QSqlDatabase& db)
{
    const QStringList names = kTriggers + kTables;
    QStringList marks;
    QVariantList values;
    for (const QString& n : names) {
        marks << u"?"_s;
        values << n;
    }
    const QVariant found =
        SqlScalar(db, u"SELECT count(*) FROM sqlite_master WHERE name IN (%1)"_s.arg(marks.join(u", "_s)), values);
    return found.toInt() == names.size();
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
                                 "WHERE lower(name) IN ('no', 'name', 'tel1', 'handphone')"_s);
    return n.toInt() == 4;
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
        SqlRun(db,
               u"CREATE TABLE \"GomastNamePiece\" (Piece TEXT COLLATE NOCASE, No INTEGER, "
               "PRIMARY KEY (Piece, No)) WITHOUT ROWID"_s);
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
               u"CREATE TRIGGER \"GomastNamePieceUpdate\" AFTER UPDATE OF \"No\", Name ON \"Gomast\" "
               "BEGIN %1 %2 END"_s.arg(PiecesDeleteSql(u"old"_s), PiecesInsertSql(u"new"_s)));

        SqlRun(db, u"INSERT INTO \"GomastFind\" (rowid, Name, Tel1, Handphone) SELECT %1 FROM \"Gomast\" g"_s.arg(
                       FindRowSql(u"g"_s)));
        SqlRun(db,
               u"INSERT OR IGNORE INTO \"GomastNamePiece\" (Piece, No) "
               "SELECT substr(g.Name, s.n, 2), g.No FROM \"Gomast\" g "
               "JOIN \"GomastNamePieceSeq\" s ON s.n <= length(g.Name)"_s);
        SqlRun(db,
               u"INSERT OR IGNORE INTO \"GomastNamePiece\" (Piece, No) SELECT '', No FROM \"Gomast\" "
               "WHERE length(Name) > ?"_s,
               {kPieceStarts});
        SqlRun(db, u"COMMIT"_s);
    } catch (...) {
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        throw;
    }
}

NamePieceIndex::Candidates NamePieceIndex::NameCandidates(const QString& text)
{
    const qsizetype characters = text.toUcs4().size();
    if (characters >= 3)
        return {u"SELECT rowid AS No FROM \"GomastFind\" WHERE \"GomastFind\" MATCH ?"_s, {Phrase(u"Name"_s, text)}};
    if (characters == 2)
        return {u"SELECT No FROM \"GomastNamePiece\" WHERE Piece = ? OR Piece = ''"_s, {text}};
    // One character: every piece that starts with it. U+10FFFF sorts after
    // any second character.
    return {u"SELECT DISTINCT No FROM \"GomastNamePiece\" WHERE Piece BETWEEN ? AND ? OR Piece = ''"_s,
            {text, text + QString::fromUcs4(U"\U0010FFFF", 1)}};
}

NamePieceIndex::Candidates NamePieceIndex::PhoneCandidates(const QString& column, const QString& key)
{
    if (key.toUcs4().size() >= 3)
        return {u"SELECT rowid AS No FROM \"GomastFind\" WHERE \"GomastFind\" MATCH ?"_s, {Phrase(column, key)}};
    // One or two digits match most customers anyway: read them all.
    return {u"SELECT No FROM \"Gomast\" WHERE instr(%1, ?) > 0"_s.arg(PhoneKeySql(u"\"%1\""_s.arg(column))), {key}};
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
