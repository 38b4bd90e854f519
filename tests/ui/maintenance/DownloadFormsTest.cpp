/*
 * Runs the download forms against a local HTTP server, whose address the fixture puts into the ini
 * file. The click on the download button returns only when the transfer has ended, so a timer
 * started beforehand samples the form while it works, and the server sends slowly enough for
 * samples to be taken. Afterwards the tests compare those samples, the log, the prompts and the
 * program folder with what the server was told to send.
 */
#include "support/core/LoopbackHttpServer.h"
#include "support/core/QStringPrinter.h"
#include "support/ui/ModalDriver.h"
#include "support/ui/ShellFixture.h"

#include "core/customers/ZipcodeBook.h"
#include "ui/maintenance/TFrmDownload.h"
#include "ui/maintenance/TFrmZipcodeDownload.h"
#include "ui/shell/MenuForms.h"
#include "ui/shell/TFrmMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Byte i is i * 7 + 3 cut to eight bits: 3, 10, 17 and so on. 7 and 256 share no factor, so the
// pattern repeats only after 256 bytes, and data shifted by less than that does not compare equal.
QByteArray Payload(int size)
{
    // The bytes start out undefined; the loop below writes each of them.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

// What the form showed while the transfer ran, sampled on a short timer.
struct Seen {
    // Holds a text once for as long as it stays unchanged, so the list shows the changes and not
    // the number of samples.
    QStringList statusTexts;
    // One entry for each sample taken during a transfer; a maximum of 0 is the moving bar of an
    // unknown size.
    QList<int> gaugeMaxima;
    int gaugeValueMax = 0;
};

class DownloadFormsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Has to be in place before a form starts a download. A fatal failure in SetUp keeps the
        // test body from running, so no test goes on with another address.
        ASSERT_TRUE(IniFile::Velmira().SetValue(u"Download"_s, u"Server"_s, server.BaseUrl()));
    }

    // Samples the form every few milliseconds until it is gone; duringTransfer
    // runs at each sample taken while a transfer is under way.
    void Watch(DownloadForm* form, Seen* seen, const std::function<void()>& duringTransfer = {})
    {
        // The form owns the timer, so sampling ends with the form. seen belongs to the caller and
        // must last as long as samples are taken.
        auto* timer = new QTimer(form);
        timer->setInterval(3);
        QObject::connect(timer, &QTimer::timeout, form, [form, seen, duringTransfer] {
            const QString text = form->StatusPart(2)->text();
            // On an empty list the index is -1, for which value() returns an empty string instead
            // of failing. An empty first text is therefore not recorded.
            if (seen->statusTexts.value(seen->statusTexts.size() - 1) != text)
                seen->statusTexts << text;
            // The gauge is read only during a transfer, so its resting state before and after does
            // not get into the samples.
            if (form->IsDownloading()) {
                seen->gaugeMaxima << form->Gauge()->maximum();
                seen->gaugeValueMax = std::max(seen->gaugeValueMax, form->Gauge()->value());
                // The default argument is an empty function, which tests false and must not be
                // called.
                if (duringTransfer)
                    duringTransfer();
            }
        });
        timer->start();
    }

    QString ProgramFile(const QString& name) const { return QDir(HomeFolders::ProgramDir()).filePath(name); }

    LoopbackHttpServer server;
};

}  // namespace

TEST(DownloadForm, RequestLinesAreRedAndTheRestBlue)
{
    // The position decides: ">>" has to start at the second character, as in "->>" or "x>>". At
    // the first character, or with "<<-", the line is blue.
    struct Case {
        QString line;
        QColor colour;
    } cases[] = {
        {u"->> GET /help/velmira.pdf HTTP/1.1"_s, Qt::red},
        {u"->> Host: 127.0.0.1"_s, Qt::red},
        {u"<<- HTTP/1.1 200 OK"_s, Qt::blue},
        {u"Connected."_s, Qt::blue},
        {u">> not from the second character"_s, Qt::blue},
        {u"x>> from the second character"_s, Qt::red},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadForm::LogLineColor(c.line), c.colour) << c.line;
}

