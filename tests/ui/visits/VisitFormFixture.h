#pragma once

#include "support/ui/ShellFixture.h"

#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "core/db/RowStore.h"
#include "core/inventory/Product.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/Package.h"
#include "ui/common/DateEdit.h"
#include "ui/visits/TFrmClinic.h"

#include "support/ui/ModalDriver.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace velmira::test {

// A small shop on 2026-12-15: two staff, a treatment of 50,000 won with a
// 10 % incentive, a customer "00001" with 10,000 won of stored value and a
// package with one use left, a second customer without packages, and a
// shampoo with a barcode and three in stock. Bonus rates: treatments 5 %
// in cash, products 2 %.
class VisitFormTest : public ShellTest {
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        ShellTest::SetUp();
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 30)));
        dm().Run(
            u"UPDATE \"Setup\" SET ClinicCash = 5, ClinicCredit = 3, SaleCash = 2, SaleCredit = 1, "
            u"BirthChk = 0, MarryChk = 0"_s);
        for (const auto& [code, name] : {std::pair{1, u"정미"_s}, std::pair{2, u"수아"_s}})
            dm().Run(u"INSERT INTO \"Damdang\" (code, Name) VALUES (?, ?)"_s, {code, name});
        ClinicStyle scalp{.name = u"두피 케어"_s, .setPay = Won(50000), .damdang = 10};
        ClinicStyleCatalog::Add(dm(), scalp);
        kim = CustomerStore::Insert(
            dm(),
            {.gono = u"00001"_s, .name = u"김하나"_s, .yBirthDay = u"2026-12-15"_s, .bonusJanPay = Points(10000)});
        lee = CustomerStore::Insert(dm(), {.gono = u"00002"_s, .name = u"이두리"_s});
        package = RowStore<Package>::Insert(dm(), {.gono = u"00001"_s,
                                                   .gDate = u"2026-11-01"_s,
                                                   .code = 7,
                                                   .clinicName = u"전신 관리"_s,
                                                   .outCnt = 5,
                                                   .janCnt = 1,
                                                   .damdang = u"수아"_s,
                                                   .outPay = Won(250000),
                                                   .inPay = Won(250000)});
        RowStore<Product>::Insert(
            dm(), {.code = 1, .barCode = u"8801234567890"_s, .name = u"샴푸"_s, .outPay = Won(20000), .jaego = 3});
    }
    void TearDown() override
    {
        visit.reset();
        Clock::Fix(std::nullopt);
        ShellTest::TearDown();
    }

    // The visit form of a customer, shown (not modal) with today's date.
    TFrmClinic* Open(qint64 customer)
    {
        visit = std::make_unique<TFrmClinic>(dm(), customer);
        visit->Vdate()->SetDate(Clock::Today());
        visit->show();
        QApplication::setActiveWindow(visit.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(visit.get()));
        return visit.get();
    }

    // A key to whatever control of window has the focus.
    static void Press(QWidget* window, int key)
    {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key(key));
    }

    int Count(const QString& table) { return dm().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    int JanCnt(qint64 registryNo)
    {
        return dm().Scalar(QStringLiteral("SELECT JanCnt FROM Registry WHERE No = ?"), {registryNo}).toInt();
    }
    Customer Load(qint64 customer) { return *CustomerStore::Load(dm(), customer); }

    qint64 kim = 0;
    qint64 lee = 0;
    qint64 package = 0;
    std::unique_ptr<TFrmClinic> visit;
};

}  // namespace velmira::test
