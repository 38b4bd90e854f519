/*
 * Checks how the HTTP gateway reports trouble below the service level: dead connections, lost or
 * malformed answers, refused plain http and refused certificates. The failure cases bind against a
 * simulator process or a small loopback web server and compare the library code that comes back.
 * The proxy and TLS tests instead watch what reaches the other end, and each has a counterpart
 * that does get through, so that silence there proves something. Both change application-wide Qt
 * defaults and rely on guard objects to put them back.
 */
#include "core/messaging/HttpMessageGateway.h"
#include "core/messaging/MessagingCodes.h"
#include "support/core/LoopbackHttpServer.h"
#include "support/core/QStringPrinter.h"

#include "GatewayTestSupport.h"
#include "SelfSignedCertificate.h"

#include <gtest/gtest.h>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <functional>

namespace velmira {
namespace {

using namespace Qt::StringLiterals;
using test::LoopbackHttpServer;

// Every way the exchange can go wrong ends as the client's library code, and
// the call still finishes through its signal (never inside the call).
TEST(HttpGatewayTransport, FailuresMapOntoLibraryCodes)
{
    test::GatewaySimProcess sim(test::kSimAccounts);
    ASSERT_TRUE(sim.Started()) << sim.Error().toStdString();
    LoopbackHttpServer web;
    web.Serve(u"/broken/bind"_s, LoopbackHttpServer::Response::Status(500, "Internal Server Error"));
    web.Serve(u"/html/bind"_s, LoopbackHttpServer::Response::File("<html>maintenance</html>"));
    web.Serve(u"/noservice/bind"_s, LoopbackHttpServer::Response::File(R"({"result": 1})"));
    // A login that succeeds (service 0) has to bring a session; without one the answer counts as
    // damaged, not as a binding.
    web.Serve(u"/nosession/bind"_s, LoopbackHttpServer::Response::File(R"({"result": 1, "service": 0})"));
    // 1.5 must not be cut down to 1, which would read as success.
    web.Serve(u"/fraction/bind"_s, LoopbackHttpServer::Response::File(R"({"result": 1.5, "service": 0})"));
    web.Serve(u"/array/bind"_s, LoopbackHttpServer::Response::File(R"([1, 0])"));

    struct Case {
        const char* what;
        QString endpoint;
        int timeoutMs;
        std::function<void()> arrange;
        int code;
    };
    const Case cases[] = {
        {"nothing listening",
         u"http://127.0.0.1:%1/gateway"_s.arg(LoopbackHttpServer::ClosedPort()),
         10000,
         {},
         MessagingCodes::ConnectionError},
        {"never answers", sim.Endpoint(), 500,
         [&] {
             // The simulator takes the request and stays silent, so the short 500 ms time-out of
             // this case is what ends the call.
             sim.Control(u"lose"_s, {{u"mode"_s, u"hang"_s}});
         },
         MessagingCodes::NoResponse},
        {"closed without an answer", sim.Endpoint(), 10000,
         [&] {
             sim.Control(u"lose"_s, {{u"mode"_s, u"close"_s}});
         },
         MessagingCodes::NoResponse},
        {"HTTP 404", sim.BaseUrl() + u"/nowhere"_s, 10000, {}, MessagingCodes::HttpError},
        {"HTTP 500", web.BaseUrl() + u"/broken"_s, 10000, {}, MessagingCodes::HttpError},
        {"not JSON", web.BaseUrl() + u"/html"_s, 10000, {}, MessagingCodes::DataTransferError},
        {"no service result", web.BaseUrl() + u"/noservice"_s, 10000, {}, MessagingCodes::DataTransferError},
        {"logged in without a session", web.BaseUrl() + u"/nosession"_s, 10000, {}, MessagingCodes::DataTransferError},
        {"a result that is no whole number",
         web.BaseUrl() + u"/fraction"_s,
         10000,
         {},
         MessagingCodes::DataTransferError},
        {"an array", web.BaseUrl() + u"/array"_s, 10000, {}, MessagingCodes::DataTransferError},
    };
    for (const Case& c : cases) {
        // The fault is set up right before its own bind and not while the table is built, so the
        // two simulator faults cannot get mixed up. An empty function tests as false and is
        // skipped.
        if (c.arrange)
            c.arrange();
        // A new gateway for each case keeps the state of one failure from colouring the next.
        HttpMessageGateway g(test::GatewaySettings(c.endpoint, c.timeoutMs));
        QSignalSpy spy(&g, &MessageGateway::bindFinished);
        g.Bind(u"shop1"_s, u"pw-1&secret"_s, u"xs1"_s);
        // Bind has returned but the event loop has not run since, so a result here would mean the
        // signal was emitted inside the call.
        EXPECT_TRUE(spy.isEmpty()) << c.what;
        const BindResult r = test::Await<BindResult>(spy);
        EXPECT_EQ(r.libraryCode, c.code) << c.what;
        EXPECT_FALSE(g.IsBound()) << c.what;
    }
    // The simulator is still healthy after all that.
    HttpMessageGateway g(test::GatewaySettings(sim.Endpoint()));
    // The hang and close faults each applied to one bind; this one must log in normally.
    EXPECT_EQ(test::BindNow(g, u"shop1"_s, u"pw-1&secret"_s).serviceResult, 0);
}

// Restores the application proxy a test has set.
struct ProxyGuard {
    // The initializer reads the proxy when the guard is built, so the guard must be declared
    // before the test sets its own. The destructor also runs when an ASSERT leaves the test early.
    QNetworkProxy saved = QNetworkProxy::applicationProxy();
    ~ProxyGuard() { QNetworkProxy::setApplicationProxy(saved); }
};

// Plain http is refused away from this computer: the password would travel
// in clear. A loopback proxy sees everything the gateway sends out, so an
// empty proxy log shows that nothing left the program.
TEST(HttpGatewayTransport, PlainHttpToAnotherComputerIsNeverContacted)
{
    ProxyGuard guard;
    LoopbackHttpServer proxy;
    // This proxy is application-wide, so the gateway's requests go through it without any setting
    // of its own.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, QUrl(proxy.BaseUrl()).port()));

    HttpMessageGateway plain(test::GatewaySettings(u"http://msg.example.kr/gateway"_s));
    QSignalSpy bound(&plain, &MessageGateway::bindFinished);
    plain.Bind(u"shop1"_s, u"pw-1&secret"_s, u"xs1"_s);
    EXPECT_TRUE(bound.isEmpty());
    EXPECT_EQ(test::Await<BindResult>(bound).libraryCode, MessagingCodes::ConnectionError);
    QSignalSpy submitted(&plain, &MessageGateway::submitFinished);
    // The bind above failed, so this gateway is unbound; the submit is still expected to report
    // the connection error.
    EXPECT_EQ(test::SubmitNow(plain, 1, u"김:01011112222;"_s, 1, u"s"_s).libraryCode, MessagingCodes::ConnectionError);
    // Gives a request that was wrongly sent the time to show up in the proxy's log before the log
    // is checked.
    QTest::qWait(100);
    EXPECT_TRUE(proxy.RequestLines().isEmpty()) << proxy.RequestLines().join(u'\n');

    // The same proxy does see an https endpoint being reached.
    HttpMessageGateway secure(test::GatewaySettings(u"https://msg.example.kr/gateway"_s));
    // The bind fails here too, as the loopback server opens no real tunnel. What counts is the
    // CONNECT line in its log: it shows that the proxy was in use and would have caught the plain
    // requests above.
    EXPECT_EQ(test::BindNow(secure, u"shop1"_s, u"pw-1&secret"_s).libraryCode, MessagingCodes::ConnectionError);
    ASSERT_FALSE(proxy.RequestLines().isEmpty());
    EXPECT_TRUE(proxy.RequestLines().first().startsWith(u"CONNECT msg.example.kr:443"_s))
        << proxy.RequestLines().first();
}

// Restores the default TLS configuration a test has changed.
struct TlsDefaultsGuard {
    QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    ~TlsDefaultsGuard() { QSslConfiguration::setDefaultConfiguration(saved); }
};

// A TLS server with a certificate nobody vouches for: the gateway must not
// talk to it (5), and does once the certificate is trusted, so it is the
// verification that stopped it.
TEST(HttpGatewayTransport, AnUntrustedCertificateIsRefused)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    // Must come before the default configuration is changed further down, as it saves the state it
    // finds.
    TlsDefaultsGuard guard;
    const QSslCertificate certificate(test::kSelfSignedCertificate);
    ASSERT_FALSE(certificate.isNull());
    QSslServer server;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(QSslKey(test::kSelfSignedKey, QSsl::Ec));
    server.setSslConfiguration(config);
    // Port 0 lets the system pick a free port, which the endpoint below reads back.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int requests = 0;
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&] {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&requests, socket] {
                // peek leaves the bytes in the buffer, so a request head that arrives in pieces is
                // seen whole on a later readyRead. The "answered" property stops further data,
                // such as the request body, from setting off a second answer.
                if (!socket->peek(1 << 16).contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                ++requests;
                const QByteArray body = R"({"result": 1, "service": 0, "session": "s1"})";
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                    "Content-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closes only after the bytes written above have gone out, so the answer is not
                // cut short.
                socket->disconnectFromHost();
            });
        }
    });
    const QString endpoint = u"https://127.0.0.1:%1/gateway"_s.arg(server.serverPort());

    HttpMessageGateway refused(test::GatewaySettings(endpoint));
    EXPECT_EQ(test::BindNow(refused, u"shop1"_s, u"pw-1&secret"_s).libraryCode, MessagingCodes::ConnectionError);
    // No request was read, so the refusal came during the handshake, before the password could be
    // sent.
    EXPECT_EQ(requests, 0);

    // The certificate is self-signed, so adding it to the authorities is enough to complete its
    // chain. The second gateway is created after this default is in place.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    HttpMessageGateway trusted(test::GatewaySettings(endpoint));
    const BindResult r = test::BindNow(trusted, u"shop1"_s, u"pw-1&secret"_s);
    EXPECT_EQ(r.libraryCode, MessagingCodes::Success);
    EXPECT_EQ(r.serviceResult, 0);
    // The counter moves from 0 to 1, which shows that the server works and that the earlier zero
    // was not a broken setup.
    EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace velmira
