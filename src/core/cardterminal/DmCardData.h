/*
 * Declares the card data source that works on an open database.
 */
#pragma once

#include "core/cardterminal/CardData.h"

namespace velmira {

class Dm;

// CardData on the program's database.
class DmCardData : public CardData {
public:
    explicit DmCardData(Dm& dm) : m_dm(dm) {}

    std::optional<Customer> CustomerByGono(const QString& gono) override;
    std::vector<Package> Packages(const QString& gono) override;
    void PostIssueCnt(const QString& gono, int issueCnt) override;
    void RetireUsedPackages() override;
    QString ShopTitle() override;
    bool HasCustomers() override;

private:
    // Borrowed, not owned: the Dm must outlive this object, because every method goes through it.
    Dm& m_dm;
};

}  // namespace velmira
