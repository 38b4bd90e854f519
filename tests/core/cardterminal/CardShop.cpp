/*
 * Builds the shop that card flow tests run against, records what a flow emits as readable strings,
 * and makes the terminal replies a test feeds back in. CardShop fills a temporary database and
 * fixes the program's clock, which its destructor releases again. FlowRecorder turns a flow's
 * signals into one ordered list, so a test can compare a whole exchange at once. The Zp functions
 * build raw reply bytes with a valid check byte.
 */
#include "CardShop.h"

#include "core/common/Clock.h"
#include "core/common/TextCodec.h"
#include "core/customers/CustomerStore.h"
#include "core/db/RowStore.h"
#include "core/shell/SetupSettings.h"
#include "core/visits/Package.h"

#include <QObject>

namespace velmira::test {

using namespace Qt::StringLiterals;

CardShop::CardShop() : m_db(m_home.Open()), data(*m_db.dm)
{
    Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    // Loads what is stored and changes the title alone, so the other settings keep their values.
    SetupSettings setup = SetupSettings::Load(dm()).value_or(SetupSettings{});
    setup.title = u"벨미라 헤어"_s;
    setup.Save(dm());
    CustomerStore::Insert(dm(), {.gono = u"00001"_s, .name = u"김하나"_s, .bonusJanPay = Points(1234.6)});
    CustomerStore::Insert(dm(), {.gono = u"00002"_s, .name = u"이두리"_s, .issueCnt = 3, .bonusJanPay = Points(-500)});
    AddPackage(u"00002"_s, u"커트 10회"_s, 7);
    AddPackage(u"00002"_s, u"두피 케어"_s, 10);
}

CardShop::~CardShop()
{
    Clock::Fix(std::nullopt);
}

void CardShop::SetIssueCnt(const QString& gono, int count)
{
    dm().Run(u"UPDATE \"Gomast\" SET IssueCnt = ? WHERE Gono = ?"_s, {count, gono});
}

int CardShop::IssueCnt(const QString& gono)
{
    return dm().Scalar(u"SELECT IssueCnt FROM \"Gomast\" WHERE Gono = ?"_s, {gono}).toInt();
}

void CardShop::AddPackage(const QString& gono, const QString& name, int janCnt)
{
    RowStore<Package>::Insert(
        dm(), {.gono = gono, .gDate = u"2026-12-01"_s, .clinicName = name, .outCnt = 10, .janCnt = janCnt});
}

int CardShop::OpenPackages()
{
    // Counts the rows of all customers, whatever number of uses a package has left.
    return dm().Scalar(u"SELECT count(*) FROM \"Registry\""_s).toInt();
}

void CardShop::AdvanceMs(qint64 ms)
{
    // Fixed time does not run on by itself, so a test steps it forward here.
    Clock::Fix(Clock::Now().addMSecs(ms));
}

// The lambdas hold this and are not disconnected with the recorder, so the recorder must live
// until the flow has sent its last signal.
FlowRecorder::FlowRecorder(CardFlow& flow)
{
    QObject::connect(&flow, &CardFlow::sendBytes, [this](const QByteArray& b) { events << u"send:"_s + Readable(b); });
    QObject::connect(&flow, &CardFlow::message, [this](const QString& t) { events << u"msg:"_s + t; });
    QObject::connect(&flow, &CardFlow::question, [this](const QString& t) { events << u"ask:"_s + t; });
    QObject::connect(&flow, &CardFlow::makeCurrent, [this](const QString& g) { events << u"current:"_s + g; });
    QObject::connect(&flow, &CardFlow::issueRecorded,
                     [this](const QString& g, int n) { events << u"issue:%1=%2"_s.arg(g).arg(n); });
    QObject::connect(&flow, &CardFlow::logLine, [this](const QString& l) { log << l; });
}

QStringList FlowRecorder::Take()
{
    return std::exchange(events, {});
}

QStringList FlowRecorder::Sent() const
{
    QStringList out;
    for (const QString& e : events)
        if (e.startsWith(u"send:"_s))
            out << e.mid(5);
    return out;
}

QString FlowRecorder::Readable(const QByteArray& bytes)
{
    if (bytes == QByteArray(1, 0x05))
        return u"ENQ"_s;
    QByteArray body = bytes;
    // Strips STX, ETX and the check byte without verifying the latter: the six bytes of a C20
    // frame give mid(1, 3), "C20".
    if (body.size() >= 3 && body.front() == 0x02 && body.at(body.size() - 2) == 0x03)
        body = body.mid(1, body.size() - 3);
    QString out;
    // Text is gathered and decoded run by run, because a CP949 character can take two bytes and
    // would break if decoded byte by byte.
    QByteArray run;
    for (const char c : body) {
        if (static_cast<unsigned char>(c) < 0x20) {
            out += FromCp949(std::exchange(run, {}));
            out += u"<%1>"_s.arg(int(static_cast<unsigned char>(c)), 2, 16, QChar(u'0')).toUpper();
        } else {
            run += c;
        }
    }
    return out + FromCp949(run);
}

// The check byte is the XOR of status, data and ETX, with STX left out: 'N' with "0023" gives 4E ^
// 01 ^ 03 = 4C.
QByteArray ZpFrame(char status, const QByteArray& data)
{
    QByteArray body = status + data + '\x03';
    char bcc = 0;
    for (const char c : body)
        bcc ^= c;
    return '\x02' + body + bcc;
}

QByteArray ZpAck()
{
    return QByteArray(1, 0x06);
}

// Positions count STX as 1 and "P" as 2, so the four zeros fill 3 to 6.
QByteArray ZpCard(const QByteArray& track)
{
    return ZpFrame('P', "0000" + track);
}

QByteArray ZpFail(const QByteArray& code)
{
    return ZpFrame('N', "00" + code);
}

}  // namespace velmira::test
