/*
 * Keeps the column order, width and visibility of the analysis grid in an INI section per list
 * item. Write stores each column's place in the given vector as its position, and Read sorts by
 * that number to rebuild the order. Both get the section name from Section, so a changed item text
 * leads to a different section.
 */
#include "core/analysis/AnalysisLayoutSettings.h"

#include "core/common/IniFile.h"

#include <algorithm>
#include <optional>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

struct StoredColumn {
    int position = 0;
    AnalysisColumnLayout layout;
};

// Takes "position,width,visible": "2,120,1" gives position 2, 120 pixels, shown. Any other number
// of parts, a non-number, a negative or a flag other than 0 and 1 rejects the whole entry.
std::optional<StoredColumn> Parse(const QString& field, const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    bool okPosition = false, okWidth = false, okVisible = false;
    const int position = parts[0].trimmed().toInt(&okPosition);
    const int width = parts[1].trimmed().toInt(&okWidth);
    const int visible = parts[2].trimmed().toInt(&okVisible);
    if (!okPosition || !okWidth || !okVisible || position < 0 || width < 0 || (visible != 0 && visible != 1))
        return std::nullopt;
    return StoredColumn{position, {field, width, visible == 1}};
}

}  // namespace

std::vector<AnalysisColumnLayout> AnalysisLayoutSettings::Read(const IniFile& ini, const QString& itemText,
                                                               const QStringList& fields)
{
    const QString section = Section(itemText);
    std::vector<StoredColumn> stored;
    std::vector<AnalysisColumnLayout> rest;
    for (const QString& field : fields) {
        if (std::optional<StoredColumn> column = Parse(field, ini.TextValue(section, field)))
            stored.push_back(*column);
        else
            rest.push_back({field});
    }
    if (stored.empty())
        return {};
    // Positions may repeat or have gaps, as only their order counts. The stable sort keeps columns
    // with equal positions in the order of the given fields.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const StoredColumn& a, const StoredColumn& b) { return a.position < b.position; });
    std::vector<AnalysisColumnLayout> result;
    result.reserve(fields.size());
    for (const StoredColumn& column : stored)
        result.push_back(column.layout);
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}

bool AnalysisLayoutSettings::Write(IniFile& ini, const QString& itemText,
                                   const std::vector<AnalysisColumnLayout>& columns)
{
    const QString section = Section(itemText);
    for (size_t i = 0; i < columns.size(); ++i) {
        const AnalysisColumnLayout& c = columns[i];
        // A negative width is stored as 0, because Parse would reject the entry and the column
        // would lose its place.
        const QString value = u"%1,%2,%3"_s.arg(i).arg(std::max(0, c.width)).arg(c.visible ? 1 : 0);
        // Stops at the first failure; the columns before it have already been set.
        if (!ini.SetValue(section, c.field, value))
            return false;
    }
    return true;
}

}  // namespace velmira
