/*
 * Reads and writes the shop's business identity as a single row of the User table. Load returns
 * the first row, Save repeats that lookup to choose between update and insert, and Caption draws
 * the trade name from it. No copy is held between calls, so a caption asked for after a save comes
 * from the table again.
 */
#include "core/shell/ShopIdentity.h"

#include "core/db/Dm.h"
#include "core/db/RowStore.h"

namespace velmira {

const RowBinding<ShopIdentity>& ShopIdentity::Binding()
{
    static const RowBinding<ShopIdentity> binding("User", {
                                                              {"No", &ShopIdentity::no},
                                                              {"Sangho", &ShopIdentity::sangho},
                                                              {"SaNo", &ShopIdentity::saNo},
                                                              {"Uptae", &ShopIdentity::uptae},
                                                              {"Jongmok", &ShopIdentity::jongmok},
                                                              {"Name", &ShopIdentity::name},
                                                              {"Tel", &ShopIdentity::tel},
                                                              {"Fax", &ShopIdentity::fax},
                                                              {"Post", &ShopIdentity::post},
                                                              {"Juso1", &ShopIdentity::juso1},
                                                              {"Juso2", &ShopIdentity::juso2},
                                                          });
    return binding;
}

std::optional<ShopIdentity> ShopIdentity::Load(Dm& dm)
{
    return RowStore<ShopIdentity>::First(dm);
}

void ShopIdentity::Save(Dm& dm) const
{
    Dm::Transaction t(dm);
    // The stored row's number selects what is updated, so this object's no may still be 0. Without
    // a field list the update is not narrowed, unlike the one in SetupSettings.
    if (const std::optional<ShopIdentity> row = Load(dm))
        RowStore<ShopIdentity>::Update(dm, row->no, *this);
    else
        RowStore<ShopIdentity>::Insert(dm, *this);
    dm.NotifyTableChanged(Binding().Table().Name());
    t.Commit();
}

std::optional<QString> ShopIdentity::Caption(Dm& dm)
{
    const std::optional<ShopIdentity> row = Load(dm);
    // A row with an empty trade name gives an empty caption; nullopt is kept for a table without a
    // row.
    return row ? std::optional<QString>(row->sangho) : std::nullopt;
}

}  // namespace velmira
