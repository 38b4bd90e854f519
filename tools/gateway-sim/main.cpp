// gateway-sim: the outside messaging service on 127.0.0.1, for tests and
// demonstrations. The port it listens on is the first line on stdout.

#include "SimServer.h"
#include "SimService.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

// The exit code tells the caller what failed: 2 for bad options, accounts or log, 1 when the port
// cannot be opened.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"gateway-sim"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Messaging service simulator (JSON over HTTP on 127.0.0.1)."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on; 0 picks a free one."_s, u"port"_s, u"0"_s);
    const QCommandLineOption accountsOption(u"accounts"_s, u"Accounts file (JSON)."_s, u"file"_s);
    const QCommandLineOption logOption(u"log"_s, u"Request log file (default: stderr)."_s, u"file"_s);
    const QCommandLineOption textPriceOption(u"text-price"_s, u"Price of one text message, in won."_s, u"won"_s,
                                             u"20"_s);
    const QCommandLineOption voicePriceOption(u"voice-price"_s, u"Price of one voice message, in won."_s, u"won"_s,
                                              u"50"_s);
    parser.addOptions({portOption, accountsOption, logOption, textPriceOption, voicePriceOption});
    parser.process(app);

    // A failed conversion returns 0, which would pass as a valid port or price, so the flags are
    // needed to tell the two apart.
    bool portOk = false, textOk = false, voiceOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    const qint64 textPrice = parser.value(textPriceOption).toLongLong(&textOk);
    const qint64 voicePrice = parser.value(voicePriceOption).toLongLong(&voiceOk);
    // The port is checked while still a uint; the cast to quint16 further down would turn 65536
    // into 0, which means any free port.
    if (!portOk || port > 65535 || !textOk || textPrice < 0 || !voiceOk || voicePrice < 0) {
        std::fprintf(stderr, "gateway-sim: bad --port, --text-price or --voice-price\n");
        return 2;
    }

    SimService service(textPrice, voicePrice);
    QString error;
    // The demo account exists only when no accounts file is given.
    if (parser.isSet(accountsOption)) {
        if (!service.LoadAccounts(parser.value(accountsOption), &error)) {
            std::fprintf(stderr, "gateway-sim: %s\n", qPrintable(error));
            return 2;
        }
    } else {
        service.AddAccount(
            {u"demo"_s, u"demo1234"_s, 2, 23, 100000, u"0700000001"_s, u"데모 미용실"_s, u"01000000000"_s});
    }

    // The server keeps a reference to the service, so the service is declared first and destroyed
    // last.
    SimServer server(service);
    // Without the option the value is empty and the log goes to stderr, which leaves stdout to the
    // port line.
    if (!server.OpenLog(parser.value(logOption), &error)) {
        std::fprintf(stderr, "gateway-sim: cannot open the log: %s\n", qPrintable(error));
        return 2;
    }
    if (!server.Listen(quint16(port), &error)) {
        std::fprintf(stderr, "gateway-sim: cannot listen on 127.0.0.1:%u: %s\n", port, qPrintable(error));
        return 1;
    }
    // Printed after Listen has succeeded, so whoever reads the line can connect at once.
    std::printf("%u\n", unsigned(server.Port()));
    // Output to a pipe is buffered; without the flush the reader would wait for a line still held
    // here.
    std::fflush(stdout);
    return app.exec();
}
