/*
 * Drives the messaging form by mouse and keyboard against a gateway simulator: login, sending,
 * failure reports, the text counters, the saved texts and the settings kept in the ini file. The
 * fixture starts the simulator, points the ini file at it, adds three customers and only then
 * builds the form. A test that sends logs in through Login(), acts on the widgets and waits with
 * qWaitFor, since the session works through the event loop. Results are read from the form, the
 * prompter and, in places, the simulator's own counts.
 */
#include "support/core/GatewaySimProcess.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/ui/ModalDriver.h"

#include "core/common/IniFile.h"
#include "core/messaging/RecipientList.h"
#include "core/messaging/XroshotSession.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/messaging/TFrmDspWeb.h"
#include "ui/messaging/TFrmXroshot.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// The log and the ini file are searched for this text, so it must not occur there for any other
// reason.
const QString Password = u"s3cret-Pw!"_s;

// The accounts differ in what decides about sending: shop and poor can send, nobill is turned away
// after login with a message about billing, and poor's balance of 30 is less than two messages
// cost.
QJsonArray Accounts()
{
    return {
        QJsonObject{{u"id"_s, u"shop"_s},
                    {u"password"_s, Password},
                    {u"accountState"_s, 2},
                    {u"paymentMethod"_s, 23},
                    {u"balance"_s, 100000},
                    {u"serviceNumber"_s, u"0700001234"_s},
                    {u"senderName"_s, u"우리 미용실"_s},
                    {u"mobile"_s, u"01099998888"_s}},
        QJsonObject{{u"id"_s, u"nobill"_s},
                    {u"password"_s, u"pw"_s},
                    {u"accountState"_s, 2},
                    {u"paymentMethod"_s, 10},
                    {u"balance"_s, 5000},
                    {u"serviceNumber"_s, u"0700009999"_s}},
        QJsonObject{{u"id"_s, u"poor"_s},
                    {u"password"_s, u"pw"_s},
                    {u"accountState"_s, 2},
                    {u"paymentMethod"_s, 24},
                    {u"balance"_s, 30},
                    {u"serviceNumber"_s, u"0700007777"_s}},
    };
}

// A home whose settings point at a simulator, three customers (two with a
// mobile number) and the message form on them.
class XroshotFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Started()) << qPrintable(sim.Error());
        db = home.Open();
        IniFile ini = IniFile::Velmira();
        // These have to be in the ini file before Reopen() builds the form, which is given only
        // the database and the list and so has no other way to learn where the simulator is.
        const QList<std::pair<QString, QString>> settings = {
            {u"Endpoint"_s, sim.Endpoint()},   {u"ServerName"_s, u"xroshot"_s},   {u"Domain"_s, u"xroshot.test"_s},
            {u"AgentId"_s, u"123456789012"_s}, {u"PartnerCode"_s, u"12345678"_s}, {u"WebBase"_s, sim.BaseUrl()},
            {u"TimeoutMs"_s, u"3000"_s},       {u"ReportPollMs"_s, u"100"_s},
        };
        for (const auto& [key, value] : settings)
            ASSERT_TRUE(ini.SetValue(u"Messaging"_s, key, value));
        // Nothing answers there: the send goes on with the clock as it is.
        ASSERT_TRUE(ini.SetValue(u"Time"_s, u"Server"_s, u"127.0.0.1:9"_s));
        const auto add = [&](const QString& gono, const QString& name, const QString& tel, const QString& hp) {
            db.dm->Run(u"INSERT INTO Gomast (Gono, Name, Tel1, HandPhone) VALUES (?, ?, ?, ?)"_s,
                       {gono, name, tel, hp});
        };
        add(u"1"_s, u"김하나"_s, u"02-123-4567"_s, u"010-1111-2222"_s);
        add(u"2"_s, u"이두리"_s, u""_s, u"010-3333-4444"_s);
        add(u"3"_s, u"박세찌"_s, u"031-555-6666"_s, u""_s);
        list = std::make_unique<RecipientList>(
            *db.dm, u"SELECT %1 FROM Gomast ORDER BY Gono"_s.arg(RecipientList::Columns().join(u", "_s)),
            QVariantList{});
        Reopen();
    }

    void Reopen()
    {
        // The old form is destroyed first. A plain assignment would build the new one while the
        // old one still existed, and the two would overlap on the same ini file.
        form.reset();
        form = std::make_unique<TFrmXroshot>(*db.dm, *list);
        form->show();
    }

    bool Login(const QString& id, const QString& password)
    {
        form->UserIdEdit()->setText(id);
        form->PasswordEdit()->setText(password);
        QTest::mouseClick(form->LoginButton(), Qt::LeftButton);
        // True means only that the session has gone idle, not that the account may send. qWaitFor
        // tests the condition before it waits, so the click must leave the session busy or
        // finished.
        return QTest::qWaitFor([this] { return !form->Session().IsBusy(); }, 15000);
    }

    QStringList LogLines() const { return form->Log()->toPlainText().split(u'\n'); }

    // Members are destroyed from the last to the first: the form goes before the prompter, the
    // list and the database it works with, and the simulator goes last.
    GatewaySimProcess sim{Accounts()};
    TempHome home;
    OpenedDatabase db;
    std::unique_ptr<RecipientList> list;
    ScriptedPrompter prompter;
    std::unique_ptr<TFrmXroshot> form;
};

}  // namespace

