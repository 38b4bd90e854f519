/*
 * Paints a report into a PDF through a QSaveFile, so the target path changes only at commit. The
 * shorter Write supplies the default fonts and calls the other.
 */
#include "core/reports/ReportPdf.h"

#include "core/common/AppError.h"
#include "core/reports/ReportFonts.h"
#include "core/reports/ReportPainter.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace velmira {

using namespace Qt::StringLiterals;

void ReportPdf::Write(const LaidOutReport& report, const QString& path)
{
    Write(report, path, ReportFonts::Default());
}

void ReportPdf::Write(const LaidOutReport& report, const QString& path, const ReportFonts& fonts)
{
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(u"PDF 파일을 만들 수 없습니다: %1 (%2)"_s.arg(shown, file.errorString()));
    {
        QPdfWriter writer(&file);
        // Resolution and page layout are set before painter.begin, because the painter takes its
        // scale from the device and the first page starts there.
        writer.setResolution(1200);
        writer.setTitle(report.title);
        writer.setCreator(u"Velmira"_s);
        ReportPainter::SetUpDevice(report, writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            throw AppError(u"PDF 파일에 그릴 수 없습니다: %1"_s.arg(shown));
        }
        ReportPainter::PaintAll(report, writer, painter, fonts);
        // Ending the painter writes the closing part of the PDF, so it must come before commit;
        // the block also destroys the writer while file still exists.
        painter.end();
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        throw AppError(u"PDF 파일을 저장할 수 없습니다: %1 (%2)"_s.arg(shown, file.errorString()));
}

}  // namespace velmira
