#pragma once

#include "core/cardterminal/CardFlow.h"
#include "core/cardterminal/Tp3700CardInfo.h"

#include <vector>

namespace velmira {

// The TP3700 terminal: framed commands answered by reports (a card read, an
// issue or print complete, errors). The link's byte handling is built in:
// OnBytes takes whatever the port delivers.
class Tp3700CardFlow : public CardFlow {
    Q_OBJECT

public:
    Tp3700CardFlow(CardData& data, CardTerminalSettings settings, QObject* parent = nullptr);

    bool Start(const QString& setupPort) override;
    void PortOpened(bool ok, const QString& cause) override;
    void OnBytes(const QByteArray& bytes) override;
    void Tick() override;
    void Read() override;
    void Issue(const QString& currentGono) override;
    void Reset() override;
    void FollowUp(const VisitResult& result, const QString& currentGono) override;
    void Close() override;

    // A decoded report: the notification code and its value (101 error
    // letter, 105 terminal number, 111 status letter, 113 input text).
    void OnReport(int code, int value, const Tp3700CardInfo& card = {}, const QByteArray& text = {});

    bool CardRead() const { return m_cardRead; }
    bool NewCard() const { return m_newCard; }
    int DownloadId() const { return m_downloadId; }

    static QString ErrorText(int value);
    // " MMDD   amount  points   balance", numbers "##,###,##0" in 10 characters.
    static QString TransactionLine(const QString& mmdd, qint64 amount, qint64 points, qint64 balance);
    static QByteArray PackageLine(const QString& mmdd, const CardData::Package& package);

private:
    enum class Pending { None, Issue, Print };
    void SendFrame(const QByteArray& payload);
    void SetInitial();
    void CheckTerminal();
    void Eject();
    bool TerminalCheck();
    void PrintLine(const QByteArray& cp949Text);
    void PrintNextPackage();
    void Dispatch(const QByteArray& payload);
    void ArmTimeout(int ms);

    bool m_open = false;
    bool m_cardRead = false;
    bool m_newCard = false;
    int m_downloadId = 1;
    QString m_cardGono;
    qint64 m_lcdAtMs = 0;  // 0: no display text waiting
    qint64 m_deadlineMs = 0;
    Pending m_pending = Pending::None;
    QByteArray m_rx;

    // print record and issue record
    int m_line = 0;
    qint64 m_sum = 0;
    QString m_issueGono;
    int m_issueCnt = 0;
    std::vector<CardData::Package> m_packages;
    size_t m_printed = 0;
    QString m_date;
};

}  // namespace velmira
