#pragma once

#include "GenRandom.h"

#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/Dm.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velmira::bench {

// A treatment of the generated catalogue (code = index + 1).
struct GenTreatment {
    QString name;
    qint64 pay = 0;    // course price; per use SetPay = pay / sessions
    int sessions = 1;  // more than one: sold as a package
};

struct GenProduct {
    int code = 0;
    QString barcode;
    QString name;
    qint64 price = 0;
};

// A customer's running totals as the operations leave them after posting
// their rows in date order (registration counts as the first visit).
struct GenTotals {
    Won outpay{};
    Won miPay{};
    Points bonusJanPay{};
    QString lastDate;
    int incount = 1;
};

// Writes every customer's history (Clinic, Sales, Registry, UsedRegistry)
// the way visit settlement, payments, deposits and package sales write it,
// and works out the customers' totals from the same rows.
class HistoryGenerator {
public:
    struct Input {
        std::vector<QDate> firstDates;  // [1..customers], registration days
        std::vector<QString> gonos;     // [1..customers]
        QStringList staff;
        std::vector<GenTreatment> treatments;
        std::vector<GenProduct> products;
        double incentivePercent = 10;  // the catalogue's Damdang
        double clinicCash = 10, clinicCredit = 5, saleCash = 10, saleCredit = 5;
        QDate today;
        int visits = 0;          // Clinic rows
        int sales = 0;           // Sales rows
        int packages = 0;        // Registry and UsedRegistry rows
        int heavyCustomers = 0;  // customers 1..n: 1,000 Clinic rows and 20 open packages each
    };

    static constexpr int kHeavyRows = 1000;
    static constexpr int kHeavyPackages = 20;

    HistoryGenerator(Dm& dm, GenRandom& random, const Input& input);
    ~HistoryGenerator();

    // Writes the rows; returns the totals, [1..customers].
    std::vector<GenTotals> Run();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace velmira::bench
