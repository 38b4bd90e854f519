/*
 * Checks the download jobs by running them against an HTTP server on the loopback interface and
 * looking at what ends up on disk, in the database and in the returned report. The fixture opens a
 * temporary home and records the signals of its own HttpDownload, so a test can compare the log,
 * the progress steps and the files with what the server was told to serve. Failures are checked as
 * closely as successes: the old file, the folder listing and the table rows must be as they were
 * before. Two plain tests without the fixture cover how addresses and digests are read.
 */
#include "support/core/LoopbackHttpServer.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/common/IniFile.h"
#include "core/customers/ZipcodeBook.h"
#include "core/maintenance/DownloadJobs.h"
#include "core/maintenance/DownloadSettings.h"
#include "core/maintenance/HttpDownload.h"
#include "core/maintenance/TransferText.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Deterministic bytes in which neighbouring stretches differ, so a block lost, doubled or out of
// place breaks the comparison. i * 131 alone would repeat every 256 bytes; over that distance i /
// 7 grows by 36 or 37 and shifts the pattern. For i = 7 the sum is 917 + 1 = 918, which is stored
// as 150.
QByteArray Payload(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xFF);
    return bytes;
}

// Builds the line sha256sum would print: 64 lowercase hex digits, two spaces, the name and a
// newline. The name is the same whatever the body, so a test gets a well-formed but wrong digest
// just by passing another body.
QByteArray Sha256Line(const QByteArray& body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + "  velmirautil\n";
}

// A header and two rows with CRLF line ends, the text given as UTF-8 bytes. The last literal is
// split before the 1 because a hex escape takes in every hex digit that follows: written together,
// the 1 would become part of the escape. That 1 is what tells the two places apart when the test
// searches by name.
const QByteArray kZipCsv =
    "Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\r\n"
    "135080,\xEC\x84\x9C\xEC\x9A\xB8,\xEA\xB0\x95\xEB\x82\xA8\xEA\xB5\xAC,\xEC\x97\xAD\xEC\x82\xBC\xEB\x8F\x99,,,,\r\n"
    "135081,\xEC\x84\x9C\xEC\x9A\xB8,\xEA\xB0\x95\xEB\x82\xA8\xEA\xB5\xAC,\xEC\x97\xAD\xEC\x82\xBC"
    "1\xEB\x8F\x99,,,,\r\n";

// Each test gets its own home, database, server and downloader, so nothing served or written
// carries over to the next. Only the member http feeds the recording lists; a test that creates
// another HttpDownload gets its report but no log or progress from it.
class DownloadJobsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = home.Open();
        QObject::connect(&http, &HttpDownload::logLine, [this](const QString& l) { log << l; });
        QObject::connect(&http, &HttpDownload::statusText, [this](const QString& s) { statuses << s; });
        QObject::connect(&http, &HttpDownload::workBegin, [this](qint64 total) { begins << total; });
        QObject::connect(&http, &HttpDownload::workProgress, [this](qint64 bytes, qint64 total, qint64 ms) {
            progress.push_back({bytes, total, ms});
        });
        QObject::connect(&http, &HttpDownload::workEnd, [this] { ++ends; });
    }

    QString ProgramFile(const QString& name) const { return QDir(HomeFolders::ProgramDir()).filePath(name); }
    // Files of a folder besides the ones the home starts with: a leftover
    // temporary file of a download shows up here.
    QStringList FilesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    int ZipRows() { return db.dm->Scalar(u"SELECT COUNT(*) FROM \"Zipcode\""_s).toInt(); }

    struct Step {
        qint64 bytes, total, elapsedMs;
    };

    // The order of the members matters: they are destroyed from last to first, so the database
    // goes before the home folder that holds its file.
    TempHome home;
    OpenedDatabase db;
    LoopbackHttpServer server;
    HttpDownload http;
    QStringList log, statuses;
    // One entry for each workBegin, holding the announced size, or -1 when the server gives none.
    // Comparing the whole list therefore also checks that the signal came exactly once.
    QList<qint64> begins;
    std::vector<Step> progress;
    int ends = 0;
};

}  // namespace

