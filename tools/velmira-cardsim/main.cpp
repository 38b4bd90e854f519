// velmira-cardsim: a card terminal or card reader on a pseudo-terminal, for
// tests and for trying the program without a device. See docs/cardsim.md.

#include "CardSimulator.h"
#include "PtyPort.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>

#include <unistd.h>
#include <cstdio>

using namespace velmira::cardsim;
using namespace Qt::StringLiterals;

// Picks the model, opens the port and then lets the event loop feed the simulator from two sides:
// device bytes through bytesArrived and commands through stdin. Returns 2 for a missing or unknown
// model, 1 when the port cannot be opened and 0 after a quit.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption modelOpt(u"model"_s, u"TP3700, ZP2000, MST1222, JST1320 or KT2220"_s, u"MODEL"_s);
    const QCommandLineOption linkOpt(u"link"_s, u"symlink to the pty"_s, u"PATH"_s);
    const QCommandLineOption cardsOpt(u"cards"_s, u"file that keeps the card in the terminal"_s, u"FILE"_s);
    const QCommandLineOption dsrOpt(u"dsr"_s, u"DSR file (default: the link + .dsr)"_s, u"FILE"_s);
    parser.addOptions({modelOpt, linkOpt, cardsOpt, dsrOpt});
    parser.process(app);

    // Upper case here makes "tp3700" match too; the ready event reports this form.
    const QString name = parser.value(modelOpt).toUpper();
    CardSimulator::Model model;
    if (name == u"TP3700"_s)
        model = CardSimulator::Model::Tp3700;
    else if (name == u"ZP2000"_s)
        model = CardSimulator::Model::Zp2000;
    else if (name == u"MST1222"_s || name == u"JST1320"_s || name == u"KT2220"_s)
        model = CardSimulator::Model::Reader;
    else {
        std::fprintf(stderr, "velmira-cardsim: --model TP3700|ZP2000|MST1222|JST1320|KT2220\n");
        return 2;
    }
    const QString link = parser.value(linkOpt);
    QString dsr = parser.value(dsrOpt);
    // With the link /tmp/card the file is /tmp/card.dsr. Without a link the process ID keeps
    // simulators running side by side apart.
    if (dsr.isEmpty())
        dsr = link.isEmpty() ? QDir::temp().filePath(u"velmira-cardsim-%1.dsr"_s.arg(::getpid())) : link + u".dsr"_s;

    // Declared before the simulator, which holds a reference to it, and so destroyed after it.
    PtyPort port;
    if (const QString error = port.Open(link, dsr); !error.isEmpty()) {
        std::fprintf(stderr, "velmira-cardsim: %s\n", qPrintable(error));
        return 1;
    }
    CardSimulator sim(model, port, parser.value(cardsOpt));
    QObject::connect(&port, &PtyPort::bytesArrived, &sim, &CardSimulator::Received);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Keeps an unfinished line between reads: "one\ntw" runs "one" and leaves "tw" for the next
    // read. Decoding whole lines only also keeps a UTF-8 character split across two reads intact.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[1024];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {  // stdin closed: the test or the user is done
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buf, n);
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(nl)).trimmed();
            pending.remove(0, nl + 1);
            // Handled here and not by the simulator; it gets no done event, and lines after it in
            // the buffer are not run.
            if (line == u"quit"_s) {
                QCoreApplication::quit();
                return;
            }
            // Every command is answered, so a driver can wait for it before it
            // sends the bytes the command is about.
            if (sim.Command(line))
                CardSimulator::Emit({{u"event"_s, u"done"_s}, {u"command"_s, line}});
            else
                CardSimulator::Emit({{u"event"_s, u"error"_s}, {u"text"_s, u"unknown command: "_s + line}});
        }
    });

    // Sent once the pty, the link and both connections exist, so a driver may open the path as
    // soon as it reads this. Commands already waiting on stdin are read only inside exec, so their
    // answers come later.
    CardSimulator::Emit({{u"event"_s, u"ready"_s},
                         {u"model"_s, name},
                         {u"path"_s, port.Path()},
                         {u"link"_s, link},
                         {u"dsr"_s, port.DsrFile()}});
    return app.exec();
}
