/*
 * Drives the message form around an XroshotSession: the constructor reads the settings, makes the
 * gateway and the session, builds the pages and only then wires the signals, because the
 * connections need the widgets. Login goes into the session, and its signals bring log lines,
 * counts, balance and failures back to the widgets. The ends of a login and of a sending decide
 * which send buttons are enabled. Web pages open in a modal viewer, apart from the session.
 * Closing or destroying the form leads to Finish, which closes the session and stores the id and
 * the callback numbers once.
 */
#include "ui/messaging/TFrmXroshot.h"

#include "core/common/IniFile.h"
#include "core/common/Won.h"
#include "core/messaging/HttpMessageGateway.h"
#include "core/messaging/XroshotSession.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"
#include "ui/messaging/TFrmDspWeb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmira {

QString TFrmXroshot::Caption()
{
    return u"크로샷 메세지  전송 프로그램"_s;
}

TFrmXroshot::TFrmXroshot(Dm& dm, const RecipientList& recipients, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_recipients(recipients), m_settings(MessagingSettings::Read())
{
    setObjectName(u"FrmXroshot"_s);
    setWindowTitle(Caption());
    resize(900, 600);

    // The session is given a reference to this gateway, so the gateway has to exist first; the
    // member order in the header makes it go last.
    m_gateway = std::make_unique<HttpMessageGateway>(m_settings);
    XroshotSessionConfig config;
    config.serverName = m_settings.serverName;
    config.agentId = m_settings.agentId;
    config.textPrice = m_settings.textPrice.Value();
    config.voicePrice = m_settings.voicePrice.Value();
    m_session = std::make_unique<XroshotSession>(*m_gateway, config);
    // The session gets the user's answer as the return value of this call. The callback captures
    // the form, which owns the session, so it is not called on a form that is gone.
    m_session->SetBalanceQuestion([this](const QString& question) { return Prompter::Current().Ask(question, this); });

    m_pages = new QTabWidget(this);
    m_pages->addTab(BuildListPage(), u"전송 명단  "_s);
    m_pages->addTab(BuildSmsPage(), u"문자  메세지   "_s);
    m_pages->addTab(BuildVoicePage(), u"음성 메세지  "_s);
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    m_pages->addTab(m_log, u"전송결과(Message Log)  "_s);
    m_failures = new QPlainTextEdit(this);
    m_failures->setReadOnly(true);
    m_pages->addTab(m_failures, u"전송실패 명단"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildTopPanel());
    layout->addWidget(m_pages, 1);

    // eventFilter casts what it watches to QWidget and handles keys for these six fields; a field
    // not listed here keeps Qt's own key handling.
    for (QWidget* w : std::initializer_list<QWidget*>{m_userId, m_password, m_smsSubject, m_smsCallBack, m_voiceSubject,
                                                      m_voiceCallBack})
        w->installEventFilter(this);

    connect(m_login, &QPushButton::clicked, this, &TFrmXroshot::LoginClick);
    connect(m_close, &QPushButton::clicked, this, &TFrmXroshot::reject);
    connect(m_join, &QPushButton::clicked, this, [this] { OpenWebPage(ServicePageRequest::Page::Register); });
    connect(m_member, &QPushButton::clicked, this, [this] { OpenWebPage(ServicePageRequest::Page::Member); });
    connect(m_result, &QPushButton::clicked, this, [this] { OpenWebPage(ServicePageRequest::Page::Result); });
    connect(m_charge, &QPushButton::clicked, this, [this] { OpenWebPage(ServicePageRequest::Page::Charge); });
    connect(m_readList, &QPushButton::clicked, this, &TFrmXroshot::ReadListClick);
    connect(m_checkAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(m_uncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(m_smsSend, &QPushButton::clicked, this, [this] { SendClick(XroshotKind::Text); });
    connect(m_voiceSend, &QPushButton::clicked, this, [this] { SendClick(XroshotKind::Voice); });
    connect(m_smsText, &QPlainTextEdit::textChanged, this, &TFrmXroshot::SmsTextChanged);
    connect(m_voiceText, &QPlainTextEdit::textChanged, this, &TFrmXroshot::VoiceTextChanged);
    connect(m_palette, &QTableWidget::cellClicked, this, &TFrmXroshot::PaletteClick);
    connect(m_smsReserve.check, &QCheckBox::toggled, this, [this](bool on) { ReserveToggled(m_smsReserve, on); });
    connect(m_voiceReserve.check, &QCheckBox::toggled, this, [this](bool on) { ReserveToggled(m_voiceReserve, on); });
    // The number of answers can be chosen only while the box is ticked.
    connect(m_answer, &QCheckBox::toggled, m_answerCount, &QWidget::setEnabled);
    connect(m_theme, &QComboBox::currentIndexChanged, this, &TFrmXroshot::ThemeChanged);
    connect(m_saveText, &QPushButton::clicked, this, &TFrmXroshot::SaveTextClick);
    connect(m_deleteText, &QPushButton::clicked, this, &TFrmXroshot::DeleteTextClick);
    connect(m_saved, &QTreeWidget::itemDoubleClicked, this, &TFrmXroshot::SavedTextDoubleClick);
    // Comes after the building, since the log, the failure list and the send buttons must exist
    // before the session's signals are tied to them.
    ConnectSession();
    FillPalette();
}

// Catches a form destroyed without having been closed. The child widgets still exist in this body,
// as the QWidget base deletes them later, so SaveIni can read them.
TFrmXroshot::~TFrmXroshot()
{
    Finish();
}

QPushButton* TFrmXroshot::WebButton(ServicePageRequest::Page page) const
{
    // Without a default branch, a compiler that checks enum switches can point out a new page; a
    // value outside these four gives nullptr.
    switch (page) {
        case ServicePageRequest::Page::Member:
            return m_member;
        case ServicePageRequest::Page::Result:
            return m_result;
        case ServicePageRequest::Page::Charge:
            return m_charge;
        case ServicePageRequest::Page::Register:
            return m_join;
    }
    return nullptr;
}

// The log and failure boxes take the session's text directly, the rest runs through the form. As a
// receiver or context object is given, Qt drops a connection when either side is destroyed.
void TFrmXroshot::ConnectSession()
{
    XroshotSession* s = m_session.get();
    connect(s, &XroshotSession::logLine, m_log, &QPlainTextEdit::appendPlainText);
    connect(s, &XroshotSession::logCleared, m_log, &QPlainTextEdit::clear);
    connect(s, &XroshotSession::alert, this,
            [this](const QString& text) { Prompter::Current().Information(text, this); });
    // Being connected and being allowed to send are separate: with a connection but canSend false,
    // the login button is done and both send buttons stay off. Without a connection the login
    // button can be pressed again.
    connect(s, &XroshotSession::loginFinished, this, [this](bool canSend) {
        const bool connected = m_session->IsConnected();
        m_login->setText(connected ? u"접속 완료"_s : u"크로샷 접속"_s);
        m_login->setEnabled(!connected);
        m_smsSend->setEnabled(canSend && m_session->CanSend(XroshotKind::Text));
        m_voiceSend->setEnabled(canSend && m_session->CanSend(XroshotKind::Voice));
    });
    connect(s, &XroshotSession::progress, this, [this](int batch, int batches) {
        // Text and voice have a bar each, and m_sending tells which one the running job fills:
        // batch 2 of 5 sets the range 0 to 5 and the value 2.
        QProgressBar* bar = m_sending == XroshotKind::Voice ? m_voiceProgress : m_smsProgress;
        bar->setRange(0, batches);
        bar->setValue(batch);
    });
    connect(s, &XroshotSession::countsChanged, this, &TFrmXroshot::ShowCounts);
    connect(s, &XroshotSession::failureAdded, m_failures, &QPlainTextEdit::appendPlainText);
    connect(s, &XroshotSession::failuresCleared, m_failures, &QPlainTextEdit::clear);
    connect(s, &XroshotSession::balanceChanged, this, &TFrmXroshot::ShowBalance);
    // The outcome flag is not used: CanSend is asked anew for both kinds, the counts are read from
    // the session, and the log page comes to the front.
    connect(s, &XroshotSession::sendFinished, this, [this](bool) {
        m_smsSend->setEnabled(m_session->CanSend(XroshotKind::Text));
        m_voiceSend->setEnabled(m_session->CanSend(XroshotKind::Voice));
        ShowCounts();
        m_pages->setCurrentWidget(m_log);
    });
}

void TFrmXroshot::ShowCounts()
{
    const XroshotCounts& c = m_session->Counts();
    m_success->setText(QString::number(c.success));
    m_failed->setText(QString::number(c.failed));
    m_sent->setText(QString::number(c.sent));
}

void TFrmXroshot::ShowBalance(qint64 balance)
{
    m_balance->setText(u"현재잔액 : "_s + Won(balance).Text());
}

void TFrmXroshot::LoginClick()
{
    // The login button is not disabled while a login runs, and Enter in the password field leads
    // here too, so the busy check keeps a second login from starting.
    if (m_session->IsConnected() || m_session->IsBusy())
        return;
    // Bad settings are told before anything goes out.
    if (const QString problem = m_settings.Problem(); !problem.isEmpty()) {
        Prompter::Current().Warning(problem, this);
        return;
    }
    // Off until loginFinished decides about both again.
    m_smsSend->setEnabled(false);
    m_voiceSend->setEnabled(false);
    // Blanks around the id are cut, but the password is passed on exactly as typed.
    m_session->Login(m_userId->text().trimmed(), m_password->text());
}

void TFrmXroshot::OpenWebPage(ServicePageRequest::Page page)
{
    const QString userId = m_userId->text().trimmed();
    // Registering works with an empty id field, the other pages insist on an id. None of them asks
    // for a login first.
    if (page != ServicePageRequest::Page::Register && userId.isEmpty()) {
        Prompter::Current().Warning(u"아이디를 입력하세요"_s, this);
        m_userId->setFocus();
        return;
    }
    const ServicePageRequest request =
        ServicePageRequest::For(page, m_settings.webBase, m_settings.partnerCode, m_settings.domain, userId);
    // exec() runs its own event loop and returns when the viewer closes. Being a local, the viewer
    // is destroyed here, before the form that is its parent.
    TFrmDspWeb viewer(this);
    viewer.Navigate(request.url, request.body, request.headerLines);
    viewer.exec();
}

void TFrmXroshot::LoadIni()
{
    // The first two arguments name an entry. The three pairs must match those in SaveIni, or a
    // stored value is not found again.
    const IniFile ini = IniFile::Velmira();
    m_userId->setText(ini.TextValue(u"id"_s, u"0"_s));
    m_smsCallBack->setText(ini.TextValue(u"stel"_s, u"0"_s));
    m_voiceCallBack->setText(ini.TextValue(u"ttel"_s, u"0"_s));
}

void TFrmXroshot::SaveIni()
{
    // The password is never written anywhere.
    IniFile ini = IniFile::Velmira();
    ini.SetValue(u"id"_s, u"0"_s, m_userId->text().trimmed());
    ini.SetValue(u"stel"_s, u"0"_s, m_smsCallBack->text());
    ini.SetValue(u"ttel"_s, u"0"_s, m_voiceCallBack->text());
}

void TFrmXroshot::Finish()
{
    // closeEvent calls Finish and then QDialog::closeEvent, which rejects a visible dialog and so
    // comes here again; the destructor is a third way. The flag lets only the first call do the
    // work.
    if (m_finished)
        return;
    m_finished = true;
    if (m_session)
        m_session->Close();
    SaveIni();
}

void TFrmXroshot::showEvent(QShowEvent* event)
{
    // Once per opening: a message box closing must not wipe what was typed.
    if (!m_iniLoaded) {
        m_iniLoaded = true;
        LoadIni();
        m_telFirst->setChecked(true);
    }
    QDialog::showEvent(event);
}

void TFrmXroshot::closeEvent(QCloseEvent* event)
{
    Finish();
    QDialog::closeEvent(event);
}

// The close button and Esc come this way, without a close event.
void TFrmXroshot::reject()
{
    Finish();
    QDialog::reject();
}

bool TFrmXroshot::eventFilter(QObject* watched, QEvent* event)
{
    // The type has to be tested before the cast to QKeyEvent below.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* widget = static_cast<QWidget*>(watched);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter in the password field logs in. It is swallowed even when connected, so it does not
    // travel on to the dialog, where it could press a default button.
    if (enter && watched == m_password) {
        if (!m_session->IsConnected())
            LoginClick();
        return true;
    }
    // The neighbours are the controls Tab reaches: the raw focus chain also
    // holds labels and page containers, which would swallow the focus.
    if (enter && (watched == m_userId || watched == m_smsSubject || watched == m_voiceSubject)) {
        FormKeys::MoveFocus(this, widget, true);
        return true;
    }
    // Down passes true and Up false, the direction of the move. m_userId is left out and keeps the
    // line edit's own handling of the arrows, as the two callback fields do for Enter.
    if (watched != m_userId && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        FormKeys::MoveFocus(this, widget, key == Qt::Key_Down);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velmira
