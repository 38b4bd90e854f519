#include "ui/messaging/TFrmDspWeb.h"

#include "ui/common/Prompter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace velmira {

namespace {

// "Name: value\r\n" lines into the request; a line without a name is skipped.
void AddHeaders(QWebEngineHttpRequest& request, const QString& headerLines)
{
    const QStringList lines = QString(headerLines).replace(u"\r\n"_s, u"\n"_s).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            continue;
        request.setHeader(line.left(colon).trimmed().toLatin1(), line.mid(colon + 1).trimmed().toUtf8());
    }
}

}  // namespace

TFrmDspWeb::TFrmDspWeb(QWidget* parent)
    : QDialog(parent),
      // No storage name: an off-the-record profile, kept in memory only.
      m_profile(new QWebEngineProfile(this)),
      m_view(new QWebEngineView(this)),
      m_back(new QPushButton(u"뒤로"_s, this)),
      m_stop(new QPushButton(u"중지"_s, this)),
      m_refresh(new QPushButton(u"새로고침"_s, this)),
      m_print(new QPushButton(u"출력"_s, this)),
      m_close(new QPushButton(u"닫기"_s, this)),
      m_status(new QStatusBar(this))
{
    setObjectName(u"FrmDspWeb"_s);
    resize(800, 600);
    m_view->setPage(new QWebEnginePage(m_profile, m_view));

    for (QPushButton* button : {m_back, m_stop, m_refresh, m_print, m_close})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    m_status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);

    connect(m_back, &QPushButton::clicked, this, &TFrmDspWeb::BackClick);
    connect(m_stop, &QPushButton::clicked, this, &TFrmDspWeb::StopClick);
    connect(m_refresh, &QPushButton::clicked, this, &TFrmDspWeb::RefreshClick);
    connect(m_print, &QPushButton::clicked, this, &TFrmDspWeb::PrintClick);
    connect(m_close, &QPushButton::clicked, this, &TFrmDspWeb::reject);

    QWebEnginePage* page = m_view->page();
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        ShowStatus(m_view->url().toDisplayString());
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (m_loading)
            ShowStatus(u"%1 (%2%)"_s.arg(m_view->url().toDisplayString()).arg(percent));
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
        m_loading = false;
        ShowStatus(m_view->url().toDisplayString());
    });
    connect(page, &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { ShowStatus(url.isEmpty() ? m_view->url().toDisplayString() : url); });
    connect(page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(page, &QWebEnginePage::pdfPrintingFinished, this, &TFrmDspWeb::printed);
}

TFrmDspWeb::~TFrmDspWeb()
{
    // The page must go before its profile, or the profile is released while
    // a page still uses it.
    delete m_view;
    m_view = nullptr;
}

void TFrmDspWeb::Navigate(const QUrl& url, const QByteArray& body, const QString& headerLines)
{
    QWebEngineHttpRequest request(url);
    if (!body.isEmpty()) {
        request.setMethod(QWebEngineHttpRequest::Post);
        request.setPostData(body);
    }
    AddHeaders(request, headerLines);
    m_view->load(request);
}

QString TFrmDspWeb::StatusText() const
{
    return m_status->currentMessage();
}

void TFrmDspWeb::reject()
{
    // Leaving while a page still loads: stop it first, so nothing arrives
    // for a form that is going away.
    if (m_loading)
        m_view->stop();
    QDialog::reject();
}

void TFrmDspWeb::BackClick()
{
    // On the first page there is nowhere to go; that is not an error.
    if (m_view->history()->canGoBack())
        m_view->back();
}

void TFrmDspWeb::StopClick()
{
    m_view->stop();
}

void TFrmDspWeb::RefreshClick()
{
    m_view->reload();
}

void TFrmDspWeb::PrintClick()
{
    // The page goes to a PDF file, which prints or files like any other
    // document; a cancelled choice or a failed print shows nothing.
    QString name = m_view->title().trimmed();
    name.replace(u'/', u'_');
    if (name.isEmpty())
        name = u"page"_s;
    const QString path = Prompter::Current().SaveFileName(u"출력"_s, name + u".pdf"_s, u"PDF (*.pdf)"_s, this);
    if (path.isEmpty())
        return;
    m_view->page()->printToPdf(path);
}

void TFrmDspWeb::ShowStatus(const QString& text)
{
    m_status->showMessage(text);
}

}  // namespace velmira