// The help command offers the download when there is no help file; the form
// fetches it with the log, gauge and texts going, and the next help command
// opens it.
TEST_F(DownloadFormsTest, HelpFileFromTheHelpCommandEndToEnd)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    // 9 bytes of header and 40 * 1024 of payload make 40,969, the size that the Content-Length
    // line and the gauge maximum must show later.
    const QByteArray pdf = "%PDF-1.4\n" + Payload(40 * 1024);
    server.Serve(u"/help/velmira.pdf"_s, LoopbackHttpServer::Response::File(pdf).Slow(4096, 15));
    TFrmMain main(dm());
    main.SetCloseCheck([] {});
    QList<QUrl> opened;
    // Records the address instead of starting a viewer, and returns true to report success.
    main.SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    MenuForms::AttachAll(main);

    Seen seen;
    QStringList log;
    QList<QColor> colours;
    QString caption, firstPart;
    bool closed = false;
    WhenModal([&](QDialog* dialog) {
        auto* form = qobject_cast<DownloadForm*>(dialog);
        ASSERT_TRUE(form);
        caption = form->windowTitle();
        firstPart = form->StatusPart(1)->text();
        // Must come before the click, which runs the whole transfer before it returns.
        Watch(form, &seen);
        QTest::mouseClick(ButtonOf(form, u"다운로드"_s), Qt::LeftButton);
        // The log is copied out here because the form belongs to the help command and may be gone
        // once trigger() returns.
        for (int i = 0; i < form->Log()->count(); ++i) {
            log << form->Log()->item(i)->text();
            colours << form->Log()->item(i)->foreground().color();
        }
        closed = !form->isVisible();
    });
    // Queued before the command runs, because the offer to download is asked before the form
    // opens. It is the first of the two prompts counted below; the second is the end message.
    prompter.AnswerYes();
    main.Action(MenuCommand::Help)->trigger();

    EXPECT_EQ(caption, u"도움말 다운로드"_s);
    EXPECT_EQ(firstPart, u"상태"_s);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ReadFileBytes(ProgramFile(u"velmira.pdf"_s)), pdf);
    ASSERT_EQ(prompter.All().size(), 2u);
    EXPECT_EQ(prompter.All()[1].title, u"Status Message"_s);
    EXPECT_EQ(prompter.All()[1].text, u"받기가  완료 되었습니다."_s);
    EXPECT_EQ(prompter.All()[1].icon, Prompter::Icon::Information);

    // indexOf gives -1 for a missing line, so the two ASSERTs must stop the test before get and ok
    // are used as indexes into colours.
    const qsizetype get = log.indexOf(u"->> GET /help/velmira.pdf HTTP/1.1"_s);
    const qsizetype ok = log.indexOf(u"<<- HTTP/1.1 200 OK"_s);
    ASSERT_GE(get, 0) << log.join(u'\n');
    ASSERT_GT(ok, get) << log.join(u'\n');
    EXPECT_EQ(colours[get], QColor(Qt::red));
    EXPECT_EQ(colours[ok], QColor(Qt::blue));
    EXPECT_TRUE(log.contains(u"<<- Content-Length: %1"_s.arg(pdf.size())));

    // A size was announced: the gauge counted bytes and a time left was shown,
    // and the end was told.
    EXPECT_TRUE(seen.gaugeMaxima.contains(pdf.size()));
    EXPECT_GT(seen.gaugeValueMax, 0);
    EXPECT_TRUE(std::any_of(seen.statusTexts.begin(), seen.statusTexts.end(), [](const QString& t) {
        return t.startsWith(u"Download Speed "_s) && t.contains(u"남은 시간 : "_s);
    })) << seen.statusTexts.join(u'\n');

    // No answer is queued and no dialog expected this time: the file now exists and goes straight
    // to the opener.
    main.Action(MenuCommand::Help)->trigger();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(ProgramFile(u"velmira.pdf"_s))});
}

