/*
 * Declares a dialog that borrows the Dm and the recipient list by reference, owns its settings,
 * gateway and session, and leaves its widgets to Qt's parent ownership. The Build methods fill the
 * widget pointers during construction; after that LoginClick hands input to the session and
 * ConnectSession's handlers bring the results back. Two flags keep loading and saving the stored
 * fields to one time each. The public accessors hand out the same widgets the form itself works
 * with.
 */
#pragma once

#include "core/messaging/MessagingSettings.h"
#include "core/messaging/ServicePageRequest.h"
#include "core/messaging/XroshotRow.h"

#include <QDialog>
#include <QList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace velmira {

// Names are enough here, as the header holds these only by pointer or reference; code that calls
// into Session() needs the full session type.
class Dm;
class HttpMessageGateway;
class RecipientList;
class XroshotSession;

// The message form: text and voice messages to a list of people through
// the outside messaging service. Login, the account check and sending run
// asynchronously in an XroshotSession; the form shows its log, progress,
// counts and failures and never blocks.
class TFrmXroshot : public QDialog {
    Q_OBJECT

public:
    // The list is read when "발송 명단 읽기" is pressed; it must outlive the form.
    TFrmXroshot(Dm& dm, const RecipientList& recipients, QWidget* parent = nullptr);
    // Defined in the .cpp file because unique_ptr needs the complete gateway and session types to
    // delete them.
    ~TFrmXroshot() override;

    static QString Caption();  // "크로샷 메세지  전송 프로그램"
    // The palette's texts, row by row (the last row has four).
    static const QList<QStringList>& Palette();

