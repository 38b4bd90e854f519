/*
 * Exercises customer deletion, photo storage and customer-number changes against a working
 * database and picture folder in a temporary home. A shared fixture seeds two customers with
 * visits, sales, packages and stock, and the tests that need data build their own copy of it, so
 * no test sees another's changes. Each of those runs an operation, then reads totals, row counts
 * and files back to see both what moved and what had to stay. The failure cases plant a trigger
 * that aborts partway, to prove that the steps before it are undone.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/customers/CustomerDeletes.h"
#include "core/customers/CustomerNumberChange.h"
#include "core/customers/CustomerPhoto.h"
#include "core/customers/CustomerStore.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlRecord>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// One customer with a little of everything.
struct Shop {
    // Must stay declared above db: members are built in this order, so the folder exists before
    // the constructor opens a database in it, and they are destroyed in reverse, so the database
    // goes first.
    TempHome home;
    OpenedDatabase db;
    qint64 customer = 0;
    Dm& dm() { return *db.dm; }

    Shop() : db(home.Open())
    {
        // Qualified because this struct has a method called Customer, which hides the type of that
        // name inside it.
        velmira::Customer first;
        first.gono = u"00012"_s;
        first.name = u"김하나"_s;
        first.outpay = Won(500000);
        first.bonusJanPay = Points(30000);
        first.miPay = Won(80000);
        first.incount = 5;
        first.lastDate = u"2026-12-01"_s;
        customer = CustomerStore::Insert(dm(), first);
        velmira::Customer second;
        second.gono = u"00013"_s;
        second.name = u"이두리"_s;
        CustomerStore::Insert(dm(), second);
        // Visit 1 carries amounts to subtract. Visit 2 has only zeros and code '12', which matches
        // the packages with code 12 below, so deleting it can change sessions but no totals.
        dm().Run(
            u"INSERT INTO \"Clinic\" (No, Gono, Gjong, Code, ClinicName, OutPay, MiPay, BonusPoint) VALUES "
            "(1, '00012', '후불', '3', '염색', 70000, 20000, 5000), (2, '00012', '선불', '12', '클리닉 10회권', 0, 0, "
            "0), "
            "(3, '00013', '후불', '1', '커트', 15000, 0, 1500)"_s);
        dm().Run(
            u"INSERT INTO \"Sales\" (No, Gono, Gjong, Code, SangpumName, OutPay, MiPay, BonusPoint) VALUES "
            "(1, '00012', '판매', 4, '헤어 왁스', 18000, 0, 1800), (2, '00012', '입금', 0, '', 0, -30000, 0)"_s);
        // Packages 1 and 2 share code 12, package 3 has another code, and package 4 has code 12
        // but belongs to 00013. Together they show exactly which rows a returned session reaches.
        dm().Run(
            u"INSERT INTO \"Registry\" (No, Gono, Code, ClinicName, OutCnt, JanCnt, OutPay, MiPay) VALUES "
            "(1, '00012', 12, '클리닉 10회권', 10, 4, 350000, 50000), (2, '00012', 12, '클리닉 10회권', 10, 9, 350000, "
            "0), "
            "(3, '00012', 13, '페이셜 5회권', 5, 2, 300000, 0), (4, '00013', 12, '클리닉 10회권', 10, 1, 350000, 0)"_s);
        // SQLite triggers fire once for each affected row, so the failure tests need this row for
        // their UsedRegistry triggers to go off.
        dm().Run(u"INSERT INTO \"UsedRegistry\" (Gono, Code) VALUES ('00012', 12)"_s);
        dm().Run(u"INSERT INTO \"Sangpum\" (Code, Name, Jaego) VALUES (4, '헤어 왁스', 7)"_s);
        dm().Run(u"INSERT INTO \"Yeyak\" (Name) VALUES ('김하나')"_s);
    }

    // Reads one stored field by its column name through the binding, loading the customer afresh
    // on each call. The customer must still exist, as the load result is dereferenced unchecked.
    double Customer(const QString& field)
    {
        return velmira::Customer::Binding().Get(*CustomerStore::Load(dm(), customer), field).toDouble();
    }
    int Count(const QString& table, const QString& gono)
    {
        // A table name cannot be a bound value, so it is put into the text. Only the number is
        // bound.
        return dm().Scalar(u"SELECT count(*) FROM \"%1\" WHERE Gono = ?"_s.arg(table), {gono}).toInt();
    }
    QList<int> JanCnt()
    {
        // Ordered by No, so without deletions the positions stand for packages 1 to 4. A deleted
        // package shortens the list instead of leaving a gap.
        QList<int> out;
        QSqlQuery q = dm().Run(u"SELECT JanCnt FROM \"Registry\" ORDER BY No"_s);
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

}  // namespace

TEST(CustomerDeletes, CustomerWithAllTheirRows)
{
    Shop s;
    CustomerDeletes::DeleteCustomer(s.dm(), s.customer, HomeFolders::ImagesDir());
    for (const QString& t : {u"Clinic"_s, u"Sales"_s, u"Registry"_s, u"UsedRegistry"_s})
        EXPECT_EQ(s.Count(t, u"00012"_s), 0) << t.toStdString();
    EXPECT_EQ(CustomerStore::Count(s.dm()), 1);
    EXPECT_EQ(s.Count(u"Clinic"_s, u"00013"_s), 1);  // the other customer keeps theirs
    // The seeded Yeyak row bears the deleted customer's name and still has to survive.
    EXPECT_EQ(s.dm().Scalar(u"SELECT count(*) FROM \"Yeyak\""_s).toInt(), 1);
}

TEST(CustomerDeletes, PackageLowersSalesAndOutstanding)
{
    Shop s;
    CustomerDeletes::DeletePackage(s.dm(), s.customer, 1);
    // 500000 - 350000 from package 1. The outstanding amount falls likewise, 80000 - 50000 =
    // 30000, while the bonus points stay as they were.
    EXPECT_EQ(s.Customer(u"Outpay"_s), 150000);
    EXPECT_EQ(s.Customer(u"MiPay"_s), 30000);
    EXPECT_EQ(s.Customer(u"BonusJanPay"_s), 30000);
    // Package 1, with 4 sessions left, is gone. Package 2 has the same code and must keep its 9.
    EXPECT_EQ(s.JanCnt(), (QList<int>{9, 2, 1}));
}

TEST(CustomerDeletes, VisitLowersTotals)
{
    Shop s;
    CustomerDeletes::DeleteVisit(s.dm(), s.customer, 1);
    // Visit 1 takes its own amounts back out: 500000 - 70000, then points 30000 - 5000 and
    // outstanding 80000 - 20000.
    EXPECT_EQ(s.Customer(u"Outpay"_s), 430000);
    EXPECT_EQ(s.Customer(u"BonusJanPay"_s), 25000);
    EXPECT_EQ(s.Customer(u"MiPay"_s), 60000);
    EXPECT_EQ(s.Customer(u"Incount"_s), 5);  // visits and last date are not touched
    // Visit 1 did not use a package, so no session is given back.
    EXPECT_EQ(s.JanCnt(), (QList<int>{4, 9, 2, 1}));
    EXPECT_EQ(s.Count(u"Clinic"_s, u"00012"_s), 1);
}

TEST(CustomerDeletes, PackageUseGivesASessionBackToEveryPackageOfThatTreatment)
{
    Shop s;
    CustomerDeletes::DeleteVisit(s.dm(), s.customer, 2);
    // Both of this customer's code-12 packages get one back; code 13 and the
    // other customer's package stay.
    EXPECT_EQ(s.JanCnt(), (QList<int>{5, 10, 2, 1}));
    // The visit that used a package has an OutPay of 0, so total sales do not move.
    EXPECT_EQ(s.Customer(u"Outpay"_s), 500000);
}

TEST(CustomerDeletes, SaleReturnsStockAndLowersTotals)
{
    Shop s;
    CustomerDeletes::DeleteSale(s.dm(), s.customer, 1);
    // The one item sold goes back on the shelf, 7 + 1 = 8.
    EXPECT_EQ(s.dm().Scalar(u"SELECT Jaego FROM \"Sangpum\" WHERE Code = 4"_s).toDouble(), 8);
    // 500000 - 18000. The points earned on the sale go too, 30000 - 1800 = 28200.
    EXPECT_EQ(s.Customer(u"Outpay"_s), 482000);
    EXPECT_EQ(s.Customer(u"BonusJanPay"_s), 28200);
    // A payment line carries a negative outstanding amount: deleting it owes again.
    CustomerDeletes::DeleteSale(s.dm(), s.customer, 2);
    // 80000 - (-30000) = 110000.
    EXPECT_EQ(s.Customer(u"MiPay"_s), 110000);
    // Still 8 from the first deletion, because a payment line has no product to return.
    EXPECT_EQ(s.dm().Scalar(u"SELECT Jaego FROM \"Sangpum\" WHERE Code = 4"_s).toDouble(), 8);
}

TEST(CustomerDeletes, FailureMidwayLeavesEverything)
{
    Shop s;
    // Makes the deletion fail at UsedRegistry. The message is arbitrary; what matters is that
    // ABORT surfaces as an AppError.
    s.dm().Run(u"CREATE TRIGGER stop BEFORE DELETE ON \"UsedRegistry\" BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    EXPECT_THROW(CustomerDeletes::DeleteCustomer(s.dm(), s.customer, HomeFolders::ImagesDir()), AppError);
    // These counts equal the seeded ones, so any rows deleted before the abort were rolled back
    // with it.
    EXPECT_EQ(s.Count(u"Clinic"_s, u"00012"_s), 2);
    EXPECT_EQ(s.Count(u"Sales"_s, u"00012"_s), 2);
    EXPECT_EQ(s.Count(u"Registry"_s, u"00012"_s), 3);
    EXPECT_EQ(CustomerStore::Count(s.dm()), 2);
}

namespace {
QString MakePicture(const QString& path, const char* format)
{
    // A tiny plain image is enough, since the tests compare file contents and formats and never
    // look at the picture.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path, format));
    return path;
}
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    // An unreadable file gives empty bytes, so a match with a real picture also proves that the
    // file exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(CustomerPhoto, JpegKeptBmpConvertedOthersRefused)
{
    Shop s;
    // File names are appended to this path directly, so the tests rely on its ending in a
    // separator.
    const QString images = HomeFolders::ImagesDir();
    const QString jpeg = MakePicture(s.home.File(u"in.jpg"_s), "JPEG");
    CustomerPhoto::Store(s.dm(), s.customer, images, jpeg);
    // Byte equality shows that a JPEG is copied as it is. Encoding it again could change its
    // bytes.
    EXPECT_EQ(Bytes(images + u"00012.jpg"_s), Bytes(jpeg));
    EXPECT_EQ(CustomerStore::Load(s.dm(), s.customer)->imgpath, u"00012.jpg"_s);

    const QString bmp = MakePicture(s.home.File(u"in.bmp"_s), "BMP");
    CustomerPhoto::Store(s.dm(), s.customer, images, bmp);
    EXPECT_EQ(QImage(images + u"00012.jpg"_s).format() != QImage::Format_Invalid, true);
    // A JPEG file starts with these two bytes, so the BMP was really converted and not just given
    // a .jpg name.
    EXPECT_TRUE(Bytes(images + u"00012.jpg"_s).startsWith("\xFF\xD8"));

    const QByteArray before = Bytes(images + u"00012.jpg"_s);
    const QString png = MakePicture(s.home.File(u"in.png"_s), "PNG");
    try {
        CustomerPhoto::Store(s.dm(), s.customer, images, png);
        // Reached only if the PNG was accepted without an exception.
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), u"파일을 형식이 BMP 또는 JPG 형식만 지원됩니다."_s);
    }
    const QString broken = s.home.File(u"broken.jpg"_s);
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Starts like a JPEG but cannot be decoded, so checking the extension or the first bytes
        // alone would let it through.
        f.write("\xFF\xD8\xFF\xE0 not really a picture");
    }
    EXPECT_THROW(CustomerPhoto::Store(s.dm(), s.customer, images, broken), AppError);
    EXPECT_THROW(CustomerPhoto::Store(s.dm(), s.customer, images, s.home.File(u"missing.jpg"_s)), AppError);
    // After a wrong format, a broken file and a missing one, the picture stored earlier must be
    // unchanged.
    EXPECT_EQ(Bytes(images + u"00012.jpg"_s), before);

    CustomerPhoto::Remove(s.dm(), s.customer, images);
    EXPECT_FALSE(QFile::exists(images + u"00012.jpg"_s));
    EXPECT_EQ(CustomerStore::Load(s.dm(), s.customer)->imgpath, QString());
}

TEST(CustomerPhoto, StoredNamesThatLeaveTheFolderAreIgnored)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(u"Images"_s));
    // The file outside Images really exists, so the empty results below come from the name being
    // refused and not from a missing file.
    QFile(dir.filePath(u"secret.txt"_s)).open(QIODevice::WriteOnly);
    QFile(dir.filePath(u"Images/00001.jpg"_s)).open(QIODevice::WriteOnly);
    const QString images = dir.filePath(u"Images"_s);
    EXPECT_EQ(CustomerPhoto::PhotoFile(images, u"00001.jpg"_s), dir.filePath(u"Images/00001.jpg"_s));
    // Covers a parent step with either slash, an absolute path, the parent folder itself and an
    // empty name.
    for (const QString& bad : {u"../secret.txt"_s, dir.filePath(u"secret.txt"_s), u"..\\secret.txt"_s, u".."_s, u""_s})
        EXPECT_EQ(CustomerPhoto::PhotoFile(images, bad), QString()) << bad.toStdString();
}

TEST(CustomerNumberChange, CarriesEveryTableAndThePhoto)
{
    Shop s;
    const QString images = HomeFolders::ImagesDir();
    CustomerPhoto::Store(s.dm(), s.customer, images, MakePicture(s.home.File(u"p.jpg"_s), "JPEG"));
    EXPECT_EQ(CustomerNumberChange::Change(s.dm(), s.customer, u"00099"_s, images),
              CustomerNumberChange::Outcome::Changed);
    for (const QString& t : {u"Clinic"_s, u"Sales"_s, u"Registry"_s, u"UsedRegistry"_s}) {
        EXPECT_EQ(s.Count(t, u"00012"_s), 0) << t.toStdString();
        // Only asks for more than zero, because the seeded counts differ by table: two visits, two
        // sales, three packages and one used package.
        EXPECT_GT(s.Count(t, u"00099"_s), 0) << t.toStdString();
    }
    const velmira::Customer c = *CustomerStore::Load(s.dm(), s.customer);
    EXPECT_EQ(c.gono, u"00099"_s);
    EXPECT_EQ(c.imgpath, u"00099.jpg"_s);
    EXPECT_TRUE(QFile::exists(images + u"00099.jpg"_s));
    EXPECT_FALSE(QFile::exists(images + u"00012.jpg"_s));
    EXPECT_EQ(s.Count(u"Clinic"_s, u"00013"_s), 1);
}

TEST(CustomerNumberChange, NumberInUseChangesNothing)
{
    Shop s;
    EXPECT_EQ(CustomerNumberChange::Change(s.dm(), s.customer, u"00013"_s, HomeFolders::ImagesDir()),
              CustomerNumberChange::Outcome::NumberInUse);
    // The refusal must come before any row is renumbered, or the two customers' histories would be
    // mixed for good.
    EXPECT_EQ(s.Count(u"Clinic"_s, u"00012"_s), 2);
    EXPECT_EQ(CustomerStore::Load(s.dm(), s.customer)->gono, u"00012"_s);
}

TEST(CustomerNumberChange, FailureMidwayLeavesEverythingUntouched)
{
    Shop s;
    const QString images = HomeFolders::ImagesDir();
    CustomerPhoto::Store(s.dm(), s.customer, images, MakePicture(s.home.File(u"p.jpg"_s), "JPEG"));
    // Stops the renumbering at UsedRegistry, when other tables may already carry the new number.
    s.dm().Run(u"CREATE TRIGGER stop BEFORE UPDATE ON \"UsedRegistry\" BEGIN SELECT RAISE(ABORT, 'locked'); END"_s);
    EXPECT_THROW(CustomerNumberChange::Change(s.dm(), s.customer, u"00099"_s, images), AppError);
    EXPECT_EQ(s.Count(u"Clinic"_s, u"00012"_s), 2);
    EXPECT_EQ(s.Count(u"Registry"_s, u"00012"_s), 3);
    EXPECT_EQ(CustomerStore::Load(s.dm(), s.customer)->gono, u"00012"_s);
    // Files are not covered by a database rollback, so the photo's name is checked separately from
    // the rows.
    EXPECT_TRUE(QFile::exists(images + u"00012.jpg"_s));
    EXPECT_FALSE(QFile::exists(images + u"00099.jpg"_s));
}
