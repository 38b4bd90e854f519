#pragma once

#include "core/common/Points.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmira {

// What the card operations need from the shop's data, and nothing more, so
// that a flow can run on the real database (DmCardData) or on a handful of
// customers held in memory (fuzzing, benchmarks).
class CardData {
public:
    struct Customer {
        QString gono;
        QString name;
        int issueCnt = 0;  // cards issued so far
        Points bonusJanPay{};
    };
    struct Package {
        QString clinicName;
        int janCnt = 0;  // uses left
    };

    virtual ~CardData() = default;

    // The first customer in customer-number order with this number.
    virtual std::optional<Customer> CustomerByGono(const QString& gono) = 0;
    // The customer's open prepaid packages, in order of entry.
    virtual std::vector<Package> Packages(const QString& gono) = 0;
    // Writes the number of cards issued to the customer (the count the
    // card now holds).
    virtual void PostIssueCnt(const QString& gono, int issueCnt) = 0;
    // Moves used-up packages to the completed ones.
    virtual void RetireUsedPackages() = 0;
    // The shop's line printed on a new card (Setup.Title).
    virtual QString ShopTitle() = 0;
    virtual bool HasCustomers() = 0;
};

}  // namespace velmira