TEST_F(XroshotFormTest, LoginShowsTheAccountInTheLogAndAllowsSending)
{
    EXPECT_EQ(form->windowTitle(), u"크로샷 메세지  전송 프로그램"_s);
    EXPECT_FALSE(form->SmsSend()->isEnabled());
    ASSERT_TRUE(Login(u"shop"_s, Password));
    const QStringList log = LogLines();
    // contains() on a string list compares whole lines, so the padding before each = is part of
    // what is checked.
    for (const QString& line : {u"  크로샷번호   = 0700001234"_s, u"  발송용이름   = 우리 미용실"_s,
                                u"  결제방법      = 23"_s, u"  현재잔액      = 100000"_s})
        EXPECT_TRUE(log.contains(line)) << qPrintable(line);
    EXPECT_FALSE(form->Log()->toPlainText().contains(Password));
    EXPECT_TRUE(form->SmsSend()->isEnabled());
    EXPECT_TRUE(form->VoiceSend()->isEnabled());
    EXPECT_EQ(form->LoginButton()->text(), u"접속 완료"_s);
    EXPECT_FALSE(form->LoginButton()->isEnabled());
    EXPECT_TRUE(form->BalanceLabel()->text().contains(u"100,000"_s)) << qPrintable(form->BalanceLabel()->text());
    EXPECT_TRUE(prompter.All().empty());
}

TEST_F(XroshotFormTest, AnAccountWithoutPhoneBillingCannotSend)
{
    // Login() returns true here because the exchange comes to an end; the message and the disabled
    // buttons are what show the refusal.
    ASSERT_TRUE(Login(u"nobill"_s, u"pw"_s));
    EXPECT_EQ(prompter.Texts(), QStringList{u"전화요금 합산 청구 등록 후 이용하세요"_s});
    EXPECT_FALSE(form->SmsSend()->isEnabled());
    EXPECT_FALSE(form->VoiceSend()->isEnabled());
}

// Text messages go to mobile numbers only: the third customer has none.
TEST_F(XroshotFormTest, ASendFillsTheCountsAndRereadsTheBalance)
{
    QTest::mouseClick(form->ReadListButton(), Qt::LeftButton);
    ASSERT_EQ(form->Grid()->rowCount(), 3);
    EXPECT_EQ(form->CountBox()->text(), u"3"_s);
    ASSERT_TRUE(Login(u"shop"_s, Password));
    form->SmsSubject()->setText(u"안내"_s);
    form->SmsCallBack()->setText(u"0212345678"_s);
    form->SmsText()->setPlainText(u"예약 안내드립니다"_s);
    QTest::mouseClick(form->SmsSend(), Qt::LeftButton);
    // Idle is also the state before a send, so the wait asks for the success count as well, which
    // shows that the run has gone through.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !form->Session().IsBusy() && form->SuccessBox()->text() == u"2"_s; }, 20000))
        << qPrintable(form->Log()->toPlainText());
    EXPECT_EQ(form->SentBox()->text(), u"2"_s);
    EXPECT_EQ(form->FailedBox()->text(), u"0"_s);
    EXPECT_TRUE(form->FailureList()->toPlainText().isEmpty());
    EXPECT_TRUE(prompter.Texts().contains(XroshotSession::DoneMessage()));
    EXPECT_EQ(form->Pages()->currentWidget(), form->Log());
    // Two messages at 20 won each bring 100,000 down to 99,960. The new balance gets its own wait,
    // as it may come after the counts.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->BalanceLabel()->text().contains(u"99,960"_s); }, 10000))
        << qPrintable(form->BalanceLabel()->text());
    // A finished send needs a new login.
    EXPECT_FALSE(form->SmsSend()->isEnabled());
}

