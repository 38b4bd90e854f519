#pragma once

#include "support/core/TempHome.h"

#include "core/customers/Customer.h"
#include "core/visits/ClinicStyleCatalog.h"

#include <QString>
#include <QStringList>

namespace velmira::test {

// A small shop for visit tests, on a fixed clock (2026-12-15 10:30):
// bonus rates treatments 5 % cash / 3 % card, products 10 % / 2 %;
// customers "00001" and "00002" with 100,000 of stored value each, last seen
// 2026-12-01 after 3 visits; treatments "커트" (20,000, 10 % incentive) and
// "펌" (50,000, 3 %); products 7 "샴푸" (15,000, stock 5) and 8, whose name
// and barcode hold quotes (stock 0).
class VisitShop {
public:
    VisitShop();
    ~VisitShop();

    Dm& dm() { return *m_db.dm; }

    ClinicStyle cut;
    ClinicStyle perm;
    static constexpr int Shampoo = 7;
    static constexpr int Quoted = 8;
    static inline const QString QuotedName = QStringLiteral("O'Neil \"왁스\"");
    static inline const QString QuotedBarcode = QStringLiteral("88'01\"23");

    // A package row of a customer; returns its No.
    qint64 AddPackage(const QString& gono, int code, int outCnt, int janCnt);
    int JanCnt(qint64 registryNo);
    Customer Load(const QString& gono);
    double Stock(int code);
    int Count(const QString& table);
    // Every row of every table a visit touches, as text, to compare whole states.
    QStringList Snapshot();

private:
    TempHome m_home;
    OpenedDatabase m_db;
};

}  // namespace velmira::test
