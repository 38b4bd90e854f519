/*
 * Tests the simulated message gateway itself, since other tests rely on its answers. It is started
 * as a process of its own and reached in two ways: with plain web requests through Fetch, and
 * through HttpMessageGateway as the program would do it. The tests cover the echoing web pages,
 * the masking of passwords in the request log, and control commands that must be turned down
 * without any effect.
 */
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "GatewayTestSupport.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace velmira {
namespace {

using namespace Qt::StringLiterals;

// The status stays 0 when no HTTP answer arrived, so a comparison with 200 or 404 fails in that
// case too.
struct Page {
    int status = 0;
    QString html;
};

// Sends a GET when body is null and a POST otherwise; a pointer is used so that an empty POST
// stays possible. The network classes work asynchronously, so a local event loop waits for the
// reply or for 10 seconds, whichever comes first. After a timeout the page has status 0 if no
// answer had begun.
Page Fetch(const QString& url, const QByteArray* body)
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
    QNetworkReply* reply = body ? network.post(request, *body) : network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    Page page{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(reply->readAll())};
    delete reply;
    return page;
}

// The service's pages echo what the program posted, decoded, so a viewer
// test can read back the user id it sent.
TEST(GatewaySim, WebPagesEchoTheQueryAndThePostedFields)
{
    test::GatewaySimProcess sim;
    ASSERT_TRUE(sim.Started()) << sim.Error().toStdString();
    // The form body as the program posts it: a space after "code=", a trailing NUL.
    const QByteArray form = QByteArray("code= 12345678&userid=a%26b%20%ED%95%9C&domain=example.kr") + '\0';
    for (const char* page : {"member/", "result/", "charge/"}) {
        const Page p = Fetch(sim.BaseUrl() + u"/monocom/htm/"_s + QString::fromLatin1(page), &form);
        EXPECT_EQ(p.status, 200) << page;
        EXPECT_TRUE(p.html.contains(u"<td id=\"userid\">a&amp;b 한</td>"_s)) << page << p.html;
        EXPECT_TRUE(p.html.contains(u"<td id=\"code\"> 12345678</td>"_s)) << page;
        EXPECT_TRUE(p.html.contains(u"<td id=\"domain\">example.kr</td>"_s)) << page;
    }
    const Page join = Fetch(sim.BaseUrl() + u"/monocom/htm/register/default.jsp?code=12345678"_s, nullptr);
    EXPECT_EQ(join.status, 200);
    EXPECT_TRUE(join.html.contains(u"<td id=\"code\">12345678</td>"_s)) << join.html;
    EXPECT_EQ(Fetch(sim.BaseUrl() + u"/monocom/htm/other/"_s, nullptr).status, 404);
}

TEST(GatewaySim, TheRequestLogNeverHoldsAPassword)
{
    test::GatewaySimProcess sim(test::kSimAccounts);
    ASSERT_TRUE(sim.Started()) << sim.Error().toStdString();
    HttpMessageGateway g(test::GatewaySettings(sim.Endpoint()));
    ASSERT_EQ(test::BindNow(g, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    // The spy is created before the call so that the signal cannot be missed. Waiting for it makes
    // sure that the unbind has been answered before the log is read.
    QSignalSpy unbound(&g, &MessageGateway::unbindFinished);
    g.Unbind(u"shop1"_s, u"pw-1&secret"_s);
    test::Await<UnbindResult>(unbound);
    const QByteArray form = "userid=shop1&user_password=pw-1%26secret&x=1";
    Fetch(sim.BaseUrl() + u"/monocom/htm/member/"_s, &form);

    const QString log = QString::fromUtf8(test::ReadFileBytes(sim.LogPath()));
    EXPECT_TRUE(log.contains(u"POST /gateway/bind"_s)) << log;
    EXPECT_TRUE(log.contains(u"POST /gateway/unbind"_s)) << log;
    EXPECT_TRUE(log.contains(u"\"userId\":\"shop1\""_s)) << log;
    // The mask must end at the next field, so x=1 has to remain readable.
    EXPECT_TRUE(log.contains(u"user_password=****&x=1"_s)) << log;
    // The word "secret" occurs in the plain password and in its %26 form alike, so this one check
    // covers both spellings.
    EXPECT_FALSE(log.contains(u"secret"_s)) << log;
}

TEST(GatewaySim, BadControlRequestsAreRefusedAndChangeNothing)
{
    test::GatewaySimProcess sim(test::kSimAccounts);
    ASSERT_TRUE(sim.Started()) << sim.Error().toStdString();
    struct Case {
        QString command;
        QJsonObject body;
    };
    const Case cases[] = {
        {u"bind"_s, {{u"result"_s, 18}}},
        {u"fail-batch"_s, {{u"batch"_s, 0}, {u"times"_s, 1}, {u"code"_s, 3}}},
        {u"fail-batch"_s, {{u"batch"_s, 1}, {u"times"_s, 1}, {u"code"_s, 1}}},
        {u"lose"_s, {{u"mode"_s, u"sometimes"_s}}},
        {u"balance"_s, {{u"id"_s, u"nobody"_s}, {u"balance"_s, 5}}},
        {u"explode"_s, {}},
    };
    // An empty answer is how the simulator's refusal shows here.
    for (const Case& c : cases)
        EXPECT_TRUE(sim.Control(c.command, c.body).isEmpty()) << c.command;
    // An ordinary bind and submit after the refused commands show that none of them took hold: a
    // planted failure would change a result, and a changed account would give another balance than
    // 980.
    HttpMessageGateway g(test::GatewaySettings(sim.Endpoint()));
    EXPECT_EQ(test::BindNow(g, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
    EXPECT_EQ(test::SubmitNow(g, 1, u"김:01011112222;"_s, 1, u"x"_s).serviceResult, 0);
    EXPECT_EQ(sim.Balance(u"shop1"_s), 980);
}

}  // namespace
}  // namespace velmira
