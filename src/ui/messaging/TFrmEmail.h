/*
 * Joins a MailSender to a dialog that holds its own recipient list, gathers server, account,
 * sender and body in edit fields and has separate lists for the possible outcomes. The button
 * handlers are public like the accessors, so calling code can fill the fields, start a step and
 * look at the result without a mouse click. List, sender and timer are plain members and end with
 * the dialog, whereas the widgets and the model are held by pointer.
 */
#pragma once

#include "core/messaging/MailSender.h"
#include "core/messaging/RecipientList.h"
#include "core/messaging/SmtpSettings.h"

#include <QDialog>
#include <QTimer>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace velmira {

class EmailRecipientModel;

// "이메일 발송": one message to the people of a list through the shop's
// SMTP account, up to 20 at once; delivered, failed and not-sent addresses
// are listed as they come.
class TFrmEmail : public QDialog {
    Q_OBJECT

public:
    // The list is taken by value and held as a member, so the caller's object need not outlive the
    // dialog, unlike in TFrmXroshot, which keeps a reference.
    TFrmEmail(RecipientList recipients, QWidget* parent = nullptr);
    ~TFrmEmail() override;

    EmailRecipientModel* Recipients() const { return m_model; }
    QLabel* CountLabel() const { return m_count; }
    QLineEdit* ServerEdit() const { return m_server; }
    QLineEdit* UserEdit() const { return m_user; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QLineEdit* SenderNameEdit() const { return m_senderName; }
    QLineEdit* SenderAddressEdit() const { return m_senderAddress; }
    QLineEdit* SubjectEdit() const { return m_subject; }
    QComboBox* BodyKind() const { return m_bodyKind; }
    QPlainTextEdit* BodyEdit() const { return m_body; }
    QPlainTextEdit* AttachmentList() const { return m_attachments; }
    QTreeWidget* Connections() const { return m_connections; }
    QListWidget* SuccessList() const { return m_success; }
    QListWidget* FailureList() const { return m_failure; }
    QListWidget* NotSentList() const { return m_notSent; }
    QPlainTextEdit* LogBox() const { return m_log; }
    QPushButton* SendButton() const { return m_send; }
    // A reference to a member: it must not be used after the dialog is gone.
    MailSender& Sender() { return m_sender; }
    // Trusted certificates for the run besides the system's ("CaFile" of the settings).
    void SetCaFile(const QString& path) { m_caFile = path; }

    void btnReadClick();
    void btnSelectAllClick();
    void btnUnselectClick();
    void btnAttachClick();
    void btnSendClick();
    void btnStopClick();
    void btnCloseClick();

    // QDialog sends accept(), reject() and the closing of a visible window through done(), so one
    // override sees them all.
    void done(int result) override;

private:
    void BuildLayout();
    void ConnectSender();
    void TimerTick();
    void OnFinished();
    void LoadSettings();
    void SaveSettings();

    RecipientList m_recipients;
    // The pointers have no initialiser here, so the constructor has to set them before an accessor
    // is used.
    EmailRecipientModel* m_model;
    QTableView* m_grid;
    QLabel* m_count;
    QProgressBar* m_progress;
    QLineEdit* m_server;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_senderName;
    QLineEdit* m_senderAddress;
    QLineEdit* m_subject;
    QComboBox* m_bodyKind;
    QPlainTextEdit* m_body;
    QPlainTextEdit* m_attachments;
    QTreeWidget* m_connections;
    QListWidget* m_success;
    QListWidget* m_failure;
    QListWidget* m_notSent;
    QPlainTextEdit* m_log;
    QPushButton* m_send;
    QString m_caFile;
    // Members are destroyed in reverse order: first the timer, then the sender, and both before
    // QDialog deletes its child widgets.
    MailSender m_sender;
    QTimer m_tick;
};

}  // namespace velmira
