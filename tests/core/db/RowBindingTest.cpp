#include "support/core/TempHome.h"

#include "core/cashbook/AccountCode.h"
#include "core/cashbook/CashLine.h"
#include "core/common/AppError.h"
#include "core/customers/Customer.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/inventory/Product.h"
#include "core/reservations/Reservation.h"
#include "core/shell/SetupSettings.h"
#include "core/shell/ShopIdentity.h"
#include "core/visits/ClinicRow.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/Package.h"
#include "core/visits/ProductLine.h"
#include "core/visits/SalesRow.h"
#include "core/visits/TreatmentLine.h"
#include "core/visits/UsedPackage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Every typed row of the program, with whether it binds its whole table.
// A new row type is added here.
struct RowType {
    const char* name;
    std::function<const TableDef&()> table;
    std::function<size_t()> boundFields;
    bool wholeTable;
};

template <class Row>
RowType Type(const char* name, bool wholeTable)
{
    return {name, []() -> const TableDef& { return Row::Binding().Table(); },
            [] { return Row::Binding().Columns().size(); }, wholeTable};
}

const RowType kRowTypes[] = {
    Type<Customer>("Customer", true),
    Type<SetupSettings>("SetupSettings", true),
    Type<ClinicStyle>("ClinicStyle", true),
    Type<ClinicRow>("ClinicRow", true),
    Type<SalesRow>("SalesRow", true),
    Type<Package>("Package", true),
    Type<UsedPackage>("UsedPackage", true),
    Type<TreatmentLine>("TreatmentLine", true),
    Type<ProductLine>("ProductLine", true),
    Type<Product>("Product", true),
    Type<Reservation>("Reservation", true),
    Type<CashLine>("CashLine", true),
    Type<AccountCode>("AccountCode", true),
    Type<ShopIdentity>("ShopIdentity", false),  // User.Juso is not the program's
};

// A row type as it would be written with mistakes; each binding below has one.
struct Probe {
    qint64 no = 0;
    QString gono;
    QString name;
    Won miPay;
    int nai = 0;
};

}  // namespace

TEST(RowBinding, EveryRowTypeMatchesTheSchema)
{
    for (const RowType& t : kRowTypes) {
        // Building the binding checks every name and member type; a table
        // bound whole must not leave a field out (it would never be read or saved).
        EXPECT_NO_THROW(t.table()) << t.name;
        if (t.wholeTable) {
            EXPECT_EQ(t.boundFields(), t.table().fields.size()) << t.name;
        }
    }
}

TEST(RowBinding, MistakesFailWhenTheTypeIsFirstUsed)
{
    using B = RowBinding<Probe>;
    const std::function<void()> mistakes[] = {
        [] {
            B("Gomast", {{"No", &Probe::no}, {"Nmae", &Probe::name}});
        },  // misspelt field
        [] {
            B("Gomast", {{"name", &Probe::name}});
        },  // spelt in another case
        [] {
            B("Gomast", {{"Gono", &Probe::gono}, {"Gono", &Probe::name}});
        },  // bound twice
        [] {
            B("Gomast", {{"MiPay", &Probe::name}});
        },  // money as text
        [] {
            B("Gomast", {{"Name", &Probe::miPay}});
        },  // text as money
        [] {
            B("Gomast", {{"Outpay", &Probe::nai}});
        },  // money as a whole number
        [] {
            B("Gomast", {{"Nai", &Probe::miPay}});
        },  // a count as money
        [] {
            B("Gomastt", {{"Gono", &Probe::gono}});
        },  // misspelt table
    };
    for (size_t i = 0; i < std::size(mistakes); ++i)
        EXPECT_THROW(mistakes[i](), AppError) << "mistake " << i;
}

namespace {
struct Misspelt {
    qint64 no = 0;
    QString gono;
    QString name;
    static const RowBinding<Misspelt>& Binding()
    {
        static const RowBinding<Misspelt> binding(
            "Gomast", {{"No", &Misspelt::no}, {"Gono", &Misspelt::gono}, {"Nmae", &Misspelt::name}});
        return binding;
    }
};
}  // namespace

// A row type with a misspelt field reaches no statement: every write and
// read throws before anything is sent, and the table stays as it was.
TEST(RowBinding, AMisspeltFieldNeverReachesTheDatabase)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    const qint64 no = RowStore<Customer>::Insert(dm, {.gono = u"00001"_s, .name = u"김하나"_s});
    Misspelt row{0, u"00002"_s, u"이두리"_s};
    EXPECT_THROW(RowStore<Misspelt>::Insert(dm, row), AppError);
    EXPECT_THROW(RowStore<Misspelt>::Update(dm, no, row), AppError);
    EXPECT_THROW(RowStore<Misspelt>::Load(dm, no), AppError);
    EXPECT_EQ(dm.Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toInt(), 1);
    EXPECT_EQ(RowStore<Customer>::Load(dm, no)->name, u"김하나"_s);
}

TEST(SqlBuilder, NamesComeFromTheSchemaAndValuesAreBound)
{
    const TableDef& gomast = Schema::Require(u"Gomast"_s);
    // Spelt as the schema spells them, whatever the caller typed.
    EXPECT_EQ(SqlBuilder::Select(gomast, {u"gono"_s, u"IMGPATH"_s}, SqlBuilder::Equals(gomast, u"no"_s)),
              u"SELECT \"Gono\", \"Imgpath\" FROM \"Gomast\" WHERE \"No\" = ?"_s);
    EXPECT_EQ(SqlBuilder::Insert(gomast, {u"Gono"_s, u"Name"_s}),
              u"INSERT INTO \"Gomast\" (\"Gono\", \"Name\") VALUES (?, ?)"_s);
    EXPECT_EQ(SqlBuilder::Update(gomast, {u"MiPay"_s}, SqlBuilder::Equals(gomast, u"No"_s)),
              u"UPDATE \"Gomast\" SET \"MiPay\" = ? WHERE \"No\" = ?"_s);
    for (const QString& bad : {u"Nmae"_s, u"Name; DROP TABLE Gomast"_s, u"Name\" = 1 --"_s, u""_s})
        EXPECT_THROW(SqlBuilder::Column(gomast, bad), AppError) << bad.toStdString();
    EXPECT_THROW(SqlBuilder::Insert(gomast, {u"Gono"_s, u"Nmae"_s}), AppError);
}

TEST(RowStore, SettingsRowRoundTripsAndKeepsTheBackupDay)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    SetupSettings s = *SetupSettings::Load(dm);
    const QString backupDay = s.backupDate;
    s.reader = u"ZP2000"_s;
    s.saleCash = 2.5;
    s.yhour = 45;
    s.title = u"고객님 감사합니다"_s;
    s.backupDate = u"1999-01-01"_s;  // not the form's to change
    s.Save(dm);
    const SetupSettings again = *SetupSettings::Load(dm);
    EXPECT_EQ(again.reader, u"ZP2000"_s);
    EXPECT_EQ(again.saleCash, 2.5);
    EXPECT_EQ(again.yhour, 45);
    EXPECT_EQ(again.title, u"고객님 감사합니다"_s);
    EXPECT_EQ(again.backupDate, backupDay);
    EXPECT_EQ(dm.Scalar(u"SELECT count(*) FROM \"Setup\""_s).toInt(), 1);
}
