#include "StockShop.h"

#include "core/common/AppError.h"
#include "core/common/IniFile.h"
#include "core/db/RowStore.h"
#include "core/inventory/ProductRegister.h"
#include "core/inventory/StockSearchSetting.h"
#include "core/inventory/SupplierRegister.h"
#include "core/visits/ProductSearchSetting.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

// New codes are the largest code + 1, read when the row is written.
TEST(Registers, NewCodesFollowTheLargest)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    EXPECT_EQ(ProductRegister::NewEntry(dm).code, 1);
    EXPECT_EQ(SupplierRegister::NewEntry(dm).code, 1);
    for (int code : {1, 2, 7})
        RowStore<Product>::Insert(dm, {.code = code});
    Product p = ProductRegister::NewEntry(dm);
    EXPECT_EQ(p.code, 8);
    EXPECT_FALSE(p.prnStatus);
    EXPECT_EQ(p.jaego, 0);
    // Someone else took 8 meanwhile: the row gets 9.
    RowStore<Product>::Insert(dm, {.code = 8});
    p.name = u"새 상품"_s;
    ProductRegister::Add(dm, p);
    EXPECT_EQ(p.code, 9);
    EXPECT_EQ(ProductRegister::Load(dm, 9)->name, u"새 상품"_s);

    Company c = SupplierRegister::NewEntry(dm);
    c.sangho = u"가나상사"_s;
    c.janPay = Won(25000);
    SupplierRegister::Add(dm, c);
    EXPECT_EQ(c.code, 1);
    EXPECT_EQ(SupplierRegister::NewEntry(dm).code, 2);
    EXPECT_EQ(SupplierRegister::Load(dm, c.no)->janPay, Won(25000));
}

// A change writes every field but the code; stock can be corrected there.
TEST(Registers, UpdatesKeepTheCode)
{
    StockShop s;
    Product p = *ProductRegister::Load(s.dm(), StockShop::Shampoo);
    p.name = u"샴푸 대용량"_s;
    p.jaego = -3;
    p.barCode.clear();
    ProductRegister::Update(s.dm(), p);
    const Product back = *ProductRegister::Load(s.dm(), StockShop::Shampoo);
    EXPECT_EQ(back.name, u"샴푸 대용량"_s);
    EXPECT_EQ(back.jaego, -3);
    EXPECT_EQ(back.barCode, u""_s);
    EXPECT_EQ(back.outPay, Won(2000));

    Company c = *SupplierRegister::FindByCode(s.dm(), StockShop::Supplier);
    c.janPay = Won(-500);
    c.code = 77;  // never written
    SupplierRegister::Update(s.dm(), c);
    EXPECT_EQ(SupplierRegister::Load(s.dm(), c.no)->janPay, Won(-500));
    EXPECT_EQ(SupplierRegister::Load(s.dm(), c.no)->code, StockShop::Supplier);

    ProductRegister::Remove(s.dm(), StockShop::Shampoo);
    EXPECT_THROW(ProductRegister::Update(s.dm(), p), AppError);
    p.name = QString(41, u'가');
    EXPECT_THROW(ProductRegister::Add(s.dm(), p), AppError);
}

// Searches of the registers: the nearest name and the first product with a
// barcode (duplicates are allowed).
TEST(Registers, Searches)
{
    StockShop s;
    RowStore<Product>::Insert(s.dm(), {.code = 3, .barCode = u"8800000000015"_s, .name = u"바디로션"_s});
    struct Case {
        QString typed;
        int code;  // 0: none
    };
    const Case names[] = {{u"린"_s, 2}, {u"바"_s, 3}, {u"샴푸"_s, 1}, {u"사"_s, 1}, {u"가"_s, 2}, {u"힣"_s, 0}};
    for (const Case& c : names) {
        const auto p = ProductRegister::NearestByName(s.dm(), c.typed);
        EXPECT_EQ(p ? p->code : 0, c.code) << c.typed.toStdString();
    }
    EXPECT_EQ(ProductRegister::FindByBarcode(s.dm(), u"8800000000015"_s)->code, 1);
    EXPECT_EQ(ProductRegister::FindByBarcode(s.dm(), u"8800000000022"_s)->code, 2);
    EXPECT_FALSE(ProductRegister::FindByBarcode(s.dm(), u"880000000002"_s));
    EXPECT_FALSE(ProductRegister::FindByBarcode(s.dm(), u""_s));
}

// The stock forms read the shared key with their own numbering: only 0 is
// by barcode, anything else (no file included) by name, so the visit
// form's "by barcode" (1) reads here as by name and the other way round.
TEST(StockSearchSetting, OnlyZeroIsByBarcode)
{
    using Mode = StockSearchSetting::Mode;
    struct Case {
        const char* file;  // nullptr: no Velmira.ini
        Mode expected;
    };
    const Case cases[] = {
        {nullptr, Mode::ByName},
        {"[FindSangpum]\n0=0\n", Mode::ByBarcode},
        {"[FindSangpum]\n0=1\n", Mode::ByName},
        {"[FindSangpum]\n0=2\n", Mode::ByName},
        {"[FindSangpum]\n0=바코드\n", Mode::ByName},
        {"[FindSangpum]\n", Mode::ByName},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Velmira.ini"_s);
        if (c.file)
            WriteFileBytes(path, c.file);
        EXPECT_EQ(StockSearchSetting::Read(IniFile(path)), c.expected) << (c.file ? c.file : "(no file)");
    }

    QTemporaryDir dir;
    IniFile ini(dir.filePath(u"Velmira.ini"_s));
    ASSERT_TRUE(StockSearchSetting::Write(ini, Mode::ByBarcode));
    EXPECT_EQ(ini.IntValue(u"FindSangpum"_s, u"0"_s, -1), 0);
    EXPECT_EQ(ProductSearchSetting::Read(ini), ProductSearchSetting::Mode::ByName);
}
