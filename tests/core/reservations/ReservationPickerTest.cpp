/*
 * Checks the reservation picker's customer search, its package lookup and the step that copies a
 * pick into a reservation. SetUp fills the database of a temporary home with four customers and
 * three packages before each test. A customer found by text supplies the gono that selects
 * packages, and both results then go to Take as pointers, where null stands for nothing picked.
 */
#include "support/core/TempHome.h"

#include "core/reservations/Reservation.h"
#include "core/reservations/ReservationPicker.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

class ReservationPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = home.Open();
        // The rows are in neither name nor number order, so a list expected by name cannot come
        // out right through insertion order alone. The fourth name holds a real percent sign,
        // which gives the search for "%" exactly one row to find.
        const struct {
            const char *gono, *name, *tel1, *handphone;
        } customers[] = {
            {"00003", "박하나", "02-333-0003", "010-3333-0003"},
            {"00001", "김하나", "02-111-0001", "010-1111-0001"},
            {"00002", "이두리", "02-222-0002", "010-2222-0002"},
            {"00004", "100%만족", "", ""},
        };
        for (const auto& c : customers)
            dm().Run(u"INSERT INTO \"Gomast\" (Gono, Name, Tel1, Handphone) VALUES (?, ?, ?, ?)"_s,
                     {QString::fromUtf8(c.gono), QString::fromUtf8(c.name), QString::fromUtf8(c.tel1),
                      QString::fromUtf8(c.handphone)});
        // 00001 gets two packages, 00002 one and 00003 none, so the tests can tell a customer's
        // own packages from another's and can also see an empty result.
        Package(u"00001"_s, u"두피 케어"_s, 3, u"최원장"_s);
        Package(u"00001"_s, u"염색"_s, 1, u"정실장"_s);
        Package(u"00002"_s, u"펌"_s, 5, u"정실장"_s);
    }

    Dm& dm() { return *db.dm; }
    void Package(const QString& gono, const QString& clinic, int left, const QString& damdang)
    {
        dm().Run(u"INSERT INTO \"Registry\" (Gono, ClinicName, JanCnt, Damdang) VALUES (?, ?, ?, ?)"_s,
                 {gono, clinic, left, damdang});
    }
    // Keeps the picker's order, so comparing with a QStringList checks the sorting as well as
    // which customers were found.
    QStringList Names(const QString& text)
    {
        QStringList names;
        for (const PickerCustomer& c : ReservationPicker::Customers(dm(), text))
            names << c.name;
        return names;
    }

    // Declared before db because members are destroyed in reverse order: the opened database is
    // released before the home it came from.
    TempHome home;
    OpenedDatabase db;
};

}  // namespace

TEST_F(ReservationPickerTest, CustomersWhoseNameContainsTheText)
{
    // As an SQL LIKE pattern "_" would match any one character, so its empty list shows that it is
    // searched literally. "최" occurs only in a package's staff name and must not find a customer.
    const struct {
        QString text;
        QStringList names;
    } cases[] = {
        {u""_s, {u"100%만족"_s, u"김하나"_s, u"박하나"_s, u"이두리"_s}},  // everyone, by name
        {u"하나"_s, {u"김하나"_s, u"박하나"_s}},
        {u"두"_s, {u"이두리"_s}},
        {u"%"_s, {u"100%만족"_s}},  // plain text, not a pattern
        {u"_"_s, {}},
        {u"' OR 1=1 --"_s, {}},
        {u"최"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Names(c.text), c.names);
    }
    const std::vector<PickerCustomer> kim = ReservationPicker::Customers(dm(), u"김"_s);
    // Stops the test here on a wrong count, since kim[0] would otherwise read past the end.
    ASSERT_EQ(kim.size(), 1u);
    EXPECT_EQ(kim[0].gono, u"00001"_s);
    EXPECT_EQ(kim[0].tel1, u"02-111-0001"_s);
    EXPECT_EQ(kim[0].handphone, u"010-1111-0001"_s);
}

TEST_F(ReservationPickerTest, PackagesAreTheCustomersOwn)
{
    const std::vector<PickerPackage> kim = ReservationPicker::Packages(dm(), u"00001"_s);
    ASSERT_EQ(kim.size(), 2u);
    EXPECT_EQ(kim[0].clinicName, u"두피 케어"_s);
    EXPECT_EQ(kim[0].janCnt, 3);
    EXPECT_EQ(kim[0].damdang, u"최원장"_s);
    EXPECT_EQ(kim[1].clinicName, u"염색"_s);
    EXPECT_TRUE(ReservationPicker::Packages(dm(), u"00003"_s).empty());
}

TEST_F(ReservationPickerTest, TakingACustomerAlsoTakesTheirCurrentPackage)
{
    const PickerCustomer kim = ReservationPicker::Customers(dm(), u"김"_s).at(0);
    const PickerPackage dye = ReservationPicker::Packages(dm(), kim.gono).at(1);

    // Each typed value differs from the stored ones, so every check below shows whether Take
    // replaced the field or left it.
    Reservation typed;
    typed.name = u"김하"_s;
    typed.clinicName = u"커트"_s;
    typed.damdang = u"누구"_s;
    typed.bigo = u"창가"_s;

    Reservation withPackage = typed;
    ReservationPicker::Take(withPackage, &kim, &dye);
    EXPECT_EQ(withPackage.name, u"김하나"_s);
    EXPECT_EQ(withPackage.tel, u"02-111-0001"_s);
    EXPECT_EQ(withPackage.handphone, u"010-1111-0001"_s);
    EXPECT_EQ(withPackage.clinicName, u"염색"_s);
    EXPECT_EQ(withPackage.damdang, u"정실장"_s);
    // The note belongs to neither the customer nor the package, so it survives a full take.
    EXPECT_EQ(withPackage.bigo, u"창가"_s);

    // A customer without packages leaves the typed treatment and staff.
    Reservation withoutPackage = typed;
    ReservationPicker::Take(withoutPackage, &kim, nullptr);
    EXPECT_EQ(withoutPackage.name, u"김하나"_s);
    EXPECT_EQ(withoutPackage.clinicName, u"커트"_s);
    EXPECT_EQ(withoutPackage.damdang, u"누구"_s);

    Reservation nothing = typed;
    // With both pointers null the reservation keeps what was typed.
    ReservationPicker::Take(nothing, nullptr, nullptr);
    EXPECT_EQ(nothing.name, u"김하"_s);
}