// A transfer without a size shows a moving bar and a speed without time;
// "취소" stops it with nothing written, and then closes the form.
TEST_F(DownloadFormsTest, CancelStopsTheTransferAndKeepsTheFormOpen)
{
    server.Serve(u"/upfile/velmirautil"_s,
                 LoopbackHttpServer::Response::File(Payload(200 * 1024)).Slow(1024, 10).WithoutLength());
    // Offered so that it could be fetched; the check of server.Paths() below then proves that a
    // cancelled transfer does not ask for it.
    server.ServeFile(u"/upfile/velmirautil.sha256"_s, QByteArray(64, '0'));
    // Hidden files are listed too, so a partial file left under a hidden name would show in the
    // comparison after the cancel.
    const QStringList before = QDir(HomeFolders::ProgramDir()).entryList(QDir::Files | QDir::Hidden);

    TFrmDownload form;
    form.show();
    Seen seen;
    bool clicked = false;
    Watch(&form, &seen, [&] {
        // Waits for a speed text, so that the transfer is well under way when it is cancelled.
        // clicked allows one click only, since a second one after the stop would close the form.
        if (!clicked && !seen.statusTexts.filter(u"Download Speed "_s).isEmpty()) {
            clicked = true;
            QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
        }
    });
    QTest::mouseClick(form.DownloadButton(), Qt::LeftButton);

    EXPECT_EQ(form.windowTitle(), u"유틸리티 다운로드"_s);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.IsDownloading());
    EXPECT_TRUE(form.DownloadButton()->isEnabled());
    EXPECT_EQ(form.StatusPart(2)->text(), u"취소되었습니다."_s);
    EXPECT_TRUE(prompter.All().empty());
    EXPECT_FALSE(QFileInfo::exists(ProgramFile(u"velmirautil"_s)));
    EXPECT_EQ(QDir(HomeFolders::ProgramDir()).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_FALSE(server.Paths().contains(u"/upfile/velmirautil.sha256"_s));

    ASSERT_FALSE(seen.gaugeMaxima.isEmpty());
    // QProgressBar shows a moving bar when its minimum and maximum are both 0.
    EXPECT_TRUE(seen.gaugeMaxima.contains(0));
    for (const QString& text : seen.statusTexts.filter(u"Download Speed "_s))
        EXPECT_FALSE(text.contains(u"남은 시간"_s)) << text;

    // The same button has a second meaning: with no transfer running it closes the form as
    // rejected.
    QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(DownloadFormsTest, FailedZipcodeDownloadsShowTheirBoxAndKeepTheBook)
{
    // One known row, so that a failed download which emptied or refilled the book would change the
    // count of 1.
    ZipcodeBook::Insert(dm(), ZipcodeRow{0, u"100021"_s, u"서울"_s, u"중구"_s, u"명동"_s, {}, {}, {}, {}});
    // The box is expected to show the 302 itself, so the redirect is reported and not followed to
    // its target.
    server.Redirect(u"/moved/zipcode/Zipcode.csv"_s, "http://127.0.0.1:1/zipcode/Zipcode.csv");
    // With /moved the form meets the redirect and shows an error with the status line. With the
    // plain base address nothing is served for the file, which gives the friendlier warning.
    struct Case {
        const char* name;
        QString base;
        Prompter::Icon icon;
        QString title, text;
    } cases[] = {
        {"302", server.BaseUrl() + u"/moved"_s, Prompter::Icon::Error, u"Exception!"_s, u"HTTP/1.1 302 Found"_s},
        {"404", server.BaseUrl(), Prompter::Icon::Warning, u"Status Message"_s,
         u"서버에 파일[Zipcode.csv]이 없거나, 서버에 연결할 수 없습니다."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IniFile::Velmira().SetValue(u"Download"_s, u"Server"_s, c.base));
        // Without this the second case would also count the box of the first.
        prompter.Clear();
        TFrmZipcodeDownload form(dm());
        form.show();
        QTest::mouseClick(form.DownloadButton(), Qt::LeftButton);

        EXPECT_EQ(form.windowTitle(), u"우편번호 다운로드"_s);
        ASSERT_EQ(prompter.All().size(), 1u);
        EXPECT_EQ(prompter.All()[0].icon, c.icon);
        EXPECT_EQ(prompter.All()[0].title, c.title);
        EXPECT_EQ(prompter.All()[0].text, c.text);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(dm().Scalar(u"SELECT COUNT(*) FROM \"Zipcode\""_s).toInt(), 1);
    }
}
