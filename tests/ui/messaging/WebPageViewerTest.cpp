#include "support/core/GatewaySimProcess.h"

#include "core/messaging/ServicePageRequest.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/messaging/TFrmDspWeb.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using Page = ServicePageRequest::Page;

const QString PartnerCode = u"12345678"_s;
const QString Domain = u"salon.example.kr"_s;

// Opens a service page the way the messaging form does and waits for it.
bool Open(TFrmDspWeb& viewer, const GatewaySimProcess& sim, Page page, const QString& userId)
{
    const ServicePageRequest request = ServicePageRequest::For(page, sim.BaseUrl(), PartnerCode, Domain, userId);
    QSignalSpy loaded(viewer.Browser()->page(), &QWebEnginePage::loadFinished);
    viewer.Navigate(request.url, request.body, request.headerLines);
    return loaded.wait(20000) && loaded.constLast().at(0).toBool();
}

// A script's result, run in the page that is shown.
QString Evaluate(TFrmDspWeb& viewer, const QString& script)
{
    QString result;
    bool done = false;
    viewer.Browser()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&done] { return done; }, 10000))
        return u"<no answer>"_s;
    return result;
}

// The text of an echoed field on the simulator's page (null when absent).
QString Field(TFrmDspWeb& viewer, const QString& id)
{
    return Evaluate(viewer,
                    u"(function(){var e=document.getElementById('%1');return e?e.textContent:'<none>';})()"_s.arg(id));
}

}  // namespace

// The account pages are posted natively; what the service receives must be
// the user id as typed, whatever characters it holds.
TEST(WebPageViewer, MemberPageReceivesThePostedFieldsWhole)
{
    GatewaySimProcess sim;
    ASSERT_TRUE(sim.Started()) << qPrintable(sim.Error());
    const QString ids[] = {u"salon01"_s, u"kim&lee=1 2"_s, u"미용실%+"_s};
    for (const QString& id : ids) {
        SCOPED_TRACE(qPrintable(id));
        TFrmDspWeb viewer;
        viewer.show();
        ASSERT_TRUE(Open(viewer, sim, Page::Member, id));
        EXPECT_EQ(Evaluate(viewer, u"document.body.innerText.indexOf('method: POST') >= 0"_s), u"true"_s);
        EXPECT_EQ(Field(viewer, u"userid"_s), id);
        // The space after "code=" is part of the form the service reads.
        EXPECT_EQ(Field(viewer, u"code"_s), u" "_s + PartnerCode);
        EXPECT_EQ(Field(viewer, u"domain"_s), Domain);
        EXPECT_TRUE(viewer.StatusText().contains(u"/monocom/htm/member/"_s)) << qPrintable(viewer.StatusText());
    }
}

TEST(WebPageViewer, SignUpPageIsFetchedWithThePartnerCode)
{
    GatewaySimProcess sim;
    ASSERT_TRUE(sim.Started()) << qPrintable(sim.Error());
    TFrmDspWeb viewer;
    viewer.show();
    ASSERT_TRUE(Open(viewer, sim, Page::Register, u"ignored"_s));
    EXPECT_EQ(Evaluate(viewer, u"document.body.innerText.indexOf('method: GET') >= 0"_s), u"true"_s);
    EXPECT_EQ(Field(viewer, u"code"_s), PartnerCode);
    EXPECT_EQ(Field(viewer, u"userid"_s), u"<none>"_s);
}

// The page is drawn on the platform the program runs on (offscreen here, as
// over VNC): a grab of the browser shows the page's dark text on its light
// background, not one flat colour.
TEST(WebPageViewer, ThePageIsDrawnOffscreen)
{
    GatewaySimProcess sim;
    ASSERT_TRUE(sim.Started()) << qPrintable(sim.Error());
    TFrmDspWeb viewer;
    viewer.resize(800, 600);
    viewer.show();
    ASSERT_TRUE(Open(viewer, sim, Page::Member, u"drawn-id"_s));
    const auto drawn = [&viewer] {
        const QImage image = viewer.Browser()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0, light = 0;
        for (int y = 0; y < image.height(); y += 2) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); x += 2) {
                const int grey = qGray(line[x]);
                dark += grey < 96;
                light += grey > 160;
            }
        }
        return dark > 20 && light > image.width() * image.height() / 8;
    };
    // Painting follows the load by a frame or two.
    EXPECT_TRUE(QTest::qWaitFor(drawn, 10000));
}

