/*
 * Gives the tests of the stock forms a small seeded shop and a fixed date, so they can assert
 * exact names, amounts and days. SetUp runs the base fixture first because the inserts go through
 * its dm(), and TearDown undoes the current supplier and the clock before the base is torn down.
 * Tests put a form on screen with Show and read stored results back by SQL instead of trusting
 * what the form displays.
 */
#pragma once

#include "support/ui/ShellFixture.h"

#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/db/RowStore.h"
#include "core/inventory/Company.h"
#include "core/inventory/Product.h"

#include "support/ui/ModalDriver.h"

#include <QApplication>
#include <QTest>

namespace velmira::test {

// The stock forms' shop on 2026-12-15: products 1 "샴푸" (purchase 1,000,
// stock 10, barcode 8800000000015) and 2 "린스" (purchase 500, stock 5,
// barcode 8800000000022); suppliers 1 "뷰티상사" (owed 10,000) and 2
// "헤어유통" (owed 0).
class StockFormTest : public ShellTest {
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        ShellTest::SetUp();
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 30)));
        RowStore<Product>::Insert(dm(), {.code = 1,
                                         .barCode = u"8800000000015"_s,
                                         .name = u"샴푸"_s,
                                         .outPay = Won(2000),
                                         .lastInPay = Won(1000),
                                         .jaego = 10});
        RowStore<Product>::Insert(dm(), {.code = 2,
                                         .barCode = u"8800000000022"_s,
                                         .name = u"린스"_s,
                                         .outPay = Won(900),
                                         .lastInPay = Won(500),
                                         .jaego = 5});
        RowStore<Company>::Insert(dm(), {.code = 1, .sangho = u"뷰티상사"_s, .janPay = Won(10000)});
        RowStore<Company>::Insert(dm(), {.code = 2, .sangho = u"헤어유통"_s});
        // Forms that open on the current supplier therefore start with the one who is owed 10,000.
        dm().SetCurrentSupplier(1);
    }
    void TearDown() override
    {
        // 0 means no current supplier; it is set while the base fixture's dm() is still usable.
        dm().SetCurrentSupplier(0);
        Clock::Fix(std::nullopt);
        ShellTest::TearDown();
    }

    // Shows a form (not modal) and makes it the active window, so the
    // focus and the keys behave as for the operator.
    template <class Form>
    void Show(Form& form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        // A failed ASSERT leaves only Show, not the calling test, which runs on with the failure
        // recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    static void SetSearchMode(int mode)
    {
        using namespace Qt::StringLiterals;
        ASSERT_TRUE(IniFile::Velmira().SetValue(u"FindSangpum"_s, u"0"_s, mode));
    }

    // The name is joined into the text because SQL cannot bind a table name as a parameter, so
    // pass fixed names only.
    int Count(const QString& table) { return dm().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    qint64 JanPay(int code)
    {
        return dm().Scalar(QStringLiteral("SELECT JanPay FROM Company WHERE Code = ?"), {code}).toLongLong();
    }
    int Stock(int code)
    {
        return dm().Scalar(QStringLiteral("SELECT Jaego FROM Sangpum WHERE Code = ?"), {code}).toInt();
    }
};

}  // namespace velmira::test
