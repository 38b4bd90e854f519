#include "core/db/Database.h"

#include "core/common/HomeFolders.h"
#include "core/db/NamePieceIndex.h"
#include "core/db/SchemaUpgrade.h"

namespace velmira {

OpenedDatabase OpenHomeDatabase(const QString& home)
{
    HomeFolders::SetHome(home);
    OpenedDatabase result;
    result.dm = std::make_unique<Dm>(HomeFolders::DatabasePath());
    result.created = TableCreator::CreateTables(result.dm->Db(), HomeFolders::DefaultBackupDir());
    SchemaUpgrade::Upgrade(result.dm->Db(), HomeFolders::VelmiraIniPath(), result.created);
    SchemaUpgrade::AddMissingColumns(result.dm->Db());
    NamePieceIndex::Ensure(result.dm->Db());
    result.dm->OpenAllTables();
    return result;
}

}  // namespace velmira
