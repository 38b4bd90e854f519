#pragma once

#include "core/cardterminal/CardData.h"

#include <QString>

#include <functional>
#include <vector>

namespace velmira {

// CardData on a handful of customers held in memory, for driving the flows
// without a database (the fuzz targets). Customers are kept in
// customer-number order as the shop's list would show them.
class MemoryCardData : public CardData {
public:
    struct Entry {
        Customer customer;
        std::vector<Package> packages;
    };

    MemoryCardData(std::vector<Entry> entries, QString shopTitle);

    std::optional<Customer> CustomerByGono(const QString& gono) override;
    std::vector<Package> Packages(const QString& gono) override;
    void PostIssueCnt(const QString& gono, int issueCnt) override;
    void RetireUsedPackages() override;
    QString ShopTitle() override { return m_title; }
    bool HasCustomers() override { return !m_entries.empty(); }

    // Called before a count is written, with the customer as stored so far:
    // lets a caller check every write against what it knows.
    std::function<void(const Customer& before, int issueCnt)> onPostIssueCnt;

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    Entry* Find(const QString& gono);

    std::vector<Entry> m_entries;
    QString m_title;
};

}  // namespace velmira
