/*
 * Opens a home's database and runs one preparation sequence, shared by the first opening and by
 * reconnecting after the file was replaced.
 */
#include "core/db/Database.h"

#include "core/common/HomeFolders.h"
#include "core/db/NamePieceIndex.h"
#include "core/db/SchemaUpgrade.h"

namespace velmira {

namespace {

// The order matters: the upgrade needs the record of what was just created, and the final check
// throws if a schema table still cannot be read.
CreatedNow EnsureTables(Dm& dm)
{
    const CreatedNow created = TableCreator::CreateTables(dm.Db(), HomeFolders::DefaultBackupDir());
    SchemaUpgrade::Upgrade(dm.Db(), HomeFolders::VelmiraIniPath(), created);
    SchemaUpgrade::AddMissingColumns(dm.Db());
    NamePieceIndex::Ensure(dm.Db());
    dm.OpenAllTables();
    return created;
}

}  // namespace

OpenedDatabase OpenHomeDatabase(const QString& home)
{
    // Must come first: DatabasePath and the paths used in EnsureTables are asked for without
    // naming a home.
    HomeFolders::SetHome(home);
    OpenedDatabase result;
    result.dm = std::make_unique<Dm>(HomeFolders::DatabasePath());
    result.created = EnsureTables(*result.dm);
    return result;
}

void ReopenHomeDatabase(Dm& dm)
{
    dm.OpenConnection();
    EnsureTables(dm);
}

}  // namespace velmira
