/*
 * Checks the shop-wide data: the setup row, the shop's identity, the treatment catalogue with its
 * codes, and the rules that open or refuse main menu items. Each test opens a database in its own
 * temporary home, so none depends on another. Values are mostly saved from one object and loaded
 * into a new one, which makes the checks cover what the database really holds.
 */
#include "core/common/AppError.h"
#include "core/shell/MainMenuRules.h"
#include "core/shell/SetupSettings.h"
#include "core/shell/ShopIdentity.h"
#include "core/visits/ClinicStyleCatalog.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(SetupSettings, EditsTheOneRowAndAppendsItWhenDeleted)
{
    test::TempHome home;
    auto db = home.Open();
    // Load gives an empty optional when there is no row. A new database already has one, holding
    // the defaults checked here.
    auto setup = SetupSettings::Load(*db.dm);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->reader, u"KBTYPE"_s);
    EXPECT_EQ(setup->readEnd, 5);
    // Remembered so that the check after Save can show that the altered date in the object was not
    // stored.
    const QString backupDay = setup->backupDate;

    setup->reader = u"TP3700"_s;
    setup->port = u"COM3"_s;
    setup->clinicCash = 7.5;
    setup->backupChk = 0;
    setup->title = u"벨미라 헤어"_s;
    setup->backupDate = u"1999-01-01"_s;  // not a form value: never written by the form
    setup->Save(*db.dm);
    auto again = SetupSettings::Load(*db.dm);
    EXPECT_EQ(again->reader, u"TP3700"_s);
    EXPECT_EQ(again->port, u"COM3"_s);
    EXPECT_EQ(again->clinicCash, 7.5);
    EXPECT_EQ(again->title, u"벨미라 헤어"_s);
    EXPECT_EQ(again->backupDate, backupDay);
    EXPECT_EQ(db.dm->Scalar(u"SELECT COUNT(*) FROM Setup"_s).toInt(), 1);

    db.dm->Run(u"DELETE FROM Setup"_s);
    EXPECT_FALSE(SetupSettings::Load(*db.dm));
    // With the row gone, Save has to insert one. The reader then loads as empty, so KBTYPE belongs
    // to the row of a new database and not to a newly made SetupSettings.
    SetupSettings empty;
    empty.Save(*db.dm);
    EXPECT_EQ(db.dm->Scalar(u"SELECT COUNT(*) FROM Setup"_s).toInt(), 1);
    EXPECT_EQ(SetupSettings::Load(*db.dm)->reader, QString());
}

TEST(ShopIdentity, SavesTheRowAndGivesTheCaption)
{
    test::TempHome home;
    auto db = home.Open();
    // Unlike Setup, the shop's row does not exist in a new database, so there is no caption yet.
    EXPECT_FALSE(ShopIdentity::Caption(*db.dm));
    ShopIdentity shop;
    shop.sangho = u"벨미라 뷰티"_s;
    shop.juso2 = u"2층"_s;
    shop.Save(*db.dm);
    shop.sangho = u"벨미라 살롱"_s;
    // The first Save inserted the row and this one updates it, so the count stays at one and the
    // unchanged juso2 is kept.
    shop.Save(*db.dm);
    EXPECT_EQ(db.dm->Scalar(u"SELECT COUNT(*) FROM \"User\""_s).toInt(), 1);
    EXPECT_EQ(ShopIdentity::Caption(*db.dm), std::optional<QString>(u"벨미라 살롱"_s));
    EXPECT_EQ(ShopIdentity::Load(*db.dm)->juso2, u"2층"_s);
}

TEST(ClinicStyleCatalog, CodesAreTheLargestPlusOneAndReuseADeletedLargest)
{
    test::TempHome home;
    auto db = home.Open();
    // NewEntry only proposes a code and blank values; nothing is stored until Add.
    ClinicStyle first = ClinicStyleCatalog::NewEntry(*db.dm);
    EXPECT_EQ(first.code, 1);
    EXPECT_EQ(first.pay, Won(0));
    EXPECT_EQ(first.su, 0);
    EXPECT_EQ(first.setPay, Won(0));
    EXPECT_EQ(first.damdang, 0);
    first.name = u"두피 케어"_s;
    ClinicStyleCatalog::Add(*db.dm, first);

    ClinicStyle second = ClinicStyleCatalog::NewEntry(*db.dm);
    ClinicStyle third = ClinicStyleCatalog::NewEntry(*db.dm);  // shown before the second was added
    ClinicStyleCatalog::Add(*db.dm, second);
    // Both entries were proposed while 1 was the largest code, so both started with 2. Add works
    // the code out again and puts it into the object passed in, which gives the third entry 3.
    ClinicStyleCatalog::Add(*db.dm, third);
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(third.code, 3) << "the code is read again when the row is written";

    ClinicStyleCatalog::Remove(*db.dm, third.no);
    // Removing code 3 leaves 2 as the largest, so 3 is handed out again. Removing code 1
    // afterwards changes nothing, because gaps below the largest are not filled.
    EXPECT_EQ(ClinicStyleCatalog::NewEntry(*db.dm).code, 3);
    ClinicStyleCatalog::Remove(*db.dm, first.no);
    EXPECT_EQ(ClinicStyleCatalog::NewEntry(*db.dm).code, 3) << "only the largest code counts";

    second.name = u"염색"_s;
    second.setPay = Won(35000);
    ClinicStyleCatalog::Update(*db.dm, second);
    EXPECT_EQ(ClinicStyleCatalog::Load(*db.dm, second.no)->setPay, Won(35000));
    EXPECT_EQ(ClinicStyleCatalog::Load(*db.dm, second.no)->code, 2);
    ClinicStyle gone = second;
    // No row has this number, and Update must report that by throwing instead of silently changing
    // nothing.
    gone.no = 9999;
    EXPECT_THROW(ClinicStyleCatalog::Update(*db.dm, gone), AppError);
}

TEST(MainMenuRules, RefusalsAndTheAnalysisLevel)
{
    test::TempHome home;
    auto db = home.Open();
    EXPECT_EQ(MainMenuRules::AttendanceRefusal(*db.dm),
              std::optional<QString>(u"등록된 직원이 없습니다.\r\r직원(담당자)을 등록 후 사용하세요"_s));
    EXPECT_EQ(MainMenuRules::StockRefusal(*db.dm),
              std::optional<QString>(u"등록된 상품이 없습니다.\r\r상품과 거래처를 등록 후 입고처리하세요"_s));
    db.dm->Run(u"INSERT INTO Damdang (code, Name) VALUES (1, ?)"_s, {u"김미용"_s});
    db.dm->Run(u"INSERT INTO Sangpum (Code, Name) VALUES (1, ?)"_s, {u"샴푸"_s});
    // One staff row lifts the attendance refusal and one product row lifts the stock refusal.
    EXPECT_FALSE(MainMenuRules::AttendanceRefusal(*db.dm));
    EXPECT_FALSE(MainMenuRules::StockRefusal(*db.dm));

    EXPECT_TRUE(MainMenuRules::AnalysisAllowed(u"제한없음"_s));
    EXPECT_FALSE(MainMenuRules::AnalysisAllowed(u"기능제한"_s));
    EXPECT_TRUE(MainMenuRules::AnalysisAllowed(QString())) << "an entry saved without a level";
}
