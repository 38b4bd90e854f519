#pragma once

#include "support/core/TempHome.h"

#include "core/cashbook/CashLine.h"
#include "core/common/Clock.h"
#include "core/db/Dm.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmira::test {

// One line as the tests compare it: its description names it.
struct BookLine {
    QString text;
    QString gDate;
    qint64 inpay = 0;
    qint64 outpay = 0;
    qint64 janpay = 0;
    friend bool operator==(const BookLine&, const BookLine&) = default;
};
void PrintTo(const BookLine& line, std::ostream* os);

// A fresh home whose cash book holds, entered in this order:
//   "개업" 2026-03-01 +100,000 → 100,000
//   "재료" 2026-03-02  −30,000 →  70,000
//   "매출" 2026-03-02  +50,000 → 120,000
//   "월세" 2026-03-05  −20,000 → 100,000
// Today is 2026-03-05.
class CashBookFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    // Saves a new line through the core operation; returns its No.
    qint64 Add(const QString& text, const QString& day, qint64 inpay, qint64 outpay);
    qint64 NoOf(const QString& text);
    // Every line in book order with its stored balance.
    std::vector<BookLine> Book();
    // Every column of every row, by No: to show an operation changed nothing.
    std::vector<QVariantList> Snapshot();

    TempHome home;
    OpenedDatabase db;
};

}  // namespace velmira::test