// Enter in the id and subject boxes and Up/Down in the password, subject
// and call-back boxes move like Tab and Shift+Tab; the id box keeps its
// arrows.
TEST_F(XroshotFormTest, EnterAndArrowsMoveBetweenTheBoxes)
{
    form->activateWindow();
    // focusWidget() reports a widget only while its window is active, so the cases can't start
    // before that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Case {
        int page;
        QWidget* from;
        Qt::Key key;
        QWidget* to;  // nullptr: any other control Tab reaches
    };
    TFrmXroshot& f = *form;
    // Enter in the password box is missing here because it logs in instead of moving on. For Up in
    // the SMS subject box no target is named: the control reached is only required to be visible
    // and open to Tab.
    const Case cases[] = {
        {0, f.UserIdEdit(), Qt::Key_Return, f.PasswordEdit()},
        {0, f.UserIdEdit(), Qt::Key_Down, f.UserIdEdit()},
        {0, f.UserIdEdit(), Qt::Key_Up, f.UserIdEdit()},
        {0, f.PasswordEdit(), Qt::Key_Up, f.UserIdEdit()},
        {0, f.PasswordEdit(), Qt::Key_Down, f.LoginButton()},
        {1, f.SmsSubject(), Qt::Key_Return, f.SmsCallBack()},
        {1, f.SmsSubject(), Qt::Key_Down, f.SmsCallBack()},
        {1, f.SmsSubject(), Qt::Key_Up, nullptr},
        {1, f.SmsCallBack(), Qt::Key_Up, f.SmsSubject()},
        {1, f.SmsCallBack(), Qt::Key_Down, f.SmsText()},
        {2, f.VoiceSubject(), Qt::Key_Return, f.VoiceCallBack()},
        {2, f.VoiceSubject(), Qt::Key_Down, f.VoiceCallBack()},
        {2, f.VoiceCallBack(), Qt::Key_Up, f.VoiceSubject()},
        {2, f.VoiceCallBack(), Qt::Key_Down, f.VoiceText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(u"page %1 %2 key %3"_s.arg(c.page).arg(c.from->objectName()).arg(int(c.key))));
        f.Pages()->setCurrentIndex(c.page);
        c.from->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.from);
        QTest::keyClick(c.from, c.key);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        if (c.to) {
            EXPECT_EQ(now, c.to) << now->metaObject()->className();
        } else {
            EXPECT_NE(now, c.from);
            // Focus policies are sets of bits; comparing after the mask accepts StrongFocus too,
            // which holds TabFocus along with other bits.
            EXPECT_TRUE(now->isVisible() && (now->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                << now->metaObject()->className();
        }
    }
}

TEST_F(XroshotFormTest, CallBackBoxesTakeDigitsAndBackspaceOnly)
{
    for (QLineEdit* box : {form->SmsCallBack(), form->VoiceCallBack()}) {
        box->clear();
        // Typed as key events, since the box filters what the user enters. The hyphen, the letter
        // and the space are dropped, which leaves 021234.
        QTest::keyClicks(box, u"02-12a3 4"_s);
        EXPECT_EQ(box->text(), u"021234"_s);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), u"02123"_s);
    }
}

// Enter in the password box logs in once; connected, it does nothing more.
TEST_F(XroshotFormTest, EnterInThePasswordLogsInWhileNotConnected)
{
    form->UserIdEdit()->setText(u"shop"_s);
    form->PasswordEdit()->setText(Password);
    QTest::keyClick(form->PasswordEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Session().IsConnected() && !form->Session().IsBusy(); }, 15000))
        << qPrintable(form->Log()->toPlainText());
    EXPECT_EQ(form->LoginButton()->text(), u"접속 완료"_s);
    const QString log = form->Log()->toPlainText();
    // Key_Return is the main Enter key, Key_Enter the one on the keypad. The short wait gives a
    // second login time to show, and the simulator's count of one bind confirms that none was
    // sent.
    QTest::keyClick(form->PasswordEdit(), Qt::Key_Enter);
    QTest::qWait(200);
    EXPECT_EQ(form->Log()->toPlainText(), log);
    EXPECT_EQ(sim.Control(u"state"_s).value(u"requests"_s).toObject().value(u"bind"_s).toInt(), 1);
}

