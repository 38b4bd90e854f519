/*
 * Turns the rows of a run data set into a file, one writer per format behind the common
 * ExportWriter interface. Write first settles which columns go out, then opens a save file, picks
 * the writer and sends it the header, each row and the finish, in that order. The text formats
 * write straight into the save file, while the workbook is built in a temporary of its own and
 * copied in at the end. Only the final commit puts the result at the target path, so errors and
 * cancels have to leave before it. The small functions above Write map between formats, extensions
 * and file names.
 */
#include "core/analysis/AnalysisExport.h"

#include "core/analysis/AnalysisDataSet.h"
#include "core/analysis/CsvExportWriter.h"
#include "core/analysis/HtmlExportWriter.h"
#include "core/analysis/RtfExportWriter.h"
#include "core/analysis/TextExportWriter.h"
#include "core/analysis/XlsxExportWriter.h"
#include "core/common/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <memory>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kProgressEvery = 1000;  // rows between progress reports

QString Failure(const QString& path, const QString& cause)
{
    // The two-argument arg() fills both places in one pass, so a path that itself contains "%2" is
    // not filled in again.
    return u"파일을 저장할 수 없습니다.\r%1\r%2"_s.arg(QDir::toNativeSeparators(path), cause);
}

// Copies a finished file into the save file.
void CopyInto(const QString& from, QIODevice& to)
{
    // Throws the bare cause, since Write catches it and adds the path through Failure.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(in.errorString());
    while (!in.atEnd()) {
        // At most 1 MiB is held at a time, whatever the size of the workbook.
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw AppError(in.errorString());
        // A short write counts as a failure too, otherwise a cut-off workbook could be committed.
        if (to.write(chunk) != chunk.size())
            throw AppError(to.errorString());
    }
}

}  // namespace

QStringList AnalysisExport::FileTypes()
{
    // Same order as the ExportFormat values, so a position in this list and a format correspond;
    // keep both in step.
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

bool AnalysisExport::FormatOfExtension(const QString& extension, ExportFormat* format)
{
    // Compares against Extension, so the spellings live in one place, but a new format must also
    // be added to this list. The extension is expected without its dot, and *format stays as it
    // was when nothing matches.
    for (ExportFormat f :
         {ExportFormat::Txt, ExportFormat::Csv, ExportFormat::Htm, ExportFormat::Rtf, ExportFormat::Xlsx})
        if (extension.compare(Extension(f), Qt::CaseInsensitive) == 0) {
            *format = f;
            return true;
        }
    return false;
}

QString AnalysisExport::FileName(const QString& chosen, ExportFormat format)
{
    // The last characters, as many as the extension has, decide; letter
    // case does not count.
    const QString extension = Extension(format);
    if (chosen.right(extension.size()).compare(extension, Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + u'.' + extension;
}

bool AnalysisExport::Write(const AnalysisRows& rows, const QStringList& fields, const QString& path,
                           ExportFormat format, const AnalysisProgress& progress)
{
    // The columns to write, in the order given; none given: every shown one.
    std::vector<int> indexes;
    std::vector<AnalysisColumn> columns;
    if (fields.isEmpty()) {
        for (size_t i = 0; i < rows.Columns().size(); ++i)
            if (!rows.Columns()[i].hidden)
                indexes.push_back(int(i));
    }
    // Names are resolved before the file is opened, so an unknown one throws with nothing created.
    // A name given twice is written twice.
    for (const QString& field : fields) {
        const int i = rows.ColumnIndex(field);
        if (i < 0)
            throw AppError(u"내보낼 열을 찾을 수 없습니다: %1"_s.arg(field));
        indexes.push_back(i);
    }
    for (int i : indexes)
        columns.push_back(rows.Columns()[size_t(i)]);

    // The total is needed only for progress reports, so the rows are not counted without a
    // callback.
    const qint64 total = progress ? rows.Count() : 0;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw AppError(Failure(path, out.errorString()));

    bool cancelled = false;
    qint64 done = 0;
    try {
        // Declared before the writer and therefore destroyed after it: the writer is gone before
        // the temporary workbook is removed.
        std::unique_ptr<QTemporaryFile> book;  // the workbook is written beside the target, then copied in
        std::unique_ptr<ExportWriter> writer;
        switch (format) {
            case ExportFormat::Txt:
                writer = std::make_unique<TextExportWriter>(out);
                break;
            case ExportFormat::Csv:
                writer = std::make_unique<CsvExportWriter>(out);
                break;
            case ExportFormat::Htm:
                writer = std::make_unique<HtmlExportWriter>(out, AnalysisDataSets::At(rows.Request().item).text);
                break;
            case ExportFormat::Rtf:
                writer = std::make_unique<RtfExportWriter>(out);
                break;
            case ExportFormat::Xlsx:
                book = std::make_unique<QTemporaryFile>(QFileInfo(path).absolutePath() + u"/.export-XXXXXX.xlsx"_s);
                // The temporary gets its unique name on open, so fileName() can be passed to the
                // writer only afterwards.
                if (!book->open())
                    throw AppError(book->errorString());
                writer = std::make_unique<XlsxExportWriter>(book->fileName());
                break;
        }
        writer->Header(columns);
        QVariantList picked;
        // Cells are picked by index in the order of the header columns; value() yields an empty
        // QVariant should a row be shorter.
        rows.Walk([&](const QVariantList& row) {
            picked.clear();
            for (int i : indexes)
                picked << row.value(i);
            writer->Row(picked);
            ++done;
            // With 2500 rows the callback runs at 1000 and 2000, and once more with 2500 after the
            // commit.
            if (progress && done % kProgressEvery == 0 && !progress(done, total)) {
                cancelled = true;
                return false;
            }
            return true;
        });
        // A cancelled export skips Finish and the copy. Finish must come before CopyInto, which
        // reads the workbook back from disk.
        if (!cancelled) {
            writer->Finish();
            if (book)
                CopyInto(book->fileName(), out);
        }
    } catch (const AppError& e) {
        out.cancelWriting();
        throw AppError(Failure(path, e.message()));
    }
    if (cancelled) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        throw AppError(Failure(path, out.errorString()));
    // The file is already in place here, so the answer of this last report is ignored.
    if (progress)
        progress(done, total);
    return true;
}

}  // namespace velmira
