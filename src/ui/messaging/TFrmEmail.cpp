/*
 * Sends one e-mail to the ticked recipients and shows how the run goes. Reading fills the
 * recipient model; sending checks the input, builds a single message and hands it to m_sender with
 * the ticked addresses. From then on the sender's signals fill the connection rows, the result
 * lists and the log, while a timer polls its progress counters. The finished signal ends the run
 * and unlocks the send button. Account settings are loaded once on opening and saved on closing.
 */
#include "ui/messaging/TFrmEmail.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/common/NumberFormat.h"
#include "core/messaging/EmailRecipients.h"
#include "core/messaging/MailMessage.h"
#include "ui/common/Prompter.h"
#include "ui/messaging/EmailRecipientModel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Push buttons in a dialog are auto-default unless told otherwise, so Enter in a line edit could
// press one of them, such as the list-reading or send button.
QPushButton* Button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

QListWidget* List(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// Gives the count label and the closing summary the same number format.
QString Count(qint64 n)
{
    return FormatByDisplayFormat(double(n), u",0"_s);
}

}  // namespace

TFrmEmail::TFrmEmail(RecipientList recipients, QWidget* parent)
    : QDialog(parent), m_recipients(std::move(recipients)), m_model(new EmailRecipientModel(this))
{
    // The layout comes first, because LoadSettings writes into the line edits that BuildLayout
    // creates.
    setWindowTitle(u"이메일 발송"_s);
    BuildLayout();
    ConnectSender();
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &TFrmEmail::TimerTick);
    // Loaded once: a message box coming and going must not undo what was typed.
    LoadSettings();
}

TFrmEmail::~TFrmEmail() = default;

void TFrmEmail::BuildLayout()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(u"StringGrid1"_s);
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_count = new QLabel(u"0"_s, this);
    m_count->setObjectName(u"lblCount"_s);
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);

    m_server = new QLineEdit(this);
    m_user = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_senderName = new QLineEdit(this);
    m_senderAddress = new QLineEdit(this);
    m_subject = new QLineEdit(this);
    m_bodyKind = new QComboBox(this);
    // HTML is preselected as the first item. btnSendClick compares the chosen text with "HTML", so
    // the caption has to match there.
    m_bodyKind->addItems({u"HTML"_s, u"Text"_s});
    m_body = new QPlainTextEdit(this);
    m_attachments = new QPlainTextEdit(this);
    m_attachments->setMaximumHeight(m_attachments->fontMetrics().height() * 4);
    for (QLineEdit* e : {m_server, m_user, m_senderAddress})
        e->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoAutoUppercase);

    m_connections = new QTreeWidget(this);
    m_connections->setObjectName(u"ListView1"_s);
    m_connections->setRootIsDecorated(false);
    // The columns are filled by position: the sender's signals write address, status and note into
    // 0 to 2, and TimerTick writes 3.
    m_connections->setHeaderLabels({u"Email Address"_s, u"Error Notes"_s, u"no"_s, u"Tick"_s});
    m_success = List(u"성공명단"_s, this);
    m_failure = List(u"실패 명단"_s, this);
    m_notSent = List(u"미발송 명단"_s, this);
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    // Once the limit is reached, the oldest lines drop out as new ones are added, so a long run
    // cannot grow the log without end.
    m_log->setMaximumBlockCount(201);

    auto* pages = new QTabWidget(this);
    auto* listPage = new QWidget(pages);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(m_grid, 1);
    listLayout->addWidget(m_progress);
    pages->addTab(listPage, u"발송 예정 명단"_s);
    pages->addTab(m_success, u"성공명단"_s);
    pages->addTab(m_failure, u"실패 명단"_s);
    pages->addTab(m_notSent, u"미발송 명단"_s);

    auto* account = new QGroupBox(u"SMTP 계정 설정"_s, this);
    auto* accountForm = new QFormLayout(account);
    accountForm->addRow(u"SMTP 계정"_s, m_server);
    accountForm->addRow(u"아이디"_s, m_user);
    accountForm->addRow(u"패스워드"_s, m_password);

    auto* message = new QFormLayout;
    message->addRow(u"보낸 사람"_s, m_senderName);
    message->addRow(u"보낸 메일"_s, m_senderAddress);
    message->addRow(u"메일 제목"_s, m_subject);
    message->addRow(u"본문 형식"_s, m_bodyKind);
    message->addRow(u"본문 내용 작성"_s, m_body);
    message->addRow(u"파일 첨부"_s, m_attachments);

    auto* read = Button(u"명단 읽기"_s, this);
    auto* all = Button(u"모두선택"_s, this);
    auto* none = Button(u"선택해제"_s, this);
    auto* attach = Button(u"첨부..."_s, this);
    // Kept as a member, unlike the other buttons, because it is switched off during a run and on
    // again by OnFinished.
    m_send = Button(u"발송"_s, this);
    auto* stop = Button(u"중지"_s, this);
    auto* close = Button(u"닫기"_s, this);
    connect(read, &QPushButton::clicked, this, &TFrmEmail::btnReadClick);
    connect(all, &QPushButton::clicked, this, &TFrmEmail::btnSelectAllClick);
    connect(none, &QPushButton::clicked, this, &TFrmEmail::btnUnselectClick);
    connect(attach, &QPushButton::clicked, this, &TFrmEmail::btnAttachClick);
    connect(m_send, &QPushButton::clicked, this, &TFrmEmail::btnSendClick);
    connect(stop, &QPushButton::clicked, this, &TFrmEmail::btnStopClick);
    connect(close, &QPushButton::clicked, this, &TFrmEmail::btnCloseClick);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {read, all, none, attach, m_send, stop, close})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(new QLabel(u"전체 발송할 인원 :"_s, this));
    buttons->addWidget(m_count);

    auto* right = new QVBoxLayout;
    right->addWidget(account);
    right->addLayout(message, 1);
    auto* upper = new QHBoxLayout;
    upper->addWidget(pages, 3);
    upper->addLayout(right, 2);
    auto* lower = new QHBoxLayout;
    lower->addWidget(m_connections, 3);
    lower->addWidget(m_log, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(upper, 3);
    layout->addLayout(lower, 2);
    resize(1000, 720);
}