// "뒤로" on the first page stays there and says nothing; after a second
// page it goes back to the first.
TEST(WebPageViewer, BackIsSilentOnTheFirstPageAndReturnsAfterASecond)
{
    GatewaySimProcess sim;
    ASSERT_TRUE(sim.Started()) << qPrintable(sim.Error());
    ScriptedPrompter prompter;
    TFrmDspWeb viewer;
    viewer.show();
    ASSERT_TRUE(Open(viewer, sim, Page::Member, u"first"_s));
    const QUrl first = viewer.Browser()->url();

    QTest::mouseClick(viewer.BackButton(), Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(viewer.Browser()->url(), first);
    EXPECT_EQ(Field(viewer, u"userid"_s), u"first"_s);
    EXPECT_TRUE(prompter.All().empty());
    EXPECT_TRUE(viewer.isVisible());

    ASSERT_TRUE(Open(viewer, sim, Page::Charge, u"second"_s));
    QSignalSpy loaded(viewer.Browser()->page(), &QWebEnginePage::loadFinished);
    QTest::mouseClick(viewer.BackButton(), Qt::LeftButton);
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_EQ(viewer.Browser()->url(), first);
    EXPECT_TRUE(prompter.All().empty());
}

// A page whose server never answers: "닫기" while it loads ends the modal
// viewer at once, and freeing it then is safe.
TEST(WebPageViewer, ClosingWhileAPageLoadsReturnsToTheCaller)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            held.append(socket);
    });

    QPointer<TFrmDspWeb> viewer = new TFrmDspWeb;
    viewer->Navigate(QUrl(u"http://127.0.0.1:%1/monocom/htm/result/"_s.arg(silent.serverPort())),
                     ServicePageRequest::FormBody(PartnerCode, u"slow"_s, Domain),
                     u"Content-Type: application/x-www-form-urlencoded\r\n"_s);
    bool sawLoading = false;
    QTimer::singleShot(0, viewer, [&] {
        sawLoading = QTest::qWaitFor([&] { return viewer->IsLoading() && !held.isEmpty(); }, 20000);
        QTest::mouseClick(viewer->CloseButton(), Qt::LeftButton);
    });
    const int result = viewer->exec();
    EXPECT_TRUE(sawLoading);
    EXPECT_EQ(result, QDialog::Rejected);
    delete viewer;
    QTest::qWait(200);
    EXPECT_TRUE(viewer.isNull());
    qDeleteAll(held);
}

// "출력" writes the page to the PDF file chosen; the posted user id is on it.
TEST(WebPageViewer, PrintWritesThePageToPdf)
{
    GatewaySimProcess sim;
    ASSERT_TRUE(sim.Started()) << qPrintable(sim.Error());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"member.pdf"_s);
    ScriptedPrompter prompter;
    prompter.AnswerFile(pdf);
    TFrmDspWeb viewer;
    viewer.show();
    ASSERT_TRUE(Open(viewer, sim, Page::Member, u"printed-id"_s));

    QSignalSpy printed(&viewer, &TFrmDspWeb::printed);
    QTest::mouseClick(viewer.PrintButton(), Qt::LeftButton);
    ASSERT_TRUE(printed.wait(20000));
    EXPECT_EQ(printed.constFirst().at(0).toString(), pdf);
    EXPECT_TRUE(printed.constFirst().at(1).toBool());
    EXPECT_EQ(prompter.Pending(), 0);

    QProcess text;
    text.start(u"pdftotext"_s, {pdf, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(u"printed-id"_s)) << qPrintable(out);
    EXPECT_TRUE(out.contains(Domain)) << qPrintable(out);
}

// A cancelled file choice prints nothing and says nothing.
TEST(WebPageViewer, PrintCancelledDoesNothing)
{
    ScriptedPrompter prompter;
    prompter.AnswerFile(QString());
    TFrmDspWeb viewer;
    QSignalSpy printed(&viewer, &TFrmDspWeb::printed);
    QTest::mouseClick(viewer.PrintButton(), Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_EQ(printed.count(), 0);
    EXPECT_EQ(prompter.All().size(), 1u);  // the file choice only
}
