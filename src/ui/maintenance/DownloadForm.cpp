#include "ui/maintenance/DownloadForm.h"

#include "core/common/AppError.h"
#include "core/maintenance/HttpDownload.h"
#include "core/maintenance/TransferText.h"
#include "ui/common/Prompter.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <climits>

namespace velmira {

using namespace Qt::StringLiterals;

DownloadForm::DownloadForm(const QString& caption, Job job, QWidget* parent) : QDialog(parent), m_job(std::move(job))
{
    setWindowTitle(caption);

    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(48, 48));
    auto* title = new QLabel(caption, this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);

    lstLog = new QListWidget(this);
    lstLog->setObjectName(u"lstLog"_s);
    lstLog->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette colours = lstLog->palette();
    colours.setColor(QPalette::Highlight, Qt::darkBlue);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    lstLog->setPalette(colours);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(u"ProgressBar"_s);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    StatusPart1 = new QLabel(u"상태"_s, this);
    StatusPart1->setMinimumWidth(60);
    StatusPart2 = new QLabel(this);
    statusBar->addWidget(StatusPart1);
    statusBar->addWidget(StatusPart2, 1);

    btnDownload = new QPushButton(u"다운로드"_s, this);
    btnDownload->setObjectName(u"btnDownload"_s);
    btnDownload->setDefault(true);
    btnCancel = new QPushButton(u"취소"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);

    auto* head = new QHBoxLayout;
    head->addWidget(Image1);
    head->addWidget(title, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lstLog, 1);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    resize(480, 360);

    connect(btnDownload, &QPushButton::clicked, this, &DownloadForm::btnDownloadClick);
    connect(btnCancel, &QPushButton::clicked, this, &DownloadForm::btnCancelClick);
}

QColor DownloadForm::LogLineColor(const QString& line)
{
    return line.mid(1).contains(u">>"_s) ? QColor(Qt::red) : QColor(Qt::blue);
}

void DownloadForm::AddLog(const QString& line)
{
    auto* item = new QListWidgetItem(line, lstLog);
    item->setForeground(LogLineColor(line));
    lstLog->setCurrentItem(item);
    lstLog->scrollToItem(item);
}

void DownloadForm::Status(const QString& text)
{
    AddLog(text);
    StatusPart2->setText(text);
}

void DownloadForm::WorkBegin(qint64 total)
{
    m_shift = 0;
    while ((total >> m_shift) > INT_MAX)
        m_shift += 10;
    // Without a size the bar can only say that something is happening.
    ProgressBar->setRange(0, total > 0 ? int(total >> m_shift) : 0);
    ProgressBar->setValue(0);
}

void DownloadForm::WorkProgress(qint64 bytes, qint64 total, qint64 elapsedMs)
{
    StatusPart2->setText(TransferText::Progress(bytes, total, elapsedMs));
    if (ProgressBar->maximum() > 0)
        ProgressBar->setValue(int(qMin(bytes, total) >> m_shift));
}

void DownloadForm::WorkEnd()
{
    StatusPart2->setText(TransferText::Complete());
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
}

void DownloadForm::btnDownloadClick()
{
    if (m_http)
        return;
    HttpDownload http;
    connect(&http, &HttpDownload::logLine, this, &DownloadForm::AddLog);
    connect(&http, &HttpDownload::statusText, this, &DownloadForm::Status);
    connect(&http, &HttpDownload::workBegin, this, &DownloadForm::WorkBegin);
    connect(&http, &HttpDownload::workProgress, this, &DownloadForm::WorkProgress);
    connect(&http, &HttpDownload::workEnd, this, &DownloadForm::WorkEnd);
    m_http = &http;
    btnDownload->setEnabled(false);

    DownloadReport report;
    try {
        report = m_job(http);
    } catch (const AppError& e) {
        report = {DownloadReport::Kind::Failed, DownloadJobs::StatusTitle(), e.message()};
    }
    m_http = nullptr;
    btnDownload->setEnabled(true);

    switch (report.kind) {
        case DownloadReport::Kind::Done:
            Prompter::Current().Message(Prompter::Icon::Information, report.title, report.text, this);
            accept();
            return;
        case DownloadReport::Kind::Failed:
            Prompter::Current().Message(
                report.title == DownloadJobs::ExceptionTitle() ? Prompter::Icon::Error : Prompter::Icon::Warning,
                report.title, report.text, this);
            return;
        case DownloadReport::Kind::Cancelled:
            Status(u"취소되었습니다."_s);
            ProgressBar->setRange(0, 100);
            ProgressBar->setValue(0);
            return;
    }
}

void DownloadForm::btnCancelClick()
{
    if (m_http)
        m_http->Cancel();
    else
        QDialog::reject();
}

void DownloadForm::reject()
{
    btnCancelClick();
}

void DownloadForm::closeEvent(QCloseEvent* event)
{
    if (m_http) {
        m_http->Cancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace velmira
