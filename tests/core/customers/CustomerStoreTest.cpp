/*
 * Checks how customer numbers are given out, how a customer is stored, and the basic searches. The
 * store test follows one customer through its whole path: defaults from NewCustomer, Insert, Load,
 * and an Update limited to chosen members. The other tests put rows directly into Gomast, so they
 * can hold numbers and texts of any form. Each case works on a database in a temporary home, so
 * numbering starts from an empty table.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/customers/CustomerSearch.h"
#include "core/customers/CustomerStore.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
// The name has a default because the numbering cases care only about the number.
void AddCustomer(Dm& dm, const QString& gono, const QString& name = u"고객"_s, const QString& tel1 = QString(),
                 const QString& hp = QString())
{
    dm.Run(u"INSERT INTO \"Gomast\" (Gono, Name, Tel1, Handphone) VALUES (?, ?, ?, ?)"_s, {gono, name, tel1, hp});
}
}  // namespace

// The next number is the highest all-digit one plus one, filled with zeros to the length in
// Setup.ReadEnd. That length is a minimum: 99999 is followed by 100000. "0041" and "00040" give 41
// + 1, hence "00042".
TEST(CustomerNumbers, NextNumber)
{
    struct Case {
        QStringList existing;
        double readEnd;
        QString expected;
    } cases[] = {
        {{}, 5, u"00001"_s},
        {{u"00099"_s, u"00012"_s}, 5, u"00100"_s},
        {{u"99999"_s}, 5, u"100000"_s},
        // Compared as numbers: "99999" sorts after "100000" as text.
        {{u"99999"_s, u"100000"_s}, 5, u"100001"_s},
        // The length grew from 5 to 8: "00012" sorts after "00000013" as text.
        {{u"00012"_s}, 8, u"00000013"_s},
        {{u"00012"_s, u"00000013"_s}, 8, u"00000014"_s},
        {{u"0000123"_s}, 7, u"0000124"_s},
        {{u"00007"_s}, 0, u"00008"_s},  // unreadable length: 5
        {{u"00007"_s}, 5.5, u"00008"_s},
        {{u"0041"_s, u"00040"_s}, 5, u"00042"_s},
        // Numbers with anything but digits are not numbers to count on.
        {{u"00005"_s, u"A0001"_s, u"00009 "_s, u"12-34"_s, u""_s}, 5, u"00006"_s},
    };
    for (const Case& c : cases) {
        TempHome home;
        OpenedDatabase db = home.Open();
        // ReadEnd is bound as a double, so a value such as 5.5 can be stored; the numbers must
        // still come out five digits long.
        db.dm->Run(u"UPDATE \"Setup\" SET ReadEnd = ?"_s, {c.readEnd});
        for (const QString& g : c.existing)
            AddCustomer(*db.dm, g);
        EXPECT_EQ(CustomerStore::NextCustomerNumber(*db.dm), c.expected) << c.existing.join(u',').toStdString();
    }
}

TEST(CustomerStore, NewCustomerDefaultsAndRoundTrip)
{
    // The clock is fixed only while the defaults are made, as both dates come from it. It is
    // shared by the whole program, so it must be released again or later tests would run on this
    // date.
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
    TempHome home;
    OpenedDatabase db = home.Open();
    Customer fresh = CustomerStore::NewCustomer(*db.dm, u"김하나"_s);
    Clock::Fix(std::nullopt);
    EXPECT_EQ(fresh.gono, u"00001"_s);
    EXPECT_EQ(fresh.incount, 1);
    EXPECT_EQ(fresh.firstDate, u"2026-12-15"_s);
    EXPECT_EQ(fresh.lastDate, u"2026-12-15"_s);
    EXPECT_EQ(fresh.dmto, u"자택"_s);
    EXPECT_EQ(fresh.dmyn, u"발송함"_s);
    EXPECT_EQ(fresh.nai, 0);
    EXPECT_EQ(fresh.outpay, Won(0));
    // An unknown birthday is the blank date mask, not an empty string.
    EXPECT_EQ(fresh.birthDay, u"    -  -  "_s);

    fresh.juso11 = QString(70, u'가');  // longer than its 60 characters
    // A negative amount and a fraction of a point must both come back unchanged.
    fresh.miPay = Won(-60000);
    fresh.bonusJanPay = Points(370.35);
    const qint64 no = CustomerStore::Insert(*db.dm, fresh);
    // The checks below use what was read back, not the object that was inserted; only there does
    // the address show its cut from 70 to 60 characters.
    const Customer stored = *CustomerStore::Load(*db.dm, no);
    EXPECT_EQ(stored.no, no);
    EXPECT_EQ(stored.name, u"김하나"_s);
    EXPECT_EQ(stored.juso11.size(), 60);
    EXPECT_EQ(stored.miPay, Won(-60000));
    EXPECT_EQ(stored.bonusJanPay, Points(370.35));
    // A null QString equals an empty one, so this line cannot tell NULL from blank. The count
    // query that follows can.
    EXPECT_EQ(stored.tel1, QString());
    // Blank texts are stored blank, not NULL.
    EXPECT_EQ(db.dm->Scalar(u"SELECT count(*) FROM \"Gomast\" WHERE Tel1 = ''"_s).toInt(), 1);

    // The forms reach fields by name; a name the customer has not is loud.
    Customer edited = stored;
    EXPECT_THROW(Customer::Binding().Set(edited, u"Name; DROP TABLE Gomast"_s, u"x"_s), AppError);
    EXPECT_THROW(Customer::Binding().Get(edited, u"Nmae"_s), AppError);
    edited.tel1 = u"02-123-4567"_s;
    // Changed in memory but not named in the Update call, so it must not reach the database.
    edited.name = u"바뀌면 안 됨"_s;
    CustomerStore::Update(*db.dm, no, edited, {&Customer::tel1});
    EXPECT_EQ(CustomerStore::Load(*db.dm, no)->tel1, u"02-123-4567"_s);
    EXPECT_EQ(CustomerStore::Load(*db.dm, no)->name, u"김하나"_s);  // only the chosen member is written
    EXPECT_EQ(CustomerStore::NewCustomerWithGono(*db.dm, u"12345"_s).name, QString());
    // Loading a No that does not exist gives an empty result and does not throw.
    EXPECT_FALSE(CustomerStore::Load(*db.dm, no + 1));
}

TEST(CustomerSearch, ByEachKind)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    // 1234 is in the home number of 00007 and in the mobile number of 00008, so a search that
    // mixed up the two columns would return the wrong customer.
    AddCustomer(*db.dm, u"00007"_s, u"김하나"_s, u"02-555-1234"_s, u"010-1111-2222"_s);
    AddCustomer(*db.dm, u"00008"_s, u"이김씨"_s, u"031-777-0000"_s, u"010-3333-1234"_s);
    AddCustomer(*db.dm, u"00009"_s, u"박%_"_s, u""_s, u""_s);
    Dm& dm = *db.dm;
    // Sorts the numbers, so this test checks who is found and not in which order.
    auto gonos = [&dm](const QList<qint64>& nos) {
        QStringList out;
        for (const auto& r : CustomerSearch::ReadRows(dm, nos, 0, nos.size()))
            out << r.gono;
        out.sort();
        return out;
    };
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::Name, u"김"_s)), (QStringList{u"00007"_s, u"00008"_s}));
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::HomePhone, u"555"_s)), QStringList{u"00007"_s});
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::MobilePhone, u"1234"_s)), QStringList{u"00008"_s});
    // The percent sign is an ordinary character here. As a wildcard it would return all three
    // customers.
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::Name, u"%"_s)), QStringList{u"00009"_s});
    // Quotes are stripped as well as blanks, and text with nothing left finds no one instead of
    // everyone.
    for (const QString& blank : {u""_s, u"   "_s, u"'''"_s, u" ' "_s})
        EXPECT_TRUE(CustomerSearch::Find(dm, CustomerSearch::Name, blank).isEmpty()) << blank.toStdString();
    EXPECT_EQ(CustomerSearch::Find(dm, CustomerSearch::Name, u"'김'"_s).size(), 2);

    const qint64 seven = CustomerStore::FindByGono(dm, u"00007"_s);
    EXPECT_EQ(CustomerSearch::FindNumber(dm, u"7"_s), seven);
    // Both "7" and "07" are padded to 00007.
    EXPECT_EQ(CustomerSearch::FindNumber(dm, u"07"_s), seven);
    EXPECT_EQ(CustomerSearch::FindNumber(dm, u"12"_s), 0);
    EXPECT_THROW(CustomerSearch::FindNumber(dm, u"7a"_s), AppError);
}

// Before anything is remembered the answer is HomePhone. Name is stored next because it differs
// from that default.
TEST(CustomerSearch, KindIsRemembered)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    EXPECT_EQ(CustomerSearch::RememberedKind(), CustomerSearch::HomePhone);
    CustomerSearch::RememberKind(CustomerSearch::Name);
    EXPECT_EQ(CustomerSearch::RememberedKind(), CustomerSearch::Name);
}
