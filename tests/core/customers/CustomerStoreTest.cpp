#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerSearch.h"
#include "core/customers/CustomerStore.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
void AddCustomer(Dm& dm, const QString& gono, const QString& name = u"고객"_s, const QString& tel1 = QString(),
                 const QString& hp = QString())
{
    dm.Run(u"INSERT INTO \"Gomast\" (Gono, Name, Tel1, Handphone) VALUES (?, ?, ?, ?)"_s, {gono, name, tel1, hp});
}
}  // namespace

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
        {{u"0000123"_s}, 7, u"0000124"_s},
        {{u"00007"_s}, 0, u"00008"_s},  // unreadable length: 5
        {{u"00007"_s}, 5.5, u"00008"_s},
        {{u"0041"_s, u"00040"_s}, 5, u"00042"_s},  // text order picks "0041"; its first 5 characters
    };
    for (const Case& c : cases) {
        TempHome home;
        OpenedDatabase db = home.Open();
        db.dm->Run(u"UPDATE \"Setup\" SET ReadEnd = ?"_s, {c.readEnd});
        for (const QString& g : c.existing)
            AddCustomer(*db.dm, g);
        EXPECT_EQ(CustomerStore::NextCustomerNumber(*db.dm), c.expected) << c.existing.join(u',').toStdString();
    }
}

TEST(CustomerNumbers, NonNumericGreatestNumberIsRefusedAndNothingAppended)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    AddCustomer(*db.dm, u"00005"_s);
    AddCustomer(*db.dm, u"A0001"_s);
    try {
        CustomerStore::NewCustomer(*db.dm, u"새고객"_s);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(u"A0001"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(CustomerStore::Count(*db.dm), 2);
}

TEST(CustomerStore, NewCustomerDefaultsAndRoundTrip)
{
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
    TempHome home;
    OpenedDatabase db = home.Open();
    QVariantMap fields = CustomerStore::NewCustomer(*db.dm, u"김하나"_s);
    Clock::Fix(std::nullopt);
    EXPECT_EQ(fields.value(u"Gono"_s).toString(), u"00001"_s);
    EXPECT_EQ(fields.value(u"Incount"_s).toDouble(), 1);
    EXPECT_EQ(fields.value(u"FirstDate"_s).toString(), u"2026-12-15"_s);
    EXPECT_EQ(fields.value(u"LastDate"_s).toString(), u"2026-12-15"_s);
    EXPECT_EQ(fields.value(u"Dmto"_s).toString(), u"자택"_s);
    EXPECT_EQ(fields.value(u"Dmyn"_s).toString(), u"발송함"_s);
    EXPECT_EQ(fields.value(u"Nai"_s).toInt(), 0);

    fields[u"Juso11"_s] = QString(70, u'가');  // longer than its 60 characters
    const qint64 no = CustomerStore::Insert(*db.dm, fields);
    const QVariantMap stored = CustomerStore::Load(*db.dm, no);
    EXPECT_EQ(stored.value(u"Name"_s).toString(), u"김하나"_s);
    EXPECT_EQ(stored.value(u"Juso11"_s).toString().size(), 60);

    EXPECT_THROW(CustomerStore::Update(*db.dm, no, {{u"Name; DROP TABLE Gomast"_s, u"x"_s}}), AppError);
    CustomerStore::Update(*db.dm, no, {{u"Tel1"_s, u"02-123-4567"_s}});
    EXPECT_EQ(CustomerStore::Load(*db.dm, no).value(u"Tel1"_s).toString(), u"02-123-4567"_s);
    EXPECT_EQ(CustomerStore::NewCustomerWithGono(*db.dm, u"12345"_s).value(u"Name"_s).toString(), QString());
}

TEST(CustomerSearch, ByEachKind)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    AddCustomer(*db.dm, u"00007"_s, u"김하나"_s, u"02-555-1234"_s, u"010-1111-2222"_s);
    AddCustomer(*db.dm, u"00008"_s, u"이김씨"_s, u"031-777-0000"_s, u"010-3333-1234"_s);
    AddCustomer(*db.dm, u"00009"_s, u"박%_"_s, u""_s, u""_s);
    auto gonos = [](const QList<CustomerSearch::Row>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.gono;
        out.sort();
        return out;
    };
    Dm& dm = *db.dm;
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::Name, u"김"_s)), (QStringList{u"00007"_s, u"00008"_s}));
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::HomePhone, u"555"_s)), QStringList{u"00007"_s});
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::MobilePhone, u"1234"_s)), QStringList{u"00008"_s});
    EXPECT_EQ(gonos(CustomerSearch::Find(dm, CustomerSearch::Name, u"%"_s)), QStringList{u"00009"_s});
    for (const QString& blank : {u""_s, u"   "_s, u"'''"_s, u" ' "_s})
        EXPECT_TRUE(CustomerSearch::Find(dm, CustomerSearch::Name, blank).isEmpty()) << blank.toStdString();
    EXPECT_EQ(CustomerSearch::Find(dm, CustomerSearch::Name, u"'김'"_s).size(), 2);

    const qint64 seven = CustomerStore::FindByGono(dm, u"00007"_s);
    EXPECT_EQ(CustomerSearch::FindNumber(dm, u"7"_s), seven);
    EXPECT_EQ(CustomerSearch::FindNumber(dm, u"07"_s), seven);
    EXPECT_EQ(CustomerSearch::FindNumber(dm, u"12"_s), 0);
    EXPECT_THROW(CustomerSearch::FindNumber(dm, u"7a"_s), AppError);
}

TEST(CustomerSearch, KindIsRemembered)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    EXPECT_EQ(CustomerSearch::RememberedKind(), CustomerSearch::HomePhone);
    CustomerSearch::RememberKind(CustomerSearch::Name);
    EXPECT_EQ(CustomerSearch::RememberedKind(), CustomerSearch::Name);
}
