#pragma once

#include "core/db/TableCreator.h"

#include <QSqlDatabase>
#include <QStringList>

namespace velmira {

// Adds the columns older databases lack, by the layout version kept in
// Velmira.ini ("VerInfo"/"Ver"; 4 when missing), then records version 5.
class SchemaUpgrade {
public:
    static constexpr int CurrentVersion = 5;

    // Returns the statements it ran, in order (errors are ignored: a column
    // that is already there is the usual cause).
    static QStringList Upgrade(QSqlDatabase& db, const QString& iniPath, const CreatedNow& created);

    // The statements for one found version, tables that were just created left out.
    static QStringList StatementsFor(int version, const CreatedNow& created);

    // Columns added after the last layout version, checked one by one at
    // every start: the working tables of a visit carry whose line it is
    // (Gono) and the package row a use came from (RegistryNo). A home that
    // lacks them gets them; the version number stays. Returns the
    // statements it ran.
    static QStringList AddMissingColumns(QSqlDatabase& db);
};

}  // namespace velmira
