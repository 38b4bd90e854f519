#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

namespace velmira::cardsim {

class PtyPort;

// The terminal (or card reader) on the far side of the pty. It answers the
// program's frames the way the device does, keeps the card that is in it,
// and reports everything as JSON lines on stdout.
class CardSimulator : public QObject {
    Q_OBJECT

public:
    enum class Model { Tp3700, Zp2000, Reader };

    CardSimulator(Model model, PtyPort& port, QString cardsFile, QObject* parent = nullptr);

    // One line typed on stdin. False for an unknown command.
    bool Command(const QString& line);
    void Received(const QByteArray& bytes);

    static void Emit(const QJsonObject& event);

private:
    struct Card {
        bool present = false;
        bool issued = false;
        QString id;      // customer ID (TP3700, 7 or 9 digits) or number (ZP2000, 5 characters)
        int issue = 0;   // issue digit (TP3700) or count (ZP2000)
        int line = 0;    // TP3700: stored line (last printed + 4); ZP2000: last used line
        qint64 sum = 0;  // TP3700 points sum
        QMap<int, QByteArray> printed;
    };
    enum class Spoil { None, Error, Nak, Check, Silence, Split, Join };

    void HandleTp(const QByteArray& payload);
    void HandleZp(const QByteArray& body);
    void ZpRespond();
    void TakeByte(char b);
    void SendFrame(const QByteArray& payload);
    void SendBare(char b);
    void Out(const QByteArray& bytes);
    void InsertCard(const QStringList& args);
    void RemoveCard();
    void ReportCard();
    QByteArray TpCardData() const;
    QByteArray ZpTrack() const;
    bool TpFull() const;
    static QString Decode(const QByteArray& bytes, const char* charset);
    static QString Hex(const QByteArray& bytes);

    Model m_model;
    PtyPort& m_port;
    QString m_cardsFile;
    Card m_card;
    QByteArray m_rx;
    bool m_inFrame = false;
    bool m_checkNext = false;
    Spoil m_spoil = Spoil::None;
    QByteArray m_spoilCode;
    QByteArray m_held;  // a joined frame waiting for the next one
    // ZP2000: the command whose response waits for ENQ, and whether a "C61"
    // answer is held until a card is in.
    QByteArray m_pending;
    bool m_waitingForCard = false;
    bool m_enqReceived = false;
    QByteArray m_downloadId = "001";
    QByteArray m_terminalId = "00001";  // TP3700: "i" answer; digits 3 to 5 are the download ID
};

}  // namespace velmira::cardsim
