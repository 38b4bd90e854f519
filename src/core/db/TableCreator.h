#pragma once

#include <QSqlDatabase>
#include <QString>

namespace velmira {

// Which of the tables that later get new columns were made by this run
// (they already have the current layout).
struct CreatedNow {
    bool setup = false;
    bool gomast = false;
    bool sales = false;
    bool salesTemp = false;
};

// Creates every missing table in creation order, with its indexes, and the
// default Setup row; an index missing from an existing table is created
// again. An existing table is never recreated or compared with the layout.
class TableCreator {
public:
    // backupDir is the default backup folder stored in the new Setup row.
    static CreatedNow CreateTables(QSqlDatabase& db, const QString& backupDir);
};

}  // namespace velmira
