// Mass e-mail: 1,000 mails to a loopback aiosmtpd that takes 50 ms over each
// message, 20 transfers at once against one at a time (the ratio is the
// "speedup" counter); peak memory after 200 and after 1,000 recipients (the
// message is encoded once, so it should not grow with the count); and
// reading every customer of the 100,000-customer shop into the e-mail grid.

#include "BenchMain.h"
#include "ShopGenerator.h"

#include "core/db/Database.h"
#include "core/messaging/MailSender.h"
#include "core/messaging/RecipientList.h"
#include "ui/messaging/EmailRecipientModel.h"
#include "ui/messaging/TFrmEmail.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <map>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Peak resident memory of this process so far, in kB.
double PeakRssKb()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// aiosmtpd on loopback, plain SMTP with AUTH LOGIN, 50 ms a message.
class Server {
public:
    Server()
    {
        const QString script =
            QFileInfo(QStringLiteral(__FILE__)).dir().filePath(u"../tests/support/smtp_test_server.py"_s);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(u"/usr/bin/python3"_s,
                        {script, u"--user"_s, u"shop"_s, u"--password"_s, u"pw"_s, u"--delay-ms"_s, u"50"_s});
        m_process.waitForStarted(10000);
        while (!m_process.canReadLine() && m_process.waitForReadyRead(20000)) {
        }
        port = m_process.readLine().trimmed().toInt();
    }
    ~Server()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    int port = 0;

private:
    QProcess m_process;
};

Server& SharedServer()
{
    static Server server;
    return server;
}

std::map<int, double>& Seconds()
{
    static std::map<int, double> s;
    return s;
}

// args: recipients, connections.
void BM_SendMails(benchmark::State& state)
{
    const int count = int(state.range(0)), connections = int(state.range(1));
    Server& server = SharedServer();
    if (server.port <= 0) {
        state.SkipWithError("the SMTP server did not start (/usr/bin/python3 with aiosmtpd)");
        return;
    }
    MailContent content{u"벨미라 미용실"_s,
                        u"shop@example.com"_s,
                        u"12월 이벤트 안내"_s,
                        true,
                        u"<p>안녕하세요</p>"_s.repeated(200),
                        {}};
    const MailMessage message = MailMessage::Build(content, QDateTime::currentDateTime());
    QStringList addresses;
    for (int i = 0; i < count; ++i)
        addresses << u"c%1@example.com"_s.arg(i);
    SmtpAccount account;
    account.endpoint = SmtpEndpoint::Parse(u"127.0.0.1:%1"_s.arg(server.port));
    account.user = u"shop"_s;
    account.password = u"pw"_s;
    account.connections = connections;
    int delivered = 0;
    double seconds = 0;
    for (auto _ : state) {
        MailSender sender;
        QEventLoop loop;
        QObject::connect(&sender, &MailSender::finished, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        sender.Start(account, message, content.senderAddress, addresses);
        loop.exec();
        seconds = double(clock.nsecsElapsed()) / 1e9;
        delivered = sender.DeliveredCount();
    }
    state.counters["delivered"] = delivered;
    state.counters["mails/s"] = double(delivered) / seconds;
    state.counters["peakRssKB"] = PeakRssKb();
    if (count == 1000) {
        Seconds()[connections] = seconds;
        if (Seconds().count(1) && Seconds().count(20))
            state.counters["speedup"] = Seconds()[1] / Seconds()[20];
    }
}
BENCHMARK(BM_SendMails)
    ->Args({200, 20})
    ->Args({1000, 20})
    ->Args({1000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "명단 읽기" over every customer of the big shop.
void BM_ReadEmailGrid(benchmark::State& state)
{
    OpenedDatabase db = OpenHomeDatabase(bench::BigShopHome());
    RecipientList everyone(*db.dm, u"SELECT %1 FROM Gomast ORDER BY Gono"_s.arg(RecipientList::Columns().join(u", "_s)),
                           {});
    int rows = 0;
    for (auto _ : state) {
        TFrmEmail form(everyone);
        form.btnReadClick();
        rows = form.Recipients()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ReadEmailGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return velmira::bench::RunBenchmarks(argc, argv, true);
}
