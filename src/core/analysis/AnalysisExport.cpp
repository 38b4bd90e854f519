#include "core/analysis/AnalysisExport.h"

namespace velmira {

using namespace Qt::StringLiterals;

QStringList AnalysisExport::FileTypes()
{
    return {u"Text files (*.txt)"_s, u"Comma separated values (*.csv)"_s, u"HTML file (*.htm)"_s,
            u"Rich Text Format (*.rtf)"_s, u"Microsoft Excel Workbook (*.xlsx)"_s};
}

QString AnalysisExport::Extension(ExportFormat format)
{
    switch (format) {
        case ExportFormat::Txt:
            return u"txt"_s;
        case ExportFormat::Csv:
            return u"csv"_s;
        case ExportFormat::Htm:
            return u"htm"_s;
        case ExportFormat::Rtf:
            return u"rtf"_s;
        case ExportFormat::Xlsx:
            return u"xlsx"_s;
    }
    return {};
}

bool AnalysisExport::FormatOfExtension(const QString&, ExportFormat*)
{
    return false;
}

QString AnalysisExport::FileName(const QString& chosen, ExportFormat)
{
    return chosen;
}

bool AnalysisExport::Write(const AnalysisRows&, const QStringList&, const QString&, ExportFormat,
                           const AnalysisProgress&)
{
    return false;
}

}  // namespace velmira
