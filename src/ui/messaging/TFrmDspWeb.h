#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QUrl>

class QPushButton;
class QStatusBar;
class QWebEngineProfile;
class QWebEngineView;

namespace velmira {

// The web page viewer: one page of the messaging service shown inside the
// program, with "뒤로", "중지", "새로고침", "출력", "닫기" and a status bar.
// The caller navigates it, then shows it modally.
//
// The browser profile lives in memory only: a posted page carries the user
// id, and nothing of it (cache, cookies, history) is written to disk.
class TFrmDspWeb : public QDialog {
    Q_OBJECT

public:
    explicit TFrmDspWeb(QWidget* parent = nullptr);
    ~TFrmDspWeb() override;

    // Opens url; with a body the page is posted, with headerLines ("Name:
    // value" lines ended by CR LF, as the messaging form passes them) those
    // headers go with the request.
    void Navigate(const QUrl& url, const QByteArray& body = {}, const QString& headerLines = {});

    QWebEngineView* Browser() const { return m_view; }
    QPushButton* BackButton() const { return m_back; }
    QPushButton* StopButton() const { return m_stop; }
    QPushButton* RefreshButton() const { return m_refresh; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* CloseButton() const { return m_close; }
    QString StatusText() const;
    bool IsLoading() const { return m_loading; }

    // Stops a page still loading before the viewer goes.
    void reject() override;

signals:
    // "출력" has written its file (ok false: the browser could not).
    void printed(const QString& filePath, bool ok);

private:
    void BackClick();
    void StopClick();
    void RefreshClick();
    void PrintClick();
    void ShowStatus(const QString& text);

    QWebEngineProfile* m_profile;
    QWebEngineView* m_view;
    QPushButton* m_back;
    QPushButton* m_stop;
    QPushButton* m_refresh;
    QPushButton* m_print;
    QPushButton* m_close;
    QStatusBar* m_status;
    bool m_loading = false;
};

}  // namespace velmira
