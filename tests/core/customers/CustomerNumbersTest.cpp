/*
 * Tests the rules around customer numbers: a number is trimmed, limited in length and never given
 * to a second customer, and a change of number takes the history and the photo along. The fixture
 * points the home and data folders of the environment into a temporary home before storing a
 * photo, so files put in the trash can be found again by their contents. From there each test
 * saves, renumbers, deletes or discards, then checks the database rows and the picture files,
 * including those that belong to somebody else.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/customers/CustomerDeletes.h"
#include "core/customers/CustomerNumberChange.h"
#include "core/customers/CustomerPhoto.h"
#include "core/customers/CustomerRegister.h"
#include "core/customers/CustomerStore.h"

#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <functional>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Two customers, 00012 with visits, a sale, a package and a photo, and
// 00099. The desktop's trash lives inside the temporary home, so a photo
// put out of the way stays there.
class Numbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment is shared by the whole test process, so the old values are kept for
        // TearDown to put back.
        m_oldHome = qgetenv("HOME");
        m_oldData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", home.Path().toUtf8());
        // On Linux the desktop trash lies under this folder, so it must be redirected before any
        // test discards a photo.
        qputenv("XDG_DATA_HOME", home.File(u"share"_s).toUtf8());
        db = home.Open();
        images = HomeFolders::ImagesDir();
        // The totals match the two visits below, 70000 + 30000 and 20000 + 0. Bonus points are
        // left at their default, which one test relies on to go below zero.
        first = CustomerStore::Insert(dm(), {.gono = u"00012"_s,
                                             .name = u"김하나"_s,
                                             .tel1 = u"02-111-1111"_s,
                                             .outpay = Won(100'000),
                                             .miPay = Won(20'000)});
        second = CustomerStore::Insert(dm(), {.gono = u"00099"_s, .name = u"이두리"_s});
        // Visit 3 belongs to 00099, as do sale 2 and package 2 below. Tests try to delete these
        // rows in the name of the first customer.
        dm().Run(
            u"INSERT INTO \"Clinic\" (No, Gono, Gjong, Code, OutPay, MiPay, BonusPoint) VALUES "
            "(1, '00012', '후불', '3', 70000, 20000, 700), (2, '00012', '후불', '3', 30000, 0, 300), "
            "(3, '00099', '후불', '1', 15000, 0, 150)"_s);
        dm().Run(
            u"INSERT INTO \"Sales\" (No, Gono, Gjong, OutPay) VALUES (1, '00012', '판매', 9000), "
            "(2, '00099', '판매', 8000)"_s);
        dm().Run(
            u"INSERT INTO \"Registry\" (No, Gono, Code, OutPay) VALUES (1, '00012', 12, 350000), "
            "(2, '00099', 12, 350000)"_s);
        // The original p.jpg stays in the home beside the stored copy, so a search by contents
        // finds both.
        photo = Picture(u"p.jpg"_s, Qt::red);
        CustomerPhoto::Store(dm(), first, images, photo);
    }
    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        // qgetenv gives a null array for a variable that was not set. Setting it to an empty text
        // instead would not restore that state.
        if (m_oldData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldData);
    }

    Dm& dm() { return *db.dm; }
    // Dereferences the result unchecked, so the customer must exist.
    Customer Load(qint64 no) { return *CustomerStore::Load(dm(), no); }
    int Count(const QString& table, const QString& gono)
    {
        return dm().Scalar(u"SELECT count(*) FROM \"%1\" WHERE Gono = ?"_s.arg(table), {gono}).toInt();
    }
    QString Picture(const QString& name, Qt::GlobalColor color)
    {
        // The colour sets the contents apart, so photos of different customers can be told from
        // each other by their bytes.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        const QString path = home.File(name);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        // Empty when the file cannot be opened, so equality with a real picture also shows that
        // the file is there.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Where files with these bytes are, anywhere in the home.
    QStringList FilesWith(const QByteArray& bytes)
    {
        // Searches by contents because a discarded file may be given another name or folder.
        // Hidden files are included, and the .trashinfo notes kept beside trashed files are left
        // out.
        QStringList out;
        QDirIterator it(home.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (Bytes(f) == bytes && !f.endsWith(u".trashinfo"_s))
                out << f;
        }
        return out;
    }

    // Declared before db so that it is destroyed after it, which keeps the folder in place while
    // the database is open.
    TempHome home;
    OpenedDatabase db;
    QString images;
    QString photo;
    qint64 first = 0;
    qint64 second = 0;

private:
    QByteArray m_oldHome;
    QByteArray m_oldData;
};

}  // namespace

TEST_F(Numbers, ANumberInUseIsNeverStoredTwice)
{
    qint64 saved = 0;
    // The version with spaces must count as taken too: comparing before trimming would let 00099
    // in twice.
    for (const QString& taken : {u"00099"_s, u" 00099 "_s, u"00012"_s}) {
        EXPECT_EQ(CustomerRegister::Register(dm(), {.gono = taken, .name = u"새고객"_s}, &saved),
                  CustomerRegister::Outcome::NumberInUse)
            << taken.toStdString();
    }
    // 17 characters are one too many; a later test shows that 16 still fit.
    EXPECT_THROW(CustomerRegister::Register(dm(), {.gono = QString(17, u'1')}, &saved), AppError);
    EXPECT_EQ(CustomerStore::Count(dm()), 2);
    // A refused registration must not hand out a key, so the caller's variable keeps its starting
    // value.
    EXPECT_EQ(saved, 0);

    ASSERT_EQ(CustomerRegister::Register(dm(), {.gono = u"00100 "_s, .name = u"새고객"_s}, &saved),
              CustomerRegister::Outcome::Saved);
    // The trailing space typed above is gone from the stored number.
    EXPECT_EQ(Load(saved).gono, u"00100"_s);

    // An edited customer saved under another customer's number: nothing changes.
    Customer edited = Load(first);
    edited.gono = u"00099"_s;
    edited.name = u"바뀐이름"_s;
    EXPECT_EQ(CustomerRegister::Save(dm(), first, edited, images), CustomerRegister::Outcome::NumberInUse);
    EXPECT_EQ(Load(first).gono, u"00012"_s);
    // The new name is refused along with the number: a save is applied whole or not at all.
    EXPECT_EQ(Load(first).name, u"김하나"_s);
    EXPECT_EQ(Count(u"Clinic"_s, u"00012"_s), 2);
    EXPECT_EQ(Count(u"Clinic"_s, u"00099"_s), 1);
}

TEST_F(Numbers, SavingUnderAFreeNumberCarriesTheHistoryAndThePhoto)
{
    Customer edited = Load(first);
    edited.gono = u"00077"_s;
    edited.tel1 = u"02-222-2222"_s;
    // The edited customer still carries the old photo name, and the save itself has to bring that
    // into line with the new number.
    ASSERT_EQ(CustomerRegister::Save(dm(), first, edited, images), CustomerRegister::Outcome::Saved);
    const Customer c = Load(first);
    EXPECT_EQ(c.gono, u"00077"_s);
    EXPECT_EQ(c.tel1, u"02-222-2222"_s);
    EXPECT_EQ(c.imgpath, u"00077.jpg"_s);
    EXPECT_EQ(Bytes(images + u"00077.jpg"_s), Bytes(photo));
    for (const QString& t : {u"Clinic"_s, u"Sales"_s, u"Registry"_s}) {
        EXPECT_EQ(Count(t, u"00012"_s), 0) << t.toStdString();
        // The comparison adds 1 for Clinic, so two visits are expected there and a single row in
        // the other tables.
        EXPECT_EQ(Count(t, u"00077"_s), 1 + (t == u"Clinic"_s)) << t.toStdString();
    }
    EXPECT_EQ(Count(u"Clinic"_s, u"00099"_s), 1);
}

TEST_F(Numbers, AFailedSaveLeavesEveryFieldTheNumberAndThePhoto)
{
    // The first customer has one package, so renumbering it fires the trigger and stops the save
    // partway.
    dm().Run(u"CREATE TRIGGER stop BEFORE UPDATE ON \"Registry\" BEGIN SELECT RAISE(ABORT, 'locked'); END"_s);
    Customer edited = Load(first);
    edited.gono = u"00077"_s;
    edited.tel1 = u"02-222-2222"_s;
    EXPECT_THROW(CustomerRegister::Save(dm(), first, edited, images), AppError);
    EXPECT_EQ(Load(first).gono, u"00012"_s);
    // The phone number has nothing to do with the failing table, yet it must be undone with the
    // rest.
    EXPECT_EQ(Load(first).tel1, u"02-111-1111"_s);
    EXPECT_EQ(Count(u"Clinic"_s, u"00012"_s), 2);
    // A rollback does not cover files, so the photo must be seen to lie under its old name and not
    // the new one.
    EXPECT_TRUE(QFile::exists(images + u"00012.jpg"_s));
    EXPECT_FALSE(QFile::exists(images + u"00077.jpg"_s));
}

TEST_F(Numbers, NumberChangeTrimsAndRefusesWhatDoesNotFit)
{
    // Too long a number is an error that throws, while a number in use is an ordinary outcome that
    // is returned.
    EXPECT_THROW(CustomerNumberChange::Change(dm(), first, QString(17, u'7'), images), AppError);
    EXPECT_EQ(Load(first).gono, u"00012"_s);
    EXPECT_EQ(CustomerNumberChange::Change(dm(), first, u"00099 "_s, images),
              CustomerNumberChange::Outcome::NumberInUse);

    ASSERT_EQ(CustomerNumberChange::Change(dm(), first, u" 00077 "_s, images), CustomerNumberChange::Outcome::Changed);
    EXPECT_EQ(Load(first).gono, u"00077"_s);
    // The search finds the trimmed form, so later lookups by number do not depend on how it was
    // typed.
    EXPECT_EQ(CustomerStore::FindByGono(dm(), u"00077"_s), first);
    EXPECT_EQ(Count(u"Clinic"_s, u"00077"_s), 2);
    EXPECT_EQ(Load(first).imgpath, u"00077.jpg"_s);
    // Exactly 16 characters is the longest number accepted here.
    ASSERT_EQ(CustomerNumberChange::Change(dm(), first, QString(16, u'7'), images),
              CustomerNumberChange::Outcome::Changed);
    EXPECT_EQ(Load(first).gono, QString(16, u'7'));
}

TEST_F(Numbers, AStalePhotoIsMovedOutOfTheWayAndAnotherCustomersIsKept)
{
    // Left behind by nobody: moved away, the customer's photo takes its name.
    const QByteArray stale = Bytes(Picture(u"stale.jpg"_s, Qt::blue));
    // Puts a file that no customer refers to under the very name the photo needs. The source is
    // removed afterwards, so just one file with these bytes is left to look for.
    QFile::copy(home.File(u"stale.jpg"_s), images + u"00077.jpg"_s);
    QFile::remove(home.File(u"stale.jpg"_s));
    ASSERT_EQ(CustomerNumberChange::Change(dm(), first, u"00077"_s, images), CustomerNumberChange::Outcome::Changed);
    EXPECT_EQ(Bytes(images + u"00077.jpg"_s), Bytes(photo));
    const QStringList moved = FilesWith(stale);
    ASSERT_EQ(moved.size(), 1);
    // It must not stay among the pictures under a similar name starting with 00, where it could be
    // taken for a customer's photo.
    EXPECT_FALSE(moved.first().startsWith(images + u"00"_s)) << moved.first().toStdString();

    // Shown by another customer: refused, nothing changed.
    CustomerStore::Update(dm(), second, {.imgpath = u"00055.jpg"_s}, {&Customer::imgpath});
    // The second customer has the number 00099 but shows 00055.jpg, so looking only at who holds
    // the number 00055 would miss that the picture is in use.
    QFile::copy(images + u"00077.jpg"_s, images + u"00055.jpg"_s);
    EXPECT_THROW(CustomerNumberChange::Change(dm(), first, u"00055"_s, images), AppError);
    // Still 00077 from the successful change above.
    EXPECT_EQ(Load(first).gono, u"00077"_s);
    EXPECT_TRUE(QFile::exists(images + u"00055.jpg"_s));
    EXPECT_TRUE(QFile::exists(images + u"00077.jpg"_s));
}

TEST_F(Numbers, DeletingACustomerPutsThePhotoAwaySoTheNumberCanBeUsedAgain)
{
    CustomerDeletes::DeleteCustomer(dm(), first, images);
    EXPECT_FALSE(QFile::exists(images + u"00012.jpg"_s));
    EXPECT_EQ(FilesWith(Bytes(photo)).size(), 2);  // the original and the one put away
    // Another customer may take the number, photo and all.
    CustomerPhoto::Store(dm(), second, images, Picture(u"q.jpg"_s, Qt::green));
    // Works only if the deletion freed both the number and the file name 00012.jpg, since the
    // second customer brings a photo of their own.
    EXPECT_EQ(CustomerNumberChange::Change(dm(), second, u"00012"_s, images), CustomerNumberChange::Outcome::Changed);
    EXPECT_EQ(Load(second).imgpath, u"00012.jpg"_s);
}

TEST_F(Numbers, DeletingOneOfTwoCustomersWithTheSameNumberKeepsTheOthersHistory)
{
    // Old data: two customers numbered 00012.
    const qint64 twin = CustomerStore::Insert(dm(), {.gono = u"00012"_s, .name = u"김하나2"_s});
    // History rows are tied to the number and not to the key, so deleting by number alone would
    // take the remaining customer's rows as well.
    CustomerDeletes::DeleteCustomer(dm(), twin, images);
    EXPECT_EQ(Count(u"Clinic"_s, u"00012"_s), 2);
    EXPECT_EQ(Count(u"Registry"_s, u"00012"_s), 1);
    EXPECT_TRUE(QFile::exists(images + u"00012.jpg"_s));  // first's photo stays
    // Three customers less the twin.
    EXPECT_EQ(CustomerStore::Count(dm()), 2);
}

TEST_F(Numbers, AHistoryRowOfAnotherCustomerIsNotDeleted)
{
    struct Case {
        const char* what;
        // Wrapped in a function so that the deletion runs inside EXPECT_THROW and not while the
        // table of cases is being built.
        std::function<void()> remove;
        QString table;
    } cases[] = {
        {"package", [&] { CustomerDeletes::DeletePackage(dm(), first, 2); }, u"Registry"_s},
        {"visit", [&] { CustomerDeletes::DeleteVisit(dm(), first, 3); }, u"Clinic"_s},
        {"sale", [&] { CustomerDeletes::DeleteSale(dm(), first, 2); }, u"Sales"_s},
    };
    for (const Case& c : cases) {
        const int before = Count(c.table, u"00099"_s);
        // The row exists but has another customer's number, so it must be refused before either
        // the row or the totals of the first customer change.
        EXPECT_THROW(c.remove(), AppError) << c.what;
        EXPECT_EQ(Count(c.table, u"00099"_s), before) << c.what;
        EXPECT_EQ(Load(first).outpay, Won(100'000)) << c.what;
        EXPECT_EQ(Load(first).miPay, Won(20'000)) << c.what;
    }
    // The customer's own rows still go.
    CustomerDeletes::DeleteVisit(dm(), first, 1);
    // 100000 - 70000, and the outstanding 20000 - 20000 leaves 0.
    EXPECT_EQ(Load(first).outpay, Won(30'000));
    EXPECT_EQ(Load(first).miPay, Won(0));
    // The customer started with 0 points and the visit had given 700, so the balance goes negative
    // and is not held at zero.
    EXPECT_EQ(Load(first).bonusJanPay, Points(-700));
}

TEST_F(Numbers, WithoutATrashPhotosGoToTheDeletedFolder)
{
    // A data folder that cannot be made (its parent is a file): no trash.
    QFile(home.File(u"plain"_s)).open(QIODevice::WriteOnly);
    // A folder cannot be created beneath a plain file, so moving to the trash fails. TearDown puts
    // the variable back for the tests that follow.
    qputenv("XDG_DATA_HOME", home.File(u"plain/share"_s).toUtf8());
    // Discard moves the file away, so a copy is kept to be discarded under the same name a second
    // time.
    QFile::copy(images + u"00012.jpg"_s, images + u"00012-copy.jpg"_s);
    EXPECT_EQ(CustomerPhoto::Discard(images, images + u"00012.jpg"_s), images + u"Deleted/00012.jpg"_s);
    QFile::rename(images + u"00012-copy.jpg"_s, images + u"00012.jpg"_s);
    // Deleted/00012.jpg is taken by the first discard, so the second gets a number added and does
    // not overwrite it.
    EXPECT_EQ(CustomerPhoto::Discard(images, images + u"00012.jpg"_s), images + u"Deleted/00012-1.jpg"_s);
    EXPECT_EQ(Bytes(images + u"Deleted/00012-1.jpg"_s), Bytes(photo));
    EXPECT_FALSE(QFile::exists(images + u"00012.jpg"_s));
}
