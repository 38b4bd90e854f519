/*
 * Reads the names of the Damdang table in code order, taking the whole table in one read.
 */
#include "core/staff/StaffNames.h"

#include "core/db/RowSource.h"

#include <limits>

namespace velmira {

using namespace Qt::StringLiterals;

QStringList StaffNames(Dm& dm)
{
    static const RowOrder byCode{"code", {{"code"}}};
    QStringList names;
    // The requested Name is at index 1 of each row, not 0.
    for (const QVariantList& row :
         RowSource(u"Damdang"_s, {u"Name"_s}).OrderBy(byCode).Read(dm, 0, std::numeric_limits<int>::max()))
        names << row.at(1).toString();
    return names;
}

}  // namespace velmira