void TFrmEmail::ConnectSender()
{
    // Finds the row at the moment a signal arrives instead of keeping item pointers, since each
    // run clears the tree and deletes its items. A slot beyond the last row gives null and its
    // text is dropped.
    auto row = [this](int slot) -> QTreeWidgetItem* {
        return slot < m_connections->topLevelItemCount() ? m_connections->topLevelItem(slot) : nullptr;
    };
    connect(&m_sender, &MailSender::slotAddress, this, [row](int slot, const QString& address) {
        if (QTreeWidgetItem* item = row(slot))
            item->setText(0, address);
    });
    connect(&m_sender, &MailSender::slotStatus, this, [row](int slot, const QString& status) {
        if (QTreeWidgetItem* item = row(slot))
            item->setText(1, status);
    });
    connect(&m_sender, &MailSender::slotNote, this, [row](int slot, const QString& note) {
        if (QTreeWidgetItem* item = row(slot))
            item->setText(2, note);
    });
    connect(&m_sender, &MailSender::delivered, this, [this](const QString& address) { m_success->addItem(address); });
    // Puts the server's answer behind the address; code 550 with text "no such user" reads
    // "address[550-no such user]".
    connect(&m_sender, &MailSender::failed, this, [this](const QString& address, int code, const QString& text) {
        m_failure->addItem(u"%1[%2-%3]"_s.arg(address).arg(code).arg(text));
    });
    connect(&m_sender, &MailSender::notSent, this, [this](const QString& address) { m_notSent->addItem(address); });
    // Slots count from 0 but the log shows them from 1, so slot 0 appears as [1].
    connect(&m_sender, &MailSender::protocolMessage, this,
            [this](int slot, const QString& text) { m_log->appendPlainText(u"[%1] %2"_s.arg(slot + 1).arg(text)); });
    connect(&m_sender, &MailSender::finished, this, &TFrmEmail::OnFinished);
}

// The password is not filled in, so it has to be typed each time the form opens. The CA file has
// no field; it is kept aside for the account used in btnSendClick.
void TFrmEmail::LoadSettings()
{
    const IniFile ini = IniFile::Velmira();
    const SmtpSettings s = SmtpSettings::Load(ini);
    m_server->setText(s.server);
    m_user->setText(s.user);
    m_senderName->setText(s.senderName);
    m_senderAddress->setText(s.senderAddress);
    m_caFile = s.caFile;
}

// Stores the fields as they stand, without the checks made before sending, and leaves the password
// out.
void TFrmEmail::SaveSettings()
{
    IniFile ini = IniFile::Velmira();
    SmtpSettings s;
    s.server = m_server->text();
    s.user = m_user->text();
    s.senderName = m_senderName->text();
    s.senderAddress = m_senderAddress->text();
    s.Save(ini);
}

