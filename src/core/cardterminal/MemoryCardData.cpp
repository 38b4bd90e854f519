/*
 * Plays the part of the database with a sorted vector that is filled once in the constructor.
 * Lookups, count changes and package removal work directly on those entries.
 */
#include "core/cardterminal/MemoryCardData.h"

#include <algorithm>
#include <utility>

namespace velmira {

MemoryCardData::MemoryCardData(std::vector<Entry> entries, QString shopTitle)
    : m_entries(std::move(entries)), m_title(std::move(shopTitle))
{
    // Numbers compare as text, so "10" sorts before "9". Entries with equal numbers keep their
    // given order, and Find returns the first of them.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.customer.gono < b.customer.gono; });
}

// The pointer leads into m_entries, which neither grows nor is reordered after construction.
MemoryCardData::Entry* MemoryCardData::Find(const QString& gono)
{
    const auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.customer.gono == gono; });
    return it == m_entries.end() ? nullptr : &*it;
}

std::optional<CardData::Customer> MemoryCardData::CustomerByGono(const QString& gono)
{
    if (const Entry* e = Find(gono))
        return e->customer;
    return std::nullopt;
}

std::vector<CardData::Package> MemoryCardData::Packages(const QString& gono)
{
    if (const Entry* e = Find(gono))
        return e->packages;
    return {};
}

void MemoryCardData::PostIssueCnt(const QString& gono, int issueCnt)
{
    Entry* e = Find(gono);
    if (!e)
        return;
    // Must run before the assignment below, or the hook would see the new count as the old one.
    if (onPostIssueCnt)
        onPostIssueCnt(e->customer, issueCnt);
    e->customer.issueCnt = issueCnt;
}

void MemoryCardData::RetireUsedPackages()
{
    // A package with no uses left is finished: it leaves the open ones.
    for (Entry& e : m_entries)
        std::erase_if(e.packages, [](const Package& p) { return p.janCnt <= 0; });
}

}  // namespace velmira