TEST(DownloadSettings, ServerAndFileAddresses)
{
    struct Case {
        QString server, url;
    } cases[] = {
        {u"http://files.example.com"_s, u"http://files.example.com/help/velmira.pdf"_s},
        {u"http://files.example.com/"_s, u"http://files.example.com/help/velmira.pdf"_s},
        {u"http://10.0.0.5:8080/velmira//"_s, u"http://10.0.0.5:8080/velmira/help/velmira.pdf"_s},
        // A bare host, as the old setting held it, is plain HTTP.
        {u" files.example.com "_s, u"http://files.example.com/help/velmira.pdf"_s},
        {u"files.example.com:81"_s, u"http://files.example.com:81/help/velmira.pdf"_s},
        {u""_s, u""_s},
        {u"   "_s, u""_s},
        {u"ftp://files.example.com"_s, u""_s},
        {u"http://"_s, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadSettings::FileUrl(c.server, u"/help/velmira.pdf"_s).toString(), c.url) << c.server;

    // The server is empty in a new home, and a value written to the settings file is returned by
    // the next call, without reopening anything.
    TempHome home;
    OpenedDatabase db = home.Open();
    EXPECT_EQ(DownloadSettings::Server(), u""_s);
    ASSERT_TRUE(IniFile::Velmira().SetValue(u"Download"_s, u"Server"_s, u"http://10.0.0.5:8080"_s));
    EXPECT_EQ(DownloadSettings::Server(), u"http://10.0.0.5:8080"_s);
}

TEST(DownloadJobs, DigestAsSha256sumWritesIt)
{
    // The digit a is valid in hex and has an upper case, so one string serves both the length and
    // the case checks. Exactly 64 digits count: 63 and 65 both give an empty digest, and upper
    // case comes back as lower case so that it compares equal to a computed digest.
    const QByteArray hex = QByteArray(64, 'a');
    struct Case {
        QByteArray text;
        QString digest;
    } cases[] = {
        {hex + "  velmirautil\n", QString::fromLatin1(hex)},
        {hex + " *velmirautil\n", QString::fromLatin1(hex)},
        {hex.toUpper() + "\n", QString::fromLatin1(hex)},
        {hex, QString::fromLatin1(hex)},
        {"\\" + hex + "  velmira\\nutil\n", QString::fromLatin1(hex)},  // sha256sum escapes odd names so
        {hex.left(63) + "  velmirautil\n", u""_s},
        {hex + "0  velmirautil\n", u""_s},
        {"<html>not here</html>", u""_s},
        {"", u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadJobs::DigestOf(c.text), c.digest) << c.text.toStdString();
}

TEST_F(DownloadJobsTest, HelpFileWithItsSizeLogsTheHeadersAndLandsWhole)
{
    const QByteArray body = Payload(200 * 1024);
    server.ServeFile(u"/help/velmira.pdf"_s, body);
    const QStringList before = FilesIn(HomeFolders::ProgramDir());

    const DownloadReport report = DownloadJobs::HelpFile(http, server.BaseUrl());

    EXPECT_EQ(report.kind, DownloadReport::Kind::Done);
    EXPECT_EQ(report.title, u"Status Message"_s);
    EXPECT_EQ(report.text, u"받기가  완료 되었습니다."_s);
    EXPECT_EQ(ReadFileBytes(ProgramFile(u"velmira.pdf"_s)), body);
    // The listing is sorted by name, so the expected list has to be sorted again after the append.
    // It also proves that the file was not there before: a second entry of the same name would
    // make the lists differ.
    QStringList expected = before;
    expected << u"velmira.pdf"_s;
    expected.sort();
    EXPECT_EQ(FilesIn(HomeFolders::ProgramDir()), expected);

    EXPECT_EQ(log.value(0), u"->> GET /help/velmira.pdf HTTP/1.1"_s);
    EXPECT_TRUE(log.contains(u"->> Accept: text/html, */*"_s)) << log.join(u'\n');
    EXPECT_TRUE(log.contains(u"<<- HTTP/1.1 200 OK"_s)) << log.join(u'\n');
    EXPECT_TRUE(log.contains(u"<<- Content-Length: %1"_s.arg(body.size()))) << log.join(u'\n');
    // The log only tells what the downloader says it sent; the server's own record confirms that
    // the header went over the wire.
    EXPECT_TRUE(server.RequestLines().contains(u"Accept: text/html, */*"_s));
    EXPECT_EQ(begins, QList<qint64>{body.size()});
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().bytes, body.size());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(statuses.contains(u"Connected."_s));
}

TEST_F(DownloadJobsTest, SlowTransfersReportProgressWithAndWithoutASize)
{
    const QByteArray body = Payload(24 * 1024);
    for (const bool sized : {true, false}) {
        SCOPED_TRACE(sized ? "size announced" : "no size");
        // Both rounds use the same http, so the lists are emptied first; otherwise the second
        // round would be judged by the steps of the first.
        progress.clear();
        begins.clear();
        LoopbackHttpServer::Response slow = LoopbackHttpServer::Response::File(body).Slow(1024, 15);
        slow.contentLength = sized;
        server.Serve(u"/help/velmira.pdf"_s, slow);
        // Without this the second round could pass on the file that the first one left behind.
        QFile::remove(ProgramFile(u"velmira.pdf"_s));

        ASSERT_TRUE(DownloadJobs::HelpFile(http, server.BaseUrl()).Ok());

        EXPECT_EQ(ReadFileBytes(ProgramFile(u"velmira.pdf"_s)), body);
        EXPECT_EQ(begins, QList<qint64>{sized ? body.size() : -1});
        ASSERT_GE(progress.size(), 4u);
        // Bytes grow block by block; time passes, so a speed can be given.
        for (size_t i = 1; i < progress.size(); ++i)
            EXPECT_GE(progress[i].bytes, progress[i - 1].bytes);
        // A step from the middle is used because the first may come before any time has passed and
        // the last already has all the bytes. It must show a speed above zero, and a time left
        // only in the round where the size was announced.
        const Step mid = progress[progress.size() / 2];
        EXPECT_LT(mid.bytes, body.size());
        EXPECT_GT(mid.elapsedMs, 0);
        const QString text = TransferText::Progress(mid.bytes, mid.total, mid.elapsedMs);
        EXPECT_TRUE(text.startsWith(u"Download Speed "_s)) << text;
        EXPECT_NE(text, u"Download Speed 0.00 KB/s; "_s);
        EXPECT_EQ(text.contains(u"남은 시간 : "_s), sized) << text;
    }
}

TEST_F(DownloadJobsTest, CancelMidwayLeavesTheOldFileAndNoTemporaryFile)
{
    WriteFileBytes(ProgramFile(u"velmira.pdf"_s), "old help");
    const QStringList before = FilesIn(HomeFolders::ProgramDir());
    server.Serve(u"/help/velmira.pdf"_s, LoopbackHttpServer::Response::File(Payload(64 * 1024)).Slow(1024, 10));
    // Cancel is called from inside the downloader's own signal, so it has to work while a transfer
    // is under way. The fixture's recording connection was made earlier and runs first, so the
    // step that triggers the cancel is still recorded.
    QObject::connect(&http, &HttpDownload::workProgress, [this](qint64 bytes, qint64, qint64) {
        if (bytes >= 4096)
            http.Cancel();
    });

    const DownloadReport report = DownloadJobs::HelpFile(http, server.BaseUrl());

    EXPECT_EQ(report.kind, DownloadReport::Kind::Cancelled);
    EXPECT_TRUE(report.text.isEmpty());
    // Shows that the transfer really stopped early, and was not read to its end and then thrown
    // away.
    EXPECT_LT(progress.back().bytes, 64 * 1024);
    EXPECT_EQ(ReadFileBytes(ProgramFile(u"velmira.pdf"_s)), "old help");
    EXPECT_EQ(FilesIn(HomeFolders::ProgramDir()), before);
    // A cancelled download stays cancelled: nothing more is fetched with it.
    EXPECT_EQ(http.Fetch(QUrl(server.BaseUrl() + u"/help/velmira.pdf"_s), [](QByteArrayView) { return true; }).outcome,
              HttpDownload::Outcome::Cancelled);
}

TEST_F(DownloadJobsTest, FailedHelpDownloadsShowTheirMessageAndChangeNothing)
{
    WriteFileBytes(ProgramFile(u"velmira.pdf"_s), "old help");
    const QStringList before = FilesIn(HomeFolders::ProgramDir());
    // The place the redirect points to has the file: following it would succeed.
    server.ServeFile(u"/help/velmira.pdf"_s, "new help");
    server.Redirect(u"/moved/help/velmira.pdf"_s, (server.BaseUrl() + u"/help/velmira.pdf"_s).toLatin1());
    server.Serve(u"/cut/help/velmira.pdf"_s, LoopbackHttpServer::Response::File(Payload(10000)).StopAfter(4000));
    server.Serve(u"/broken/help/velmira.pdf"_s, LoopbackHttpServer::Response::Status(500, "Internal Server Error"));

    const QString failed = u"서버에 파일이 없거나, 서버에 연결할 수 없습니다."_s;
    struct Case {
        const char* name;
        QString server;
        QString title, text;
    } cases[] = {
        // Redirects are not followed; the server's own line is the message.
        {"302", server.BaseUrl() + u"/moved"_s, u"Exception!"_s, u"HTTP/1.1 302 Found"_s},
        {"404", server.BaseUrl() + u"/missing"_s, u"Status Message"_s, failed},
        {"500", server.BaseUrl() + u"/broken"_s, u"Status Message"_s, failed},
        {"cut short", server.BaseUrl() + u"/cut"_s, u"Status Message"_s, failed},
        {"refused", u"http://127.0.0.1:%1"_s.arg(LoopbackHttpServer::ClosedPort()), u"Status Message"_s, failed},
        {"no server set", u""_s, u"Status Message"_s, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of requests so far, so that mid(asked) below holds just those of this case. A
        // refused connection or an empty server setting adds none, the other cases at most one.
        const qsizetype asked = server.Paths().size();
        HttpDownload fresh;
        const DownloadReport report = DownloadJobs::HelpFile(fresh, c.server);
        EXPECT_EQ(report.kind, DownloadReport::Kind::Failed);
        EXPECT_EQ(report.title, c.title);
        EXPECT_EQ(report.text, c.text);
        EXPECT_EQ(ReadFileBytes(ProgramFile(u"velmira.pdf"_s)), "old help");
        EXPECT_EQ(FilesIn(HomeFolders::ProgramDir()), before);
        EXPECT_LE(server.Paths().size() - asked, 1);  // a redirect is never followed
        EXPECT_FALSE(server.Paths().mid(asked).contains(u"/help/velmira.pdf"_s));
    }
}

TEST_F(DownloadJobsTest, UtilityIsKeptOnlyWithTheRightDigest)
{
    // The old utility is written before the listing is taken, so the same list must hold after the
    // failures and after the success: the file is replaced under its name and neither a digest nor
    // a temporary file stays. The second case is a correct digest line of other content, which
    // only a real comparison can turn down.
    const QByteArray program = "#!/bin/sh\necho update\n" + Payload(5000);
    const QString path = ProgramFile(u"velmirautil"_s);
    server.ServeFile(u"/upfile/velmirautil"_s, program);
    struct Case {
        const char* name;
        std::optional<QByteArray> digest;  // nullopt: the server has none
    } cases[] = {
        {"missing digest", std::nullopt},
        {"other digest", Sha256Line(program + "x")},
        {"not a digest", QByteArray("<html>hello</html>")},
    };
    WriteFileBytes(path, "old utility");
    const QStringList before = FilesIn(HomeFolders::ProgramDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve(u"/upfile/velmirautil.sha256"_s, c.digest
                                                          ? LoopbackHttpServer::Response::File(*c.digest)
                                                          : LoopbackHttpServer::Response::Status(404, "Not Found"));
        HttpDownload fresh;
        const DownloadReport report = DownloadJobs::Utility(fresh, server.BaseUrl());
        EXPECT_EQ(report.kind, DownloadReport::Kind::Failed);
        EXPECT_EQ(report.title, u"Status Message"_s);
        EXPECT_EQ(report.text, u"서버에 파일이 없거나, 서버에 연결할 수 없습니다."_s);
        EXPECT_EQ(ReadFileBytes(path), "old utility");
        EXPECT_FALSE(QFileInfo(path).isExecutable());
        EXPECT_EQ(FilesIn(HomeFolders::ProgramDir()), before);
    }

    server.ServeFile(u"/upfile/velmirautil.sha256"_s, Sha256Line(program));
    const DownloadReport report = DownloadJobs::Utility(http, server.BaseUrl());
    EXPECT_EQ(report.kind, DownloadReport::Kind::Done);
    EXPECT_EQ(report.text, u"받기가  완료 되었습니다."_s);
    EXPECT_EQ(ReadFileBytes(path), program);
    // The old file was not executable through all the failed rounds, so the permission must come
    // from the successful download.
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    EXPECT_EQ(FilesIn(HomeFolders::ProgramDir()), before);
    // The program is asked for first and its digest second, so the downloaded bytes must not take
    // the place of the old utility until the second answer has been checked.
    EXPECT_EQ(server.Paths().mid(server.Paths().size() - 2),
              (QStringList{u"/upfile/velmirautil"_s, u"/upfile/velmirautil.sha256"_s}));
}

TEST_F(DownloadJobsTest, ZipcodeTableIsLoadedAtOnceOrNotAtAll)
{
    server.ServeFile(u"/zipcode/Zipcode.csv"_s, kZipCsv);
    const QStringList dataBefore = FilesIn(HomeFolders::DataDir());

    DownloadReport report = DownloadJobs::Zipcodes(*db.dm, http, server.BaseUrl());

    EXPECT_EQ(report.kind, DownloadReport::Kind::Done);
    EXPECT_EQ(report.title, u"Status Message"_s);
    EXPECT_EQ(report.text, u"받기가  완료 되었습니다."_s);
    EXPECT_EQ(ZipRows(), 2);
    EXPECT_EQ(ZipcodeBook::FindByDong(*db.dm, u"역삼1동"_s).size(), 1);
    EXPECT_EQ(FilesIn(HomeFolders::DataDir()), dataBefore);

    // A malformed file: the book's own reason, every row as it was.
    server.ServeFile(u"/zipcode/Zipcode.csv"_s,
                     "Zipcode,Sido,Gugun,Dong,Ri,Bunji,iland,abulk\n100021,a,b,c,,,,\n1,a\n");
    HttpDownload second;
    report = DownloadJobs::Zipcodes(*db.dm, second, server.BaseUrl());
    EXPECT_EQ(report.kind, DownloadReport::Kind::Failed);
    // Lines are counted from 1 with the header included: the header is 1, the row 100021 is 2 and
    // the short row is 3. Row 2 is well formed, so a count still at 2 afterwards shows that it was
    // not kept and that the earlier rows were not cleared.
    EXPECT_TRUE(report.text.contains(u"3번째 줄"_s)) << report.text;
    EXPECT_EQ(ZipRows(), 2);
    EXPECT_EQ(FilesIn(HomeFolders::DataDir()), dataBefore);

    // Not on the server: the message names the file.
    HttpDownload third;
    report = DownloadJobs::Zipcodes(*db.dm, third, server.BaseUrl() + u"/nothing"_s);
    EXPECT_EQ(report.text, u"서버에 파일[Zipcode.csv]이 없거나, 서버에 연결할 수 없습니다."_s);
    EXPECT_EQ(ZipRows(), 2);
}