    // Widgets, for the callers' tests.
    QTabWidget* Pages() const { return m_pages; }
    // The widgets stay owned by the form, so a caller must not delete them or use the pointers
    // after the form is gone.
    QLineEdit* UserIdEdit() const { return m_userId; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QPushButton* LoginButton() const { return m_login; }
    QPushButton* CloseButton() const { return m_close; }
    QPushButton* WebButton(ServicePageRequest::Page page) const;
    QLineEdit* SuccessBox() const { return m_success; }
    QLineEdit* FailedBox() const { return m_failed; }
    QLineEdit* SentBox() const { return m_sent; }
    QTableWidget* Grid() const { return m_grid; }
    QLineEdit* CountBox() const { return m_count; }
    QPushButton* ReadListButton() const { return m_readList; }
    QPushButton* CheckAllButton() const { return m_checkAll; }
    QPushButton* UncheckAllButton() const { return m_uncheckAll; }
    QLineEdit* SmsSubject() const { return m_smsSubject; }
    QLineEdit* SmsCallBack() const { return m_smsCallBack; }
    QPlainTextEdit* SmsText() const { return m_smsText; }
    QLabel* SmsCounter() const { return m_smsCounter; }
    // Disabled at first; the session's loginFinished signal can enable it, as it can VoiceSend().
    QPushButton* SmsSend() const { return m_smsSend; }
    QTableWidget* PaletteGrid() const { return m_palette; }
    QComboBox* ThemeBox() const { return m_theme; }
    QTreeWidget* SavedTexts() const { return m_saved; }
    QPushButton* SaveTextButton() const { return m_saveText; }
    QPushButton* DeleteTextButton() const { return m_deleteText; }
    QLineEdit* VoiceSubject() const { return m_voiceSubject; }
    QLineEdit* VoiceCallBack() const { return m_voiceCallBack; }
    QPlainTextEdit* VoiceText() const { return m_voiceText; }
    QLabel* VoiceCounter() const { return m_voiceCounter; }
    QPushButton* VoiceSend() const { return m_voiceSend; }
    QCheckBox* AnswerCheck() const { return m_answer; }
    QComboBox* AnswerCount() const { return m_answerCount; }
    QRadioButton* TelephoneFirst() const { return m_telFirst; }
    QRadioButton* MobileFirst() const { return m_mobileFirst; }
    QPlainTextEdit* Log() const { return m_log; }
    QPlainTextEdit* FailureList() const { return m_failures; }
    QLabel* BalanceLabel() const { return m_balance; }
    // The form owns the session, so the reference is good for as long as the form lives.
    XroshotSession& Session() const { return *m_session; }

protected:
    // Loads the stored fields at the first showing; later showings leave the fields as they are.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Overridden along with closeEvent, since reject() hides a dialog without sending a close
    // event.
    void reject() override;

private:
    // One reservation row. The text and the voice page hold one each, so BuildReserve and
    // ReserveToggled serve both. Copying it copies pointers, not widgets. The hour index is the
    // hour itself, while the minute index counts tens: index 3 means 30.
    struct Reserve {
        QCheckBox* check = nullptr;
        QDateEdit* date = nullptr;
        QComboBox* hour = nullptr;
        QComboBox* minute = nullptr;
    };

    // Building (TFrmXroshotPages.cpp).
    QWidget* BuildTopPanel();
    QWidget* BuildListPage();
    QWidget* BuildSmsPage();
    QWidget* BuildVoicePage();
    // Called by BuildSmsPage, which places the group beside the palette.
    QWidget* BuildSavedTexts();
    Reserve BuildReserve(QWidget* parent);
    // Needs m_palette, so BuildSmsPage has to run first.
    void FillPalette();

    // The account and the web pages (TFrmXroshot.cpp).
    void LoginClick();
    void OpenWebPage(ServicePageRequest::Page page);
    void LoadIni();
    void SaveIni();
    // Does its work once, however many ways of closing reach it.
    void Finish();
    void ConnectSession();
    void ShowCounts();
    void ShowBalance(qint64 balance);

    // The people and the sending (TFrmXroshotSend.cpp).
    void ReadListClick();
    void CheckAll(bool checked);
    QList<XroshotRow> Rows() const;
    void SendClick(XroshotKind kind);
    void SmsTextChanged();
    void VoiceTextChanged();
    void PaletteClick(int row, int column);
    void ReserveToggled(const Reserve& reserve, bool on);
    void ThemeChanged();
    void SaveTextClick();
    void DeleteTextClick();
    void SavedTextDoubleClick();

    // Borrowed like the list below; both must live longer than the form.
    Dm& m_dm;
    const RecipientList& m_recipients;
    // Read once at construction, so the prices and the web addresses in use stay the same for the
    // life of the form.
    MessagingSettings m_settings;
    // Declared before the session, which works through it: members are destroyed in reverse order,
    // so the session goes first.
    std::unique_ptr<HttpMessageGateway> m_gateway;
    std::unique_ptr<XroshotSession> m_session;
    bool m_finished = false;
    bool m_iniLoaded = false;
    bool m_editingSms = false;
    // The progress handler picks the bar by this kind; anything but Voice fills the text bar.
    XroshotKind m_sending = XroshotKind::Text;

    // The widget pointers are null until the constructor has run the Build methods, so nothing
    // that reads them may be called earlier.
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_userId = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_login = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_join = nullptr;
    QPushButton* m_member = nullptr;
    QPushButton* m_result = nullptr;
    QPushButton* m_charge = nullptr;
    QLineEdit* m_success = nullptr;
    QLineEdit* m_failed = nullptr;
    QLineEdit* m_sent = nullptr;
    QLabel* m_balance = nullptr;

    QTableWidget* m_grid = nullptr;
    QProgressBar* m_listProgress = nullptr;
    QLineEdit* m_count = nullptr;
    QPushButton* m_checkAll = nullptr;
    QPushButton* m_uncheckAll = nullptr;
    QPushButton* m_readList = nullptr;

    QLineEdit* m_smsSubject = nullptr;
    QLineEdit* m_smsCallBack = nullptr;
    QPlainTextEdit* m_smsText = nullptr;
    QLabel* m_smsCounter = nullptr;
    Reserve m_smsReserve;
    QPushButton* m_smsSend = nullptr;
    QProgressBar* m_smsProgress = nullptr;
    QTableWidget* m_palette = nullptr;
    QComboBox* m_theme = nullptr;
    QTreeWidget* m_saved = nullptr;
    QPushButton* m_saveText = nullptr;
    QPushButton* m_deleteText = nullptr;

    QLineEdit* m_voiceSubject = nullptr;
    QLineEdit* m_voiceCallBack = nullptr;
    QPlainTextEdit* m_voiceText = nullptr;
    QLabel* m_voiceCounter = nullptr;
    Reserve m_voiceReserve;
    QCheckBox* m_answer = nullptr;
    QComboBox* m_answerCount = nullptr;
    QRadioButton* m_telFirst = nullptr;
    QRadioButton* m_mobileFirst = nullptr;
    QPushButton* m_voiceSend = nullptr;
    QProgressBar* m_voiceProgress = nullptr;

    // This box and the next are filled and cleared straight by the session's signals, with no form
    // method between.
    QPlainTextEdit* m_log = nullptr;
    QPlainTextEdit* m_failures = nullptr;
};

}  // namespace velmira
