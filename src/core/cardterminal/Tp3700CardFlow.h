#pragma once

#include "core/cardterminal/CardFlow.h"
#include "core/cardterminal/Tp3700CardInfo.h"
#include "core/cardterminal/Tp3700Link.h"
#include "core/cardterminal/Tp3700Receiver.h"
#include "core/cardterminal/Tp3700Report.h"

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
    void OnReport(const Tp3700Report& report);

    bool CardRead() const { return m_cardRead; }
    bool NewCard() const { return m_newCard; }
    int DownloadId() const { return m_downloadId; }

    static QString ErrorText(int value);
    // " MMDD   amount  points   balance", numbers "##,###,##0" in 10 characters.
    static QString TransactionLine(const QString& mmdd, qint64 amount, qint64 points, qint64 balance);
    static QByteArray PackageLine(const QString& mmdd, const CardData::Package& package);

private:
    enum class Pending { None, Issue, Print, Check };
    bool Run(const QString& name, const Tp3700Result& result, Pending pending = Pending::None);
    void SetInitial();
    void CheckTerminal();
    void Eject();
    bool TerminalCheck();
    void PrintLine(const QByteArray& cp949Text);
    void ClearCard();
    qint64 PrintSum() const;

    Tp3700Link m_link;
    Tp3700Receiver m_receiver{m_link};
    QString m_port;

    bool m_open = false;
    bool m_cardRead = false;
    bool m_newCard = false;
    int m_downloadId = 1;
    QString m_cardGono;
    qint64 m_lcdAtMs = 0;  // 0: no display text waiting
    qint64 m_deadlineMs = 0;
    Pending m_pending = Pending::None;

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
