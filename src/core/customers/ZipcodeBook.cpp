/*
 * Searches, edits and bulk-loads the postal code table. Reads share one column list that ReadRow
 * decodes by position, and writes bind their values in the order of the columns in their SQL, so
 * lists and SQL must change together. Every write runs in a transaction and reports the table
 * change just before the commit. LoadCsv replaces the whole table, but does not touch it until the
 * complete file has been read and checked.
 */
#include "core/customers/ZipcodeBook.h"

#include "core/common/AppError.h"
#include "core/common/TextCodec.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
// Not in the order of kColumns: iland stands before Bunji here. ReadRow does not depend on this
// list.
const QStringList kGridColumns{u"Zipcode"_s, u"Sido"_s,  u"Gugun"_s, u"Dong"_s,
                               u"Ri"_s,      u"iland"_s, u"Bunji"_s, u"abulk"_s};
}  // namespace

RowSource ZipcodeBook::Rows()
{
    return RowSource(u"Zipcode"_s, kGridColumns);
}

RowSource ZipcodeBook::RowsByDong()
{
    static const RowOrder byDong{"town name", {{"Dong"}}};
    return RowSource(u"Zipcode"_s, kGridColumns).OrderBy(byDong);
}

QString ZipcodeRow::AddressLine1() const
{
    return sido + u' ' + gugun + u' ' + dong + u' ' + ri + u' ' + iland;
}

namespace {

// ReadRow takes these columns by index, 0 for Num to 8 for abulk, so a column added or moved here
// has to move there as well.
const QString kColumns = u"Num, Zipcode, Sido, Gugun, Dong, Ri, Bunji, iland, abulk"_s;

ZipcodeRow ReadRow(const QSqlQuery& q)
{
    ZipcodeRow r;
    r.num = q.value(0).toLongLong();
    r.zipcode = q.value(1).toString();
    r.sido = q.value(2).toString();
    r.gugun = q.value(3).toString();
    r.dong = q.value(4).toString();
    r.ri = q.value(5).toString();
    r.bunji = q.value(6).toString();
    r.iland = q.value(7).toString();
    r.abulk = q.value(8).toString();
    return r;
}

// Gives the eight values in the placeholder order of Insert and Update. Text longer than its
// column is cut to the schema's size, where LoadCsv refuses it instead. The field lookup is used
// unchecked, so the names must exist in the schema.
QVariantList Values(const ZipcodeRow& r)
{
    const TableDef& t = Schema::Require(u"Zipcode"_s);
    auto cut = [&t](const char* field, const QString& v) {
        return QVariant(v.left(t.Field(QString::fromLatin1(field))->size));
    };
    return {cut("Zipcode", r.zipcode), cut("Sido", r.sido),   cut("Gugun", r.gugun), cut("Dong", r.dong),
            cut("Ri", r.ri),           cut("Bunji", r.bunji), cut("iland", r.iland), cut("abulk", r.abulk)};
}

// The file's lines as text. Zip-code files come as UTF-8 or, from older
// sources, CP949: a file that is valid UTF-8 is read as such, any other is
// decoded strictly as CP949, so bytes that are neither stop the load with
// their line number instead of loading as replacement characters.
QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            u"우편번호 파일을 열 수 없습니다: %1 (%2)"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    // Takes off the UTF-8 byte order mark before either decoding, since it is no part of the first
    // column's name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes).split(u'\n');
    QStringList lines;
    // The bytes can be split before decoding because no CP949 trail byte equals a line feed.
    // Decoding line by line is what gives the error its line number.
    const QList<QByteArray> raw = bytes.split('\n');
    for (qsizetype n = 0; n < raw.size(); ++n) {
        const std::optional<QString> line = FromCp949Strict(raw.at(n));
        if (!line)
            throw AppError(
                u"우편번호 파일의 %1번째 줄을 읽을 수 없습니다: UTF-8도 CP949도 아닌 글자가 있습니다."_s.arg(n + 1));
        lines << *line;
    }
    return lines;
}

}  // namespace

