/*
 * Checks customer search on real databases, each opened in a temporary home. Customers are written
 * straight into the Gomast table, found through CustomerSearch as a list of No values, and read
 * back as rows by ReadRows. Name searches are compared with a plain LIKE query on the same table,
 * so the index must give the same rows in the same order after inserts, renames and deletes. Fixed
 * answers stand beside that comparison. Other tests cover paging, rebuilding the index when a home
 * is reopened, telephone searches and lookup by customer number.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerSearch.h"
#include "core/customers/CustomerStore.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Returns the id of the new row, which the tests use as its No. The name is a QVariant so that a
// NULL name can be stored as well as an empty one.
qint64 AddCustomer(Dm& dm, const QString& gono, const QVariant& name, const QString& tel1 = QString(),
                   const QString& handphone = QString())
{
    return dm
        .Run(u"INSERT INTO \"Gomast\" (Gono, Name, Tel1, Handphone) VALUES (?, ?, ?, ?)"_s,
             {gono, name, tel1, handphone})
        .lastInsertId()
        .toLongLong();
}

QList<qint64> Found(Dm& dm, CustomerSearch::Kind kind, const QString& text)
{
    return CustomerSearch::Find(dm, kind, text);
}

QStringList FoundGonos(Dm& dm, CustomerSearch::Kind kind, const QString& text)
{
    // Asks for as many rows as were found, so nothing is paged away and the order of the numbers
    // shows the order Find gave.
    const QList<qint64> nos = CustomerSearch::Find(dm, kind, text);
    QStringList gonos;
    for (const CustomerSearch::Row& r : CustomerSearch::ReadRows(dm, nos, 0, nos.size()))
        gonos << r.gono;
    return gonos;
}

// The plain search every name search must agree with: read every name and
// keep those containing the text, LIKE ignoring ASCII letter case.
QList<qint64> PlainNameSearch(Dm& dm, const QString& typed)
{
    // Cleaned by the search's own CleanText, so a comparison tests matching and order, not
    // trimming. Without the early return for empty text the pattern would be "%%" and match every
    // name that is not NULL.
    const QString text = CustomerSearch::CleanText(typed);
    QList<qint64> nos;
    if (text.isEmpty())
        return nos;
    // The backslash must be escaped first. "a_b" becomes "a\_b"; were the backslash done last, it
    // would become "a\\_b", a literal backslash followed by a wildcard.
    QString escaped = text;
    escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
    // No comes last in the order so that rows with the same name and number still have one fixed
    // place; the lists are compared element by element.
    QSqlQuery q = dm.Run(
        u"SELECT No FROM \"Gomast\" WHERE Name LIKE ? ESCAPE '\\' "
        "ORDER BY Name COLLATE NOCASE, Gono COLLATE NOCASE, No"_s,
        {u"%"_s + escaped + u"%"_s});
    while (q.next())
        nos << q.value(0).toLongLong();
    return nos;
}

const QString kLongName = QString(70, u'가') + u"민수"_s;  // past the pieces kept per name

// Positions matter: the entry at index i gets the number i + 1, and the tests pick customers by
// index. Index 22 is 서연 with number 00023. An entry put in the middle would shift the expected
// numbers and the rows that are changed later.
const QVariant kNames[] = {
    u"김민수"_s,      u"민수"_s,     u"이민수진"_s, u"김"_s,        u"수"_s,       u""_s,     QVariant(), u"김 민수"_s,
    u"John Smith"_s,  u"JOHN"_s,     u"john doe"_s, u"Mary-Jane"_s, u"박%_"_s,     u"100%"_s, u"a_b"_s,   u"A\"B\"C"_s,
    u"back\\slash"_s, u"ÄBC"_s,      u"äbc"_s,      u"가𝄞나"_s,     u"민수민수"_s, kLongName, u"서연"_s,  u"김서연"_s,
    u"서 연"_s,       u"Seo Yeon"_s, u"ab"_s,       u"AB"_s,        u"b"_s,        u"민"_s,
};

// Lengths run from one character to six, because short searches take another way through the
// index. 𝄞 is one character but two UTF-16 units, so it shows up a length counted in the wrong
// unit. "가민" occurs only where the long name passes from its filler to 민수.
const QString kSearches[] = {
    u"민수"_s,   u"김"_s,    u"수"_s,   u"김민수"_s, u"민수민수"_s, u"민수민수민수"_s, u"john"_s, u"JOHN S"_s,
    u"n S"_s,    u"hn"_s,    u"j"_s,    u"%"_s,      u"_"_s,        u"a_b"_s,          u"\""_s,   u"A\"B"_s,
    u"\"B\""_s,  u"\\"_s,    u"'김'"_s, u" 민"_s,    u"äbc"_s,      u"ÄB"_s,           u"Ä"_s,    u"𝄞"_s,
    u"가𝄞"_s,    u"가𝄞나"_s, u"x"_s,    u"서 연"_s,  u" 연"_s,      u"eo y"_s,         u"AB"_s,   u"b"_s,
    u"가가가"_s, u"가민"_s,  u"-"_s,    u"ry-J"_s,   u"서연"_s,     u"연"_s,
};

// Uses EXPECT, so one run reports every search that differs; the label tells at which stage of the
// test it happened.
void ExpectSameAsPlain(Dm& dm, const char* when)
{
    for (const QString& s : kSearches)
        EXPECT_EQ(Found(dm, CustomerSearch::Name, s), PlainNameSearch(dm, s)) << when << ": " << s.toStdString();
}

}  // namespace

// Runs the whole set of searches twice, once on freshly inserted names and once after renames,
// NULLs and deletes, so both the filling and the upkeep of the index are covered.
TEST(CustomerSearch, NameSearchReturnsExactlyThePlainSearchRowsInItsOrder)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    QList<qint64> nos;
    int serial = 0;
    for (const QVariant& name : kNames)
        nos << AddCustomer(dm, u"%1"_s.arg(++serial, 5, 10, QLatin1Char('0')), name);
    AddCustomer(dm, u"00000"_s, u"민수"_s);  // same name: the number orders them

    // The index must not merely agree with itself: these are the answers.
    EXPECT_EQ(FoundGonos(dm, CustomerSearch::Name, u"john"_s), (QStringList{u"00010"_s, u"00011"_s, u"00009"_s}));
    // The two names are equal when case is ignored, so the customer number decides. "a_b" and
    // "A\"B\"C" must not match, as other characters stand between the letters.
    EXPECT_EQ(FoundGonos(dm, CustomerSearch::Name, u"ab"_s), (QStringList{u"00027"_s, u"00028"_s}));
    EXPECT_EQ(FoundGonos(dm, CustomerSearch::Name, u"äbc"_s), QStringList{u"00019"_s});  // ASCII case only
    // These are 김민수, 민수, 이민수진, 김 민수, 민수민수, the long name and the extra 00000.
    EXPECT_EQ(FoundGonos(dm, CustomerSearch::Name, u"민수"_s).size(), 7);
    ExpectSameAsPlain(dm, "inserted");

    // The database keeps the index up to date through renames and deletes.
    dm.Run(u"UPDATE \"Gomast\" SET Name = ? WHERE No = ?"_s, {u"Johnny"_s, nos.at(0)});
    // Name to NULL must take the customer out of the index, and the next change, NULL to a name,
    // must put one in.
    dm.Run(u"UPDATE \"Gomast\" SET Name = NULL WHERE No = ?"_s, {nos.at(1)});
    dm.Run(u"UPDATE \"Gomast\" SET Name = ? WHERE No = ?"_s, {u"민수"_s, nos.at(6)});
    // The match sits behind 80 other letters, so a rename must also handle text beyond the pieces
    // kept.
    dm.Run(u"UPDATE \"Gomast\" SET Name = ? WHERE No = ?"_s, {QString(80, u'z') + u"민수"_s, nos.at(22)});  // 서연
    // Only the telephone number changes here; 이민수진 must still be found by name afterwards.
    dm.Run(u"UPDATE \"Gomast\" SET Tel1 = ? WHERE No = ?"_s, {u"02-123-4567"_s, nos.at(2)});
    dm.Run(u"DELETE FROM \"Gomast\" WHERE No IN (?, ?)"_s, {nos.at(8), nos.at(21)});  // John Smith, the long name
    // Only the renamed customer at index 0 held this text; "김 민수" has a space in it.
    EXPECT_TRUE(Found(dm, CustomerSearch::Name, u"김민수"_s).isEmpty());
    ExpectSameAsPlain(dm, "changed");
}

// Short searches read their order from the index, so it must follow every
// change of what orders them: the name, the number, a missing number.
TEST(CustomerSearch, ShortNameSearchOrderFollowsNameAndNumberChanges)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    // An invalid QVariant is bound as NULL, which is a different value from the empty number used
    // further down.
    const QVariant noNumber;
    // The numbers run against the order of insertion, so neither No nor insertion order can pass
    // for the right one. Expected at first: d and c (minsu, 00002 before 00004), e (begins with
    // 가), then b and a (민수, 00003 before 00005).
    const qint64 a = AddCustomer(dm, u"00005"_s, u"민수"_s);
    const qint64 b = AddCustomer(dm, u"00003"_s, u"민수"_s);
    const qint64 c = AddCustomer(dm, u"00004"_s, u"MINSU 민수"_s);
    const qint64 d = AddCustomer(dm, u"00002"_s, u"minsu 민수"_s);
    const qint64 e = AddCustomer(dm, u"00001"_s, QString(66, u'가') + u"민수"_s);  // only the empty piece holds it
    // One and two character searches only. "가민" is found at first just in e, at the seam after its
    // 66 filler characters.
    const auto expectSame = [&](const char* when) {
        for (const QString& s : {u"민수"_s, u"민"_s, u"수"_s, u"MI"_s, u"n"_s, u"가민"_s})
            EXPECT_EQ(Found(dm, CustomerSearch::Name, s), PlainNameSearch(dm, s)) << when << ": " << s.toStdString();
    };
    // Equal names ignoring letter case go by number; Latin letters before Hangul.
    EXPECT_EQ(Found(dm, CustomerSearch::Name, u"민수"_s), (QList<qint64>{d, c, e, b, a}));
    expectSame("inserted");

    struct Change {
        const char* what;
        const char* sql;
        QVariant value;
        qint64 no;
    } changes[] = {
        {"number changed", "UPDATE \"Gomast\" SET Gono = ? WHERE No = ?", u"00009"_s, b},
        {"number removed", "UPDATE \"Gomast\" SET Gono = ? WHERE No = ?", noNumber, a},
        {"empty number", "UPDATE \"Gomast\" SET Gono = ? WHERE No = ?", u""_s, b},
        {"case of the name changed", "UPDATE \"Gomast\" SET Name = ? WHERE No = ?", u"Minsu 민수"_s, c},
        {"name changed", "UPDATE \"Gomast\" SET Name = ? WHERE No = ?", u"가민수"_s, d},
        {"long name shortened", "UPDATE \"Gomast\" SET Name = ? WHERE No = ?", u"하민수"_s, e},
    };
    // The changes add up, each made on top of those before it. At the end c is "Minsu 민수", d
    // "가민수", a and b are both "민수" with a NULL and an empty number, and e is "하민수".
    for (const Change& ch : changes) {
        dm.Run(QString::fromUtf8(ch.sql), {ch.value, ch.no});
        expectSame(ch.what);
    }
    // A missing number before an empty one, as Gomast orders them.
    EXPECT_EQ(Found(dm, CustomerSearch::Name, u"민수"_s), (QList<qint64>{c, d, a, b, e}));
    // The index holds no row of a deleted customer nor of an old name.
    dm.Run(u"DELETE FROM \"Gomast\" WHERE No = ?"_s, {a});
    EXPECT_EQ(dm.Scalar(u"SELECT count(*) FROM \"GomastNamePiece\" WHERE No = ?"_s, {a}).toInt(), 0);
    // The name of e had 68 characters and needed a row under the empty piece; the three characters
    // it has now do not.
    EXPECT_EQ(dm.Scalar(u"SELECT count(*) FROM \"GomastNamePiece\" WHERE No = ? AND Piece = ''"_s, {e}).toInt(), 0);
    expectSame("deleted");
}

// ReadRows must follow the list it is given, not the table. The list is built newest first, so it
// reads 00005 down to 00001, against the order of insertion.
TEST(CustomerSearch, ReadRowsReadsAPageInTheGivenOrder)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    QList<qint64> nos;
    for (int i = 1; i <= 5; ++i)
        nos.prepend(AddCustomer(dm, u"0000%1"_s.arg(i), u"고객%1"_s.arg(i), u"02-000-000%1"_s.arg(i)));
    dm.Run(u"DELETE FROM \"Gomast\" WHERE No = ?"_s, {nos.at(3)});  // 00002

    // The start and count are positions in the list of No values, not in the rows that still
    // exist.
    const auto gonos = [&](qsizetype from, qsizetype count) {
        QStringList out;
        for (const CustomerSearch::Row& r : CustomerSearch::ReadRows(dm, nos, from, count))
            out << r.gono;
        return out;
    };
    EXPECT_EQ(gonos(0, 2), (QStringList{u"00005"_s, u"00004"_s}));
    // Positions 2 to 4 hold 00003, 00002 and 00001. A count past the end is cut off, and the
    // deleted customer leaves no blank row behind.
    EXPECT_EQ(gonos(2, 10), (QStringList{u"00003"_s, u"00001"_s}));  // the deleted one left out
    // A start at or past the end, or below zero, gives an empty page rather than an error.
    EXPECT_TRUE(gonos(5, 1).isEmpty());
    EXPECT_TRUE(gonos(-1, 3).isEmpty());
    const QList<CustomerSearch::Row> one = CustomerSearch::ReadRows(dm, nos, 4, 1);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.at(0).no, nos.at(4));
    EXPECT_EQ(one.at(0).name, u"고객1"_s);
    EXPECT_EQ(one.at(0).tel1, u"02-000-0001"_s);
}

// Each case damages the index in one session, writes customers while it is damaged, and opens the
// same home again. The searches then have to find what was written in between.
TEST(CustomerSearch, StartUpBuildsAMissingOrPartIndexAndKeepsAWholeOne)
{
    const QStringList allParts{u"TRIGGER GomastFindInsert"_s, u"TRIGGER GomastFindDelete"_s,
                               u"TRIGGER GomastFindUpdate"_s, u"TRIGGER GomastNamePieceUpdate"_s,
                               u"TABLE GomastFind"_s,         u"TABLE GomastNamePiece"_s,
                               u"TABLE GomastNamePieceSeq"_s};
    // Has every part under its present name, so a check by name alone would take it for whole. The
    // piece table lacks the Name and Gono columns that short searches sort by.
    QStringList olderLayout{
        u"CREATE VIRTUAL TABLE \"GomastFind\" USING fts5(Name, Tel1, Handphone, content='', tokenize='trigram')"_s,
        u"CREATE TABLE \"GomastNamePiece\" (Piece TEXT COLLATE NOCASE, No INTEGER, PRIMARY KEY (Piece, No)) "
        "WITHOUT ROWID"_s,
        u"CREATE TABLE \"GomastNamePieceSeq\" (n INTEGER PRIMARY KEY)"_s};
    for (const char* trigger : {"GomastFindInsert", "GomastFindDelete", "GomastFindUpdate", "GomastNamePieceUpdate"})
        olderLayout << u"CREATE TRIGGER \"%1\" AFTER INSERT ON \"Gomast\" BEGIN SELECT 1; END"_s.arg(
            QString::fromLatin1(trigger));
    struct Case {
        const char* what;
        QStringList dropped;
        QStringList made;  // after the drops
    } cases[] = {
        {"an index of an older layout (every part there, pieces without the sort key)", allParts, olderLayout},
        {"a home from before the index", allParts, {}},
        {"one trigger lost", {u"TRIGGER GomastNamePieceUpdate"_s}, {}},
    };
    for (const Case& c : cases) {
        TempHome home;
        // Set inside the block below, whose end closes the first session before the home is opened
        // again.
        qint64 renamed = 0;
        {
            OpenedDatabase db = home.Open();
            AddCustomer(*db.dm, u"00001"_s, u"김민수"_s, u"02-555-4501"_s);
            renamed = AddCustomer(*db.dm, u"00002"_s, u"박서연"_s);
            for (const QString& d : c.dropped)
                db.dm->Run(u"DROP %1"_s.arg(d));
            for (const QString& m : c.made)
                db.dm->Run(m);
            // Written while the index was incomplete.
            db.dm->Run(u"UPDATE \"Gomast\" SET Name = ? WHERE No = ?"_s, {u"최지우"_s, renamed});
            AddCustomer(*db.dm, u"00003"_s, u"이민수"_s, QString(), u"010-5579-4501"_s);
        }
        // This second opening is the step under test: it must notice the damage and fill the index
        // from Gomast.
        OpenedDatabase db = home.Open();
        Dm& dm = *db.dm;
        EXPECT_EQ(FoundGonos(dm, CustomerSearch::Name, u"민수"_s), (QStringList{u"00001"_s, u"00003"_s})) << c.what;
        EXPECT_EQ(FoundGonos(dm, CustomerSearch::Name, u"지우"_s), QStringList{u"00002"_s}) << c.what;
        // The old name must be gone too; rows kept from before the damage would still find it.
        EXPECT_TRUE(Found(dm, CustomerSearch::Name, u"서연"_s).isEmpty()) << c.what;
        // 4501 also ends the home number of 00001, so this shows that the rebuilt index keeps the
        // two telephone columns apart.
        EXPECT_EQ(FoundGonos(dm, CustomerSearch::MobilePhone, u"4501"_s), QStringList{u"00003"_s}) << c.what;
        ExpectSameAsPlain(dm, c.what);
    }

    // A whole index is left as it is at start-up (refilling a large shop
    // would take seconds on every start).
    TempHome home;
    {
        OpenedDatabase db = home.Open();
        // A marker with a No that no customer has. A refill from Gomast could not produce it, so
        // finding it after the next start shows that the table was left alone.
        db.dm->Run(u"INSERT INTO \"GomastNamePiece\" (Piece, Name, Gono, No) VALUES ('표시', '표시', '0', -1)"_s);
    }
    OpenedDatabase db = home.Open();
    EXPECT_EQ(db.dm->Scalar(u"SELECT count(*) FROM \"GomastNamePiece\" WHERE No = -1"_s).toInt(), 1);
}

TEST(CustomerSearch, TelephoneSearchComparesWithoutSeparators)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    AddCustomer(dm, u"00001"_s, u"가"_s, u"02-555-4501"_s, u"010-5579-4501"_s);
    AddCustomer(dm, u"00002"_s, u"나"_s, u"02 777 1234"_s, u"010.2222.4501"_s);
    AddCustomer(dm, u"00003"_s, u"다"_s, u"(031)555-0000"_s, u"01055794502"_s);
    AddCustomer(dm, u"00004"_s, u"라"_s, QString(), QString());
    AddCustomer(dm, u"00005"_s, u"마"_s, u"내선 45"_s, u"010-1234-5678"_s);

    // Separators are dropped on both sides, so "22224" matches 010.2222.4501 across the dot. Text
    // made only of separators finds no one. For "5" the order follows the number as stored:
    // "(031)555-0000" comes before "02-555-4501" because "(" sorts before "0".
    struct Case {
        CustomerSearch::Kind kind;
        QString text;
        QStringList gonos;
    } cases[] = {
        {CustomerSearch::MobilePhone, u"55794501"_s, {u"00001"_s}},
        {CustomerSearch::MobilePhone, u"4501"_s, {u"00001"_s, u"00002"_s}},
        {CustomerSearch::MobilePhone, u"5579-4501"_s, {u"00001"_s}},
        {CustomerSearch::MobilePhone, u"010 5579 450"_s, {u"00001"_s, u"00003"_s}},
        {CustomerSearch::MobilePhone, u"0105579"_s, {u"00001"_s, u"00003"_s}},
        {CustomerSearch::MobilePhone, u"22224"_s, {u"00002"_s}},
        {CustomerSearch::MobilePhone, u"78"_s, {u"00005"_s}},  // short: read without the index
        {CustomerSearch::HomePhone, u"4501"_s, {u"00001"_s}},  // the home number only
        {CustomerSearch::HomePhone, u"0315550"_s, {u"00003"_s}},
        {CustomerSearch::HomePhone, u"7771234"_s, {u"00002"_s}},
        {CustomerSearch::HomePhone, u"선45"_s, {u"00005"_s}},
        {CustomerSearch::HomePhone, u"5"_s, {u"00003"_s, u"00001"_s, u"00005"_s}},  // in number order
        {CustomerSearch::HomePhone, u"- . -"_s, {}},
        {CustomerSearch::HomePhone, u"9999"_s, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoundGonos(dm, c.kind, c.text), c.gonos) << c.text.toStdString();

    // A changed number is found by its new digits only.
    dm.Run(u"UPDATE \"Gomast\" SET Handphone = ? WHERE Gono = '00001'"_s, {u"010-8888-7777"_s});
    EXPECT_EQ(FoundGonos(dm, CustomerSearch::MobilePhone, u"4501"_s), QStringList{u"00002"_s});
    EXPECT_EQ(FoundGonos(dm, CustomerSearch::MobilePhone, u"88887777"_s), QStringList{u"00001"_s});
}

// The typed number is tried padded to five digits and also as it stands, and the padded one wins
// if both exist. It is not compared by value: "012" does not find a stored "12".
TEST(CustomerSearch, NumberFoundPaddedOrAsTyped)
{
    struct Case {
        QStringList stored;
        QString typed;
        QString found;  // empty: none
    } cases[] = {
        {{u"00012"_s}, u"12"_s, u"00012"_s},
        {{u"12"_s}, u"12"_s, u"12"_s},
        {{u"12"_s, u"00012"_s}, u"12"_s, u"00012"_s},
        {{u"00012"_s}, u" 0012 "_s, u"00012"_s},
        {{u"012"_s}, u"012"_s, u"012"_s},
        {{u"12"_s}, u"012"_s, QString()},
        {{u"00007"_s}, u"8"_s, QString()},
    };
    for (const Case& c : cases) {
        TempHome home;
        OpenedDatabase db = home.Open();
        for (const QString& g : c.stored)
            AddCustomer(*db.dm, g, u"고객"_s);
        const qint64 no = CustomerSearch::FindNumber(*db.dm, c.typed);
        // FindNumber returns 0 when there is no such customer. Otherwise the No is compared with
        // the one FindByGono gives for the exact stored number.
        EXPECT_EQ(no, c.found.isEmpty() ? 0 : CustomerStore::FindByGono(*db.dm, c.found)) << c.typed.toStdString();
    }
    TempHome home;
    OpenedDatabase db = home.Open();
    // Anything but digits is an error, not an empty result. Blanks around the number are accepted,
    // as " 0012 " above shows, but not a blank inside it.
    for (const QString& bad : {u"7a"_s, u"-3"_s, u"1 2"_s})
        EXPECT_THROW(CustomerSearch::FindNumber(*db.dm, bad), AppError) << bad.toStdString();
}