// 250 text recipients in three batches; the service refuses batch 2 four
// times. Batch 3 still goes, batch 2's people are on "전송실패 명단" with
// the reason, and the boxes count them.
TEST_F(XroshotFormTest, ASkippedBatchFillsTheFailurePageAndTheCounts)
{
    // Customers 4 to 251 join the three from SetUp, and one of those has no mobile number: 250
    // recipients in batches of 100, 100 and 50. They are added after list was built, so the read
    // click has to fetch them.
    for (int i = 4; i <= 251; ++i)
        db.dm->Run(u"INSERT INTO Gomast (Gono, Name, HandPhone) VALUES (?, ?, ?)"_s,
                   {u"%1"_s.arg(i, 3, 10, QChar(u'0')), u"고객%1"_s.arg(i), u"010%1"_s.arg(i, 8, 10, QChar(u'0'))});
    QTest::mouseClick(form->ReadListButton(), Qt::LeftButton);
    ASSERT_TRUE(Login(u"shop"_s, Password));
    // Four refusals are enough for the batch to be given up; the log must show one error line for
    // each.
    sim.Control(u"fail-batch"_s, {{u"batch"_s, 2}, {u"times"_s, 4}, {u"code"_s, 3}});
    form->SmsSubject()->setText(u"안내"_s);
    form->SmsCallBack()->setText(u"0212345678"_s);
    form->SmsText()->setPlainText(u"예약 안내드립니다"_s);
    QTest::mouseClick(form->SmsSend(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !form->Session().IsBusy() && form->SuccessBox()->text() == u"150"_s; }, 30000))
        << qPrintable(form->Log()->toPlainText());

    EXPECT_EQ(sim.Control(u"state"_s).value(u"acceptedBatches"_s).toInt(), 2);
    EXPECT_EQ(LogLines().count(u"발송 [2] : FUNCTION CALL : 크로샷 데이타 전송 에러"_s), 4);
    EXPECT_EQ(form->SentBox()->text(), u"150"_s);
    EXPECT_EQ(form->FailedBox()->text(), u"100"_s);
    const QStringList failures = form->FailureList()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(failures.size(), 100);
    // The grid's rows 101 to 200 made batch 2.
    for (const int row : {100, 199}) {
        // Grid rows match batch positions only because Gono sorts as text: the padded 004 comes
        // before 1, and customer 3, who has no mobile number, comes last instead of shifting the
        // rows. Row 100 is the first of batch 2 and row 199 the last.
        const QString line = u"%1 %2 : FUNCTION CALL : 크로샷 데이타 전송 에러"_s.arg(
            form->Grid()->item(row, 2)->text(), form->Grid()->item(row, 3)->text());
        EXPECT_TRUE(failures.contains(line)) << qPrintable(line);
    }
    const QStringList shown = prompter.Texts();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().startsWith(u"전송요청을 모두 완료하지 못하였습니다."_s)) << qPrintable(shown.last());
    EXPECT_FALSE(shown.contains(XroshotSession::DoneMessage()));
}

TEST_F(XroshotFormTest, SmsCounterTakesEightyBytesAndCutsTheEightyFirst)
{
    form->SmsText()->setPlainText(QString(40, u'가'));
    EXPECT_EQ(form->SmsCounter()->text(), u"80/80 Byte"_s);
    EXPECT_TRUE(prompter.All().empty());

    form->SmsText()->setFocus();
    // setPlainText() leaves the cursor at the start. From the end the typed letter is the 81st
    // byte, so the cut removes it and not one of the 40 two-byte characters.
    form->SmsText()->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->SmsText(), u"a"_s);
    EXPECT_EQ(form->SmsText()->toPlainText(), QString(40, u'가'));
    EXPECT_EQ(form->SmsCounter()->text(), u"80/80 Byte"_s);
    EXPECT_EQ(prompter.Texts(), QStringList{u"더 이상 입력 할 수 없습니다."_s});

    // A double-byte character cut in half is dropped whole.
    prompter.Clear();
    form->SmsText()->setPlainText(QString(39, u'가') + u"a가"_s);
    // 39 * 2 + 1 + 2 makes 81 bytes. Cutting at 80 would split the last 가, so it goes entirely and
    // 79 remain.
    EXPECT_EQ(form->SmsText()->toPlainText(), QString(39, u'가') + u"a"_s);
    EXPECT_EQ(form->SmsCounter()->text(), u"79/80 Byte"_s);

    form->VoiceText()->setPlainText(u"가나다 abc"_s);
    // Three double-byte characters, a space and three letters: 6 + 1 + 3 = 10.
    EXPECT_EQ(form->VoiceCounter()->text(), u"10/1,000 Byte"_s);
}