QList<ZipcodeRow> ZipcodeBook::FindByDong(Dm& dm, const QString& text)
{
    QList<ZipcodeRow> rows;
    // An empty search text gives no rows and runs no query.
    if (text.isEmpty())
        return rows;
    // Num settles the order among rows with the same Dong.
    QSqlQuery q = dm.Run(u"SELECT %1 FROM \"Zipcode\" WHERE %2 ORDER BY Dong, Num"_s.arg(
                             kColumns, SqlDialect::Contains(u"Dong"_s, u"?"_s)),
                         {text});
    while (q.next())
        rows.append(ReadRow(q));
    return rows;
}

ZipcodeRow ZipcodeBook::Load(Dm& dm, qint64 num)
{
    QSqlQuery q = dm.Run(u"SELECT %1 FROM \"Zipcode\" WHERE Num = ?"_s.arg(kColumns), {num});
    // An unknown number gives a default-built row, not an error.
    return q.next() ? ReadRow(q) : ZipcodeRow{};
}

qint64 ZipcodeBook::Insert(Dm& dm, const ZipcodeRow& row)
{
    Dm::Transaction tx(dm);
    const qint64 num = dm.Run(
                             u"INSERT INTO \"Zipcode\" (Zipcode, Sido, Gugun, Dong, Ri, Bunji, iland, abulk) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                             Values(row))
                           .lastInsertId()
                           .toLongLong();
    dm.NotifyTableChanged(u"Zipcode"_s);
    tx.Commit();
    return num;
}

void ZipcodeBook::Update(Dm& dm, const ZipcodeRow& row)
{
    QVariantList values = Values(row);
    // The ninth value fills the placeholder of the WHERE clause, so it must come last.
    values << row.num;
    Dm::Transaction tx(dm);
    dm.Run(
        u"UPDATE \"Zipcode\" SET Zipcode = ?, Sido = ?, Gugun = ?, Dong = ?, Ri = ?, Bunji = ?, iland = ?, "
        "abulk = ? WHERE Num = ?"_s,
        values);
    dm.NotifyTableChanged(u"Zipcode"_s);
    tx.Commit();
}

void ZipcodeBook::Remove(Dm& dm, qint64 num)
{
    Dm::Transaction tx(dm);
    dm.Run(u"DELETE FROM \"Zipcode\" WHERE Num = ?"_s, {num});
    dm.NotifyTableChanged(u"Zipcode"_s);
    tx.Commit();
}

// Finds the row to jump to for a typed name: the first one at or after the text, ignoring case.
// Among A, C and E, the text B gives C.
qint64 ZipcodeBook::NearestDong(Dm& dm, const QString& text)
{
    QVariant v = dm.Scalar(u"SELECT Num FROM \"Zipcode\" WHERE Dong >= %1 ORDER BY %2, Num %3"_s.arg(
                               SqlDialect::NoCase(u"?"_s), SqlDialect::OrderNoCase(u"Dong"_s), SqlDialect::LimitOne()),
                           {text});
    // Nothing lies at or after the text, so a second query without it picks a row from the name
    // order, the highest Num first among equal names. Only an empty table leads to 0.
    if (!v.isValid())
        v = dm.Scalar(u"SELECT Num FROM \"Zipcode\" ORDER BY %1, Num DESC %2"_s.arg(
            SqlDialect::OrderNoCase(u"Dong"_s, true), SqlDialect::LimitOne()));
    return v.isValid() ? v.toLongLong() : 0;
}

// Walks the line once, tracking whether it is inside quotes. The line a,"b,""c""",d gives the
// three fields a, then b,"c", then d. Returns false when a quote is still open at the end; an
// empty line gives one empty field.
bool ZipcodeBook::SplitCsvLine(const QString& line, QStringList* fields)
{
    fields->clear();
    QString current;
    bool quoted = false;
    // A quote opens a quoted field just at the field's start; further in, as in 5"x, it is kept as
    // an ordinary character.
    bool fieldStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    current += u'"';
                    // Skips the second quote of a doubled pair, which would otherwise close the
                    // field.
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == u',') {
            *fields << current;
            current.clear();
            fieldStart = true;
        } else {
            current += c;
            fieldStart = false;
        }
    }
    *fields << current;
    return !quoted;
}

