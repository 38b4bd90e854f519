/*
 * Shows a laid-out report in a maximised print preview and can save it as a PDF. Whenever the
 * dialog needs the pages it raises paintRequested, and the whole report is painted on the device
 * it passes. Saving writes the file from the same report without going through the printer.
 */
#include "ui/reports/QtReportPreview.h"

#include "core/common/AppError.h"
#include "core/reports/ReportFonts.h"
#include "core/reports/ReportPainter.h"
#include "core/reports/ReportPdf.h"
#include "ui/common/Prompter.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

void SavePdf(const LaidOutReport& report, QWidget* parent)
{
    QString path = Prompter::Current().SaveFileName(u"PDF 저장"_s, report.title + u".pdf"_s, u"PDF (*.pdf)"_s, parent);
    if (path.isEmpty())
        return;
    // A typed "list" is saved as "list.pdf", while "list.PDF" is kept as it is.
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    try {
        ReportPdf::Write(report, path);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), parent);
    }
}

}  // namespace

void QtReportPreview::Present(const LaidOutReport& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(report.title);
    ReportPainter::SetUpDevice(report, printer);

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"미리보기"_s);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    // Holding report and dialog by reference works because exec() below blocks until the dialog
    // closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &dialog](QPrinter* device) {
        QPainter painter;
        if (!painter.begin(device)) {
            Prompter::Current().Error(u"인쇄할 수 없습니다: 프린터(%1)를 열 수 없습니다."_s.arg(device->printerName()),
                                      &dialog);
            return;
        }
        // Caught inside the slot, since an exception must not travel out through Qt's signal
        // delivery.
        try {
            ReportPainter::PaintAll(report, *device, painter, ReportFonts::Default());
        } catch (const AppError& e) {
            Prompter::Current().Error(e.message(), &dialog);
        }
        painter.end();
    });
    // The button joins the first toolbar found inside the dialog; if there is none, the preview
    // opens without it.
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(u"PDF 저장"_s);
        save->setObjectName(u"savePdf"_s);
        QObject::connect(save, &QAction::triggered, &dialog, [&report, &dialog] { SavePdf(report, &dialog); });
    }
    dialog.exec();
}

}  // namespace velmira