TEST_F(XroshotFormTest, PaletteClickAppendsWhileTheTextFits)
{
    QTableWidget* palette = form->PaletteGrid();
    ASSERT_EQ(palette->rowCount(), 11);
    ASSERT_EQ(palette->columnCount(), 5);
    const auto click = [palette](int row, int column) {
        const QRect cell = palette->visualRect(palette->model()->index(row, column));
        QTest::mouseClick(palette->viewport(), Qt::LeftButton, {}, cell.center());
    };
    form->SmsText()->setPlainText(u"안녕"_s);
    click(3, 4);
    EXPECT_EQ(form->SmsText()->toPlainText(), u"안녕`_`"_s);
    click(10, 4);  // the empty cell
    EXPECT_EQ(form->SmsText()->toPlainText(), u"안녕`_`"_s);

    form->SmsText()->setPlainText(QString(39, u'가') + u"a"_s);  // 79 bytes
    click(0, 0);                                                 // "*^^*" would make 83
    EXPECT_EQ(form->SmsText()->toPlainText(), QString(39, u'가') + u"a"_s);
    // The palette text goes in whole or not at all, and unlike typing past the limit a refusal
    // shows no message.
    EXPECT_TRUE(prompter.All().empty());
}

TEST_F(XroshotFormTest, SavedTextsAreSavedListedByThemeAndDeleted)
{
    QTreeWidget* saved = form->SavedTexts();
    form->Pages()->setCurrentIndex(1);
    // Index 0 stands for all themes: it filters nothing when listing, but a text can't be saved
    // under it.
    form->ThemeBox()->setCurrentIndex(0);
    form->SmsText()->setPlainText(u"생일 축하드려요"_s);
    QTest::mouseClick(form->SaveTextButton(), Qt::LeftButton);
    EXPECT_EQ(prompter.Texts(), QStringList{u"저장할 테마를 선택하세요."_s});
    EXPECT_EQ(saved->topLevelItemCount(), 0);

    form->ThemeBox()->setCurrentIndex(3);
    QTest::mouseClick(form->SaveTextButton(), Qt::LeftButton);
    form->ThemeBox()->setCurrentIndex(6);
    form->SmsText()->setPlainText(u"이번 주 할인"_s);
    QTest::mouseClick(form->SaveTextButton(), Qt::LeftButton);
    // Two texts are stored by now, under themes 3 and 6; the list shows one because it follows the
    // chosen theme.
    ASSERT_EQ(saved->topLevelItemCount(), 1);
    EXPECT_EQ(saved->topLevelItem(0)->text(1), u"이번 주 할인"_s);

    form->ThemeBox()->setCurrentIndex(0);  // all themes
    ASSERT_EQ(saved->topLevelItemCount(), 2);
    saved->setCurrentItem(saved->topLevelItem(0));
    const QPoint first = saved->visualItemRect(saved->topLevelItem(0)).center();
    QTest::mouseClick(saved->viewport(), Qt::LeftButton, {}, first);
    // The box still holds the second text, so finding the first one in it shows that the double
    // click loaded it.
    QTest::mouseDClick(saved->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(form->SmsText()->toPlainText(), u"생일 축하드려요"_s);

    saved->setCurrentItem(saved->topLevelItem(0));
    QTest::mouseClick(form->DeleteTextButton(), Qt::LeftButton);
    ASSERT_EQ(saved->topLevelItemCount(), 1);
    EXPECT_EQ(saved->topLevelItem(0)->text(1), u"이번 주 할인"_s);

    prompter.Clear();
    form->SmsText()->clear();
    form->ThemeBox()->setCurrentIndex(3);
    QTest::mouseClick(form->SaveTextButton(), Qt::LeftButton);
    EXPECT_EQ(prompter.Texts(), QStringList{u"저장할 내용이 없습니다."_s});
}

TEST_F(XroshotFormTest, IniValuesSurviveReopeningButNeverThePassword)
{
    form->UserIdEdit()->setText(u"shop"_s);
    form->PasswordEdit()->setText(Password);
    form->SmsCallBack()->setText(u"0211112222"_s);
    form->VoiceCallBack()->setText(u"0233334444"_s);
    QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
    Reopen();
    EXPECT_EQ(form->UserIdEdit()->text(), u"shop"_s);
    EXPECT_TRUE(form->PasswordEdit()->text().isEmpty());
    EXPECT_EQ(form->SmsCallBack()->text(), u"0211112222"_s);
    EXPECT_EQ(form->VoiceCallBack()->text(), u"0233334444"_s);
    const IniFile ini = IniFile::Velmira();
    EXPECT_EQ(ini.TextValue(u"id"_s, u"0"_s), u"shop"_s);
    EXPECT_FALSE(QString::fromUtf8(ReadFileBytes(ini.Path())).contains(Password));

    // A message box closing (an activation) keeps what was typed since.
    form->UserIdEdit()->setText(u"other"_s);
    prompter.AnswerYes();
    // The ini file still holds shop. If the form read it again on activation, the id typed since
    // would be lost; processEvents() delivers the activation before the check.
    Prompter::Current().Information(u"알림"_s, form.get());
    form->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(form->UserIdEdit()->text(), u"other"_s);
}

TEST_F(XroshotFormTest, AccountPagesNeedAnIdAndOpenTheViewerWithIt)
{
    form->UserIdEdit()->clear();
    QTest::mouseClick(form->WebButton(ServicePageRequest::Page::Member), Qt::LeftButton);
    EXPECT_EQ(prompter.Texts(), QStringList{u"아이디를 입력하세요"_s});

    // An unescaped & would end the field in a posted form, so the page would show shop alone.
    form->UserIdEdit()->setText(u"shop&1"_s);
    QString shownId;
    // Set up before the click, because the click doesn't return until the modal viewer closes;
    // reject() at the end of the callback closes it.
    WhenModal(
        [&shownId](QDialog* dialog) {
            auto* viewer = qobject_cast<TFrmDspWeb*>(dialog);
            ASSERT_NE(viewer, nullptr);
            ASSERT_TRUE(QTest::qWaitFor(
                [viewer] {
                    // Not loading is also true before the load begins, so the address and the
                    // title are checked as well.
                    return !viewer->IsLoading() && viewer->Browser()->url().isValid() &&
                           viewer->Browser()->title().contains(u"member"_s);
                },
                20000));
            // runJavaScript() answers later and its callback writes to this local variable, so the
            // function has to stay until the answer is in.
            bool done = false;
            viewer->Browser()->page()->runJavaScript(u"document.getElementById('userid').textContent"_s,
                                                     [&](const QVariant& v) {
                                                         shownId = v.toString();
                                                         done = true;
                                                     });
            EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 10000));
            viewer->reject();
        },
        20000);
    QTest::mouseClick(form->WebButton(ServicePageRequest::Page::Member), Qt::LeftButton);
    EXPECT_EQ(shownId, u"shop&1"_s);
}

