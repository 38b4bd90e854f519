#pragma once

#include "core/analysis/AnalysisRows.h"

#include <QString>
#include <QStringList>

namespace velmira {

enum class ExportFormat { Txt, Csv, Htm, Rtf, Xlsx };

// Writes the rows of a data set to a file: the given columns (field names,
// in grid order) with their captions. txt is tab-separated display texts;
// csv is UTF-8 with a BOM, RFC 4180 quoting and CRLF, numbers as plain
// numbers; htm a UTF-8 table; rtf a table with Korean as \uN; xlsx a real
// workbook with numbers as numbers and text as text, continued on a next
// sheet (header repeated) past a sheet's row limit. The file is written
// through a temporary and replaces the target only when complete: a
// failure or a cancel leaves no half file and an existing one untouched.
class AnalysisExport {
public:
    // The dialog's file types, in order, and their extensions.
    static QStringList FileTypes();                 // "Text files (*.txt)", …
    static QString Extension(ExportFormat format);  // "txt", "csv", "htm", "rtf", "xlsx"
    // The file type of an extension ("CSV" → Csv); false when unknown.
    static bool FormatOfExtension(const QString& extension, ExportFormat* format);
    // The name with "." + extension appended unless it already ends in the
    // extension, compared without regard to case ("list" → "list.csv",
    // "LIST.CSV" kept).
    static QString FileName(const QString& chosen, ExportFormat format);

    // Throws AppError naming the path and the cause on failure. Returns
    // false (nothing written) when progress cancelled.
    static bool Write(const AnalysisRows& rows, const QStringList& fields, const QString& path, ExportFormat format,
                      const AnalysisProgress& progress = {});
};

}  // namespace velmira