int ZipcodeBook::LoadCsv(Dm& dm, const QString& path)
{
    QStringList lines = ReadLines(path);
    const TableDef& table = Schema::Require(u"Zipcode"_s);
    // The values are later bound by index, so this order must match the column list of the INSERT
    // below.
    const QStringList wanted{u"Zipcode"_s, u"Sido"_s,  u"Gugun"_s, u"Dong"_s,
                             u"Ri"_s,      u"Bunji"_s, u"iland"_s, u"abulk"_s};

    QStringList header;
    if (lines.isEmpty() || !SplitCsvLine(lines.first().remove(u'\r'), &header))
        throw AppError(u"우편번호 파일의 1번째 줄(머리글)이 잘못되었습니다."_s);
    // Columns are matched by name, so the file may order them freely and carry extra ones. With a
    // header of Num,Zipcode,Sido the first two entries are 1 and 2. If a name occurs twice, the
    // later column counts.
    QList<int> columnOf;  // position in a line of each wanted column
    for (const QString& w : wanted) {
        int found = -1;
        for (int i = 0; i < header.size(); ++i)
            if (header.at(i).trimmed().compare(w, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            throw AppError(u"우편번호 파일의 1번째 줄(머리글)에 %1 열이 없습니다."_s.arg(w));
        columnOf << found;
    }

    // Everything is gathered here before the transaction starts, so a bad line stops the load
    // while the old rows are still in place.
    QList<QStringList> records;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines.at(n);
        line.remove(u'\r');
        // Blank lines are skipped, among them the empty piece after a final line break.
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields;
        // The count must equal the header's, which also keeps every index in columnOf inside the
        // line.
        if (!SplitCsvLine(line, &fields) || fields.size() != header.size())
            throw AppError(u"우편번호 파일의 %1번째 줄이 잘못되었습니다: 열의 수가 머리글과 다릅니다."_s.arg(n + 1));
        QStringList values;
        for (int i = 0; i < wanted.size(); ++i) {
            const QString v = fields.at(columnOf.at(i)).trimmed();
            const FieldDef* f = table.Field(wanted.at(i));
            if (v.size() > f->size)
                throw AppError(u"우편번호 파일의 %1번째 줄이 잘못되었습니다: %2 값이 %3자를 넘습니다."_s.arg(n + 1)
                                   .arg(wanted.at(i))
                                   .arg(f->size));
            values << v;
        }
        records << values;
    }
    // A file with only its header is a wrong file, not an empty book.
    if (records.isEmpty())
        throw AppError(u"우편번호 파일에 우편번호가 한 건도 없습니다: %1"_s.arg(QDir::toNativeSeparators(path)));

    // The delete and all inserts share one transaction, so the old book goes only together with
    // the arrival of the new one.
    Dm::Transaction tx(dm);
    dm.Run(u"DELETE FROM \"Zipcode\""_s);
    // Prepared once and run again for each record with new values bound.
    QSqlQuery insert(dm.Db());
    insert.prepare(
        u"INSERT INTO \"Zipcode\" (Zipcode, Sido, Gugun, Dong, Ri, Bunji, iland, abulk) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (const QStringList& values : records) {
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values.at(i));
        if (!insert.exec())
            throw AppError(u"우편번호를 저장할 수 없습니다."_s);
    }
    // One notice covers the whole load, not one per row.
    dm.NotifyTableChanged(u"Zipcode"_s);
    tx.Commit();
    return int(records.size());
}

}  // namespace velmira
