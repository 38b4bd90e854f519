/*
 * Feeds small CSV files to ZipcodeBook::LoadCsv and looks the rows up again with FindByDong, so
 * parsing, storage and search are checked together. The cases cover column order, quoting, two
 * text encodings and rejected files, after which the rows loaded earlier must still be there. Each
 * test has its own TempHome, and Open() comes before any load because it supplies the database
 * handle. The last test loads through the admin program instead, then opens the same home to see
 * what that process stored.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/TextCodec.h"
#include "core/customers/ZipcodeBook.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
// Returns the full path, ready for LoadCsv. QFile's destructor closes the file on return, so the
// reader gets the whole content. WriteOnly truncates, so reusing a name leaves nothing of the
// previous text.
QString Write(const TempHome& home, const QString& name, const QByteArray& text)
{
    const QString path = home.File(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}
}  // namespace

TEST(ZipcodeBook, LoadsAnyColumnOrderAndFindsByTown)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    // The header puts the town first and mixes upper and lower case, so columns have to be found
    // by name. The second record quotes its last field: a comma inside stays text and each doubled
    // quote becomes one. The blank last line is no record, hence a count of 2. The literal is
    // split before the digit 1 because a hex escape would otherwise swallow it.
    const QString csv = Write(
        home, u"z.csv"_s,
        "\xEF\xBB\xBF"
        "DONG,zipcode,Sido,GUGUN,ri,Bunji,iland,abulk\r\n"
        "\xEC\x97\xAD\xEC\x82\xBC\xEB\x8F\x99,135080,\xEC\x84\x9C\xEC\x9A\xB8,\xEA\xB0\x95\xEB\x82\xA8\xEA\xB5\xAC,,,,"
        "\r\n"
        "\"\xEC\x97\xAD\xEC\x82\xBC"
        "1\xEB\x8F\x99\",135081,\xEC\x84\x9C\xEC\x9A\xB8,\xEA\xB0\x95\xEB\x82\xA8\xEA\xB5\xAC,,,,\"A, \"\"B\"\"\"\r\n"
        "\r\n");
    EXPECT_EQ(ZipcodeBook::LoadCsv(*db.dm, csv), 2);
    const QList<ZipcodeRow> rows = ZipcodeBook::FindByDong(*db.dm, u"역삼"_s);
    ASSERT_EQ(rows.size(), 2);
    // In town-name order: "역삼1동" sorts before "역삼동".
    EXPECT_EQ(rows.at(0).zipcode, u"135081"_s);
    EXPECT_EQ(rows.at(0).abulk, u"A, \"B\""_s);
    EXPECT_EQ(rows.at(1).zipcode, u"135080"_s);
    // The two trailing spaces belong to the expected text; the columns after the town are empty in
    // this row.
    EXPECT_EQ(rows.at(1).AddressLine1(), u"서울 강남구 역삼동  "_s);
    // A percent sign is a wildcard in SQL LIKE. Here it must match nothing, although two rows are
    // stored, and an empty search must not return the whole book.
    EXPECT_TRUE(ZipcodeBook::FindByDong(*db.dm, u"%"_s).isEmpty());
    EXPECT_TRUE(ZipcodeBook::FindByDong(*db.dm, u""_s).isEmpty());
}

TEST(ZipcodeBook, MalformedFileLoadsNothing)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    // This single good row is the baseline that each rejected file below must leave in place.
    ASSERT_EQ(ZipcodeBook::LoadCsv(
                  *db.dm, Write(home, u"ok.csv"_s, "Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n100021,a,b,c,,,,\n")),
              1);
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n135080,a,b,c,,,,\n135081,a,b\n", "3번째 줄"},
        {"Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n\"135080,a,b,c,,,,\n", "2번째 줄"},
        {"Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland\n135080,a,b,c,,,\n", "abulk"},
        {"Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n1350801,a,b,c,,,,\n", "2번째 줄"},
        // Bytes that are neither UTF-8 nor CP949, after a valid CP949 line.
        {"Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n135080,\xBC\xAD\xBF\xEF,b,c,,,,\n135081,\xFF,b,c,,,,\n",
         "3번째 줄"},
        {"Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n135080,a,b,c,,,,\n135081,a,b,\xC7\n", "3번째 줄"},
        // A file without a single row is not an empty book.
        {"Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n", "한 건도"},
        {"\xEF\xBB\xBFZipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\r\n\r\n", "한 건도"},
    };
    for (const Case& c : cases) {
        try {
            ZipcodeBook::LoadCsv(*db.dm, Write(home, u"bad.csv"_s, c.text));
            ADD_FAILURE() << c.text;
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        // Had the old rows been deleted before the bad line was met, 100021 would no longer come
        // back.
        EXPECT_EQ(db.dm->Scalar(u"SELECT Zipcode FROM \"Zipcode\""_s).toString(), u"100021"_s);
    }
}

TEST(ZipcodeBook, ACp949FileLoadsAsKorean)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    // Two unknown columns lead the header, so x and y must be skipped and the zipcode taken from
    // the third position.
    const QString csv = Write(home, u"cp949.csv"_s,
                              ToCp949(u"우편번호,시도,Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\r\n"
                                      "x,y,135080,서울,강남구,역삼동,,,,\"벨미라, 본점\"\r\n"_s));
    EXPECT_EQ(ZipcodeBook::LoadCsv(*db.dm, csv), 1);
    const QList<ZipcodeRow> rows = ZipcodeBook::FindByDong(*db.dm, u"역삼"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).AddressLine1(), u"서울 강남구 역삼동  "_s);
    EXPECT_EQ(rows.at(0).abulk, u"벨미라, 본점"_s);
}

TEST(ZipcodeBook, ShippedSampleLoadsThroughTheAdminTool)
{
    TempHome home;
    home.Open();  // only "init" makes a home; load-zipcodes needs one
    const ProcessResult r = RunProgram(QStringLiteral(VELMIRA_ADMIN_PATH),
                                       {u"--home"_s, home.Path(), u"load-zipcodes"_s,
                                        QStringLiteral(VELMIRA_SOURCE_DIR) + u"/data/zipcodes-sample.csv"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    OpenedDatabase db = home.Open();
    // A lower bound, so the sample may gain rows without changing this test.
    EXPECT_GE(db.dm->Scalar(u"SELECT count(*) FROM \"Zipcode\""_s).toInt(), 30);
    EXPECT_FALSE(ZipcodeBook::FindByDong(*db.dm, u"서교"_s).isEmpty());
}
