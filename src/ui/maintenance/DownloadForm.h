#pragma once

#include "core/maintenance/DownloadJobs.h"

#include <QColor>
#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace velmira {

class HttpDownload;

// What the three download forms share: a picture, the transfer log, a
// progress bar, a two-part status bar ("상태" and the live text) and the
// buttons "다운로드" and "취소". The form runs one job per click and shows
// its report: "Status Message" (or "Exception!" for a redirect) boxes, and
// on success it closes.
//
// While a transfer runs, "취소", Esc and the window's close button abort it;
// nothing is written then and the form stays open.
class DownloadForm : public QDialog {
    Q_OBJECT

public:
    using Job = std::function<DownloadReport(HttpDownload&)>;

    QListWidget* Log() const { return lstLog; }
    QProgressBar* Gauge() const { return ProgressBar; }
    QLabel* StatusPart(int number) const { return number == 1 ? StatusPart1 : StatusPart2; }
    QPushButton* DownloadButton() const { return btnDownload; }
    QPushButton* CancelButton() const { return btnCancel; }
    bool IsDownloading() const { return m_http != nullptr; }

    // Request lines ("->> ") are drawn red, everything else blue.
    static QColor LogLineColor(const QString& line);

    void btnDownloadClick();
    void btnCancelClick();

protected:
    DownloadForm(const QString& caption, Job job, QWidget* parent);

    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AddLog(const QString& line);
    void WorkBegin(qint64 total);
    void WorkProgress(qint64 bytes, qint64 total, qint64 elapsedMs);
    void WorkEnd();
    void Status(const QString& text);

    Job m_job;
    HttpDownload* m_http = nullptr;
    int m_shift = 0;  // the bar counts bytes >> m_shift, so that large files fit an int

    QLabel* Image1 = nullptr;
    QListWidget* lstLog = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* StatusPart1 = nullptr;
    QLabel* StatusPart2 = nullptr;
    QPushButton* btnDownload = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace velmira
