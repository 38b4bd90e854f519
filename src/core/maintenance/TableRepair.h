#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmira {

class Dm;

struct TableRepairResult {
    QStringList damaged;  // "table: first messages of the check" per table still unsound
    bool compacted = false;
    qint64 sizeBefore = 0;  // bytes of the database file and its log
    qint64 sizeAfter = 0;

    bool Sound() const { return damaged.isEmpty(); }
    // "완료되었습니다." or the damaged tables and the advice to restore.
    QString Message() const;
};

// "자료 정리": every table of the schema has its indexes rebuilt and is then
// checked; only when all are sound is the file rewritten without the space
// of deleted rows. Rows are never changed. progress gets (done, total)
// after each table, ending at total.
//
// Throws AppError, with nothing rewritten, when the disk lacks the room the
// rewrite needs.
class TableRepair {
public:
    static TableRepairResult Run(Dm& dm, const std::function<void(int done, int total)>& progress = {});
};

}  // namespace velmira