void TFrmEmail::btnReadClick()
{
    m_progress->setValue(0);
    try {
        // The model is replaced only after Read has returned, so an AppError leaves the previous
        // list and its ticks in place.
        m_model->SetPeople(EmailRecipients::Read(m_recipients, [this](qint64 done, qint64 total) {
            // An empty list reports a total of 0, which would turn the bar into a busy animation;
            // 1 is used instead.
            m_progress->setMaximum(int(qMax<qint64>(total, 1)));
            m_progress->setValue(int(done));
        }));
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    // Every row is ticked after a read, so the row count is also the number to be sent.
    // btnSendClick sets it again from the ticks.
    m_count->setText(Count(m_model->rowCount()));
}

void TFrmEmail::btnSelectAllClick()
{
    m_model->SetAllChecked(true);
}

void TFrmEmail::btnUnselectClick()
{
    m_model->SetAllChecked(false);
}

void TFrmEmail::btnAttachClick()
{
    const QString path = Prompter::Current().OpenFileName(u"첨부"_s, QString(), u"All Files (*)"_s, this);
    // Each file takes one line of the text box, the form in which btnSendClick reads them back.
    if (!path.isEmpty())
        m_attachments->appendPlainText(path);
}

// Every check and the building of the message come before the first change to the running state,
// so an early return leaves the form ready for another try.
void TFrmEmail::btnSendClick()
{
    if (m_sender.IsRunning())
        return;
    const QStringList addresses = m_model->CheckedAddresses();
    m_count->setText(Count(addresses.size()));
    Prompter& p = Prompter::Current();
    if (addresses.isEmpty()) {
        p.Warning(u"발송할 인원이 없습니다."_s, this);
        return;
    }
    // The password is tested and later passed on untrimmed, since blanks may belong to it; server
    // and user are trimmed for the test.
    if (m_server->text().trimmed().isEmpty() || m_user->text().trimmed().isEmpty() || m_password->text().isEmpty()) {
        p.Warning(u"SMTP 계정을 입력하세요."_s, this);
        return;
    }
    if (m_senderName->text().trimmed().isEmpty() || m_senderAddress->text().trimmed().isEmpty()) {
        p.Warning(u"보내는 사람 메일 정보를 입력하세요."_s, this);
        return;
    }
    SmtpAccount account;
    // Parsed before the message is built, so a mistyped server is reported without reading any
    // attachment.
    account.endpoint = SmtpEndpoint::Parse(m_server->text());
    if (!account.endpoint.IsValid()) {
        p.Warning(u"SMTP 계정이 올바르지 않습니다.\r\r서버 이름 또는 서버 이름:포트 번호로 입력하세요."_s, this);
        return;
    }
    MailContent content;
    content.senderName = m_senderName->text();
    content.senderAddress = m_senderAddress->text().trimmed();
    content.subject = m_subject->text();
    content.html = m_bodyKind->currentText() == u"HTML"_s;
    content.body = m_body->toPlainText();
    // Blank lines are skipped and the rest trimmed, so the box may be edited by hand.
    for (const QString& line : m_attachments->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            content.attachments << line.trimmed();
    const QStringList missing = MailMessage::MissingAttachments(content.attachments);
    if (!missing.isEmpty()) {
        p.Warning(u"첨부 파일을 찾을 수 없습니다.\r\r"_s + missing.join(u'\r'), this);
        return;
    }
    MailMessage message;
    try {
        // Built once for the whole run; the recipients are not part of the content and go to Start
        // separately.
        message = MailMessage::Build(content, Clock::Now());
    } catch (const AppError& e) {
        p.Error(e.message(), this);
        return;
    }
    account.user = m_user->text().trimmed();
    account.password = m_password->text();
    account.caFile = m_caFile;

    // Stays off until OnFinished, also after a stop, so the next run cannot begin while this one
    // winds down.
    m_send->setEnabled(false);
    m_connections->clear();
    // One row per connection slot, at most 20: 7 addresses give 7 rows, 300 give 20. The rows must
    // exist before Start, or early slot signals would find none.
    for (int i = 0; i < qMin(20, int(addresses.size())); ++i)
        m_connections->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(), QString(), u"0"_s}));
    m_tick.start();
    m_sender.Start(account, message, content.senderAddress, addresses);
}

// Polls the sender's counter for each slot once a second while a run lasts; row i shows slot i.
void TFrmEmail::TimerTick()
{
    for (int i = 0; i < m_connections->topLevelItemCount(); ++i)
        m_connections->topLevelItem(i)->setText(3, QString::number(m_sender.Progress(i)));
}

void TFrmEmail::OnFinished()
{
    m_tick.stop();
    // One last poll after the timer has stopped; otherwise the column would keep values up to a
    // second old.
    TimerTick();
    m_send->setEnabled(true);
    const int sent = m_sender.DeliveredCount(), failed = m_sender.FailedCount(), notSent = m_sender.NotSentCount();
    // Success needs both counts at zero: 98 sent, 0 failed and 2 not sent still gives the warning
    // with all three numbers.
    if (failed == 0 && notSent == 0)
        Prompter::Current().Information(u"메일을 모두 발송 하였습니다.!"_s, this);
    else
        Prompter::Current().Warning(u"메일 발송을 마쳤습니다.\r\r발송: %1명\r실패: %2명\r미발송: %3명"_s.arg(
                                        Count(sent), Count(failed), Count(notSent)),
                                    this);
}

void TFrmEmail::btnStopClick()
{
    // The status column is blanked before Stop, so any status reported during the stop is written
    // afterwards and stays visible.
    for (int i = 0; i < m_connections->topLevelItemCount(); ++i)
        m_connections->topLevelItem(i)->setText(1, QString());
    m_sender.Stop();
}

void TFrmEmail::btnCloseClick()
{
    reject();
}

// The close button and Esc both reach this through reject(), so stopping the run and saving the
// settings belong here and not in btnCloseClick.
void TFrmEmail::done(int result)
{
    if (m_sender.IsRunning()) {
        // Closing mid-run stops the run; nothing keeps going behind a closed form.
        m_sender.disconnect(this);
        // The signals are cut before Stop, so a finished signal cannot open the summary box from a
        // closing form.
        m_sender.Stop();
    }
    SaveSettings();
    QDialog::done(result);
}

}  // namespace velmira
