/*
 * Answers the card flow's questions from the database and writes back the issue count. Customers
 * are addressed from outside by gono, which is first turned into the record number that
 * CustomerStore works with. Nothing is cached, so each call queries again.
 */
#include "core/cardterminal/DmCardData.h"

#include "core/customers/Customer.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/shell/SetupSettings.h"
#include "core/visits/PackageRetirement.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

std::optional<CardData::Customer> DmCardData::CustomerByGono(const QString& gono)
{
    const qint64 no = CustomerStore::FindByGono(m_dm, gono);
    // 0 means no record has this gono.
    if (no == 0)
        return std::nullopt;
    const std::optional<velmira::Customer> c = CustomerStore::Load(m_dm, no);
    if (!c)
        return std::nullopt;
    return Customer{c->gono, c->name, static_cast<int>(c->issueCnt), c->bonusJanPay};
}

std::vector<CardData::Package> DmCardData::Packages(const QString& gono)
{
    const TableDef& registry = Schema::Require(u"Registry"_s);
    // Ordered by No, so the package lines reach the card in registry order.
    QSqlQuery q =
        m_dm.Run(SqlBuilder::Select(registry, {u"ClinicName"_s, u"JanCnt"_s}, SqlBuilder::Equals(registry, u"Gono"_s),
                                    u"ORDER BY "_s + SqlBuilder::Column(registry, u"No"_s)),
                 {gono});
    std::vector<Package> packages;
    while (q.next())
        packages.push_back({q.value(0).toString(), q.value(1).toInt()});
    q.finish();
    return packages;
}

void DmCardData::PostIssueCnt(const QString& gono, int issueCnt)
{
    const qint64 no = CustomerStore::FindByGono(m_dm, gono);
    if (no == 0)
        return;
    // The new count and the change notice belong to one transaction, and the notice is given
    // before the commit.
    Dm::Transaction t(m_dm);
    velmira::Customer c;
    c.issueCnt = issueCnt;
    // The field list limits the update to issueCnt. Every other member of c is a default value and
    // would overwrite real customer data if it were listed.
    CustomerStore::Update(m_dm, no, c, {&velmira::Customer::issueCnt});
    m_dm.NotifyCustomerChanged(gono);
    t.Commit();
}

void DmCardData::RetireUsedPackages()
{
    PackageRetirement::RetireUsedPackages(m_dm);
}

QString DmCardData::ShopTitle()
{
    const std::optional<SetupSettings> setup = SetupSettings::Load(m_dm);
    return setup ? setup->title : QString();
}

bool DmCardData::HasCustomers()
{
    return CustomerStore::Count(m_dm) > 0;
}

}  // namespace velmira
