#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmira {

class IniFile;

// How the analysis grid shows one column: where it stands, how wide it is
// and whether it is shown.
struct AnalysisColumnLayout {
    QString field;
    int width = 0;  // pixels; 0 = the grid's own width
    bool visible = true;
};

// The analysis screen's grid layouts, one INI section per data set ("A" +
// the item text), one key per field: "position,width,visible". Keys are
// field names, so a layout survives a data set gaining or losing a column.
class AnalysisLayoutSettings {
public:
    static QString Section(const QString& itemText) { return QStringLiteral("A") + itemText; }

    // The stored layout of the given fields, in stored order; fields the
    // section does not name follow in their given order with the defaults.
    // Entries for fields not given (a column the data set no longer has) and
    // unreadable entries are ignored. Empty when the section names none of
    // the fields, so the grid keeps its default columns.
    static std::vector<AnalysisColumnLayout> Read(const IniFile& ini, const QString& itemText,
                                                  const QStringList& fields);
    // Stores the columns in the given order. False when the file cannot be
    // written.
    static bool Write(IniFile& ini, const QString& itemText, const std::vector<AnalysisColumnLayout>& columns);
};

}  // namespace velmira