// Two text messages cost 40 won against a balance of 30: the form asks
// first, and "아니오" sends nothing.
TEST_F(XroshotFormTest, ASendCostingMoreThanTheBalanceIsAskedFirst)
{
    QTest::mouseClick(form->ReadListButton(), Qt::LeftButton);
    ASSERT_TRUE(Login(u"poor"_s, u"pw"_s));
    ASSERT_TRUE(form->SmsSend()->isEnabled());
    form->SmsSubject()->setText(u"안내"_s);
    form->SmsCallBack()->setText(u"0212345678"_s);
    form->SmsText()->setPlainText(u"안내드립니다"_s);
    // The answer has to be queued before the click, as the question may come up at any time after
    // it.
    prompter.AnswerNo();
    QTest::mouseClick(form->SmsSend(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Session().IsBusy() && !prompter.Questions().empty(); }, 20000));
    const QString question = prompter.Questions().front().text;
    EXPECT_TRUE(question.contains(u"40"_s) && question.contains(u"30"_s)) << qPrintable(question);
    EXPECT_EQ(form->SentBox()->text(), u"0"_s);
    // Declining keeps the login, whereas a finished send would need a new one.
    EXPECT_TRUE(form->SmsSend()->isEnabled());
    EXPECT_TRUE(form->BalanceLabel()->text().contains(u"30"_s));
}
