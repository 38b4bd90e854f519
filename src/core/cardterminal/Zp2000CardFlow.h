#pragma once

#include "core/cardterminal/CardFlow.h"

#include <vector>

namespace velmira {

// The ZP2000 terminal: command frames with an acknowledge/enquiry handshake,
// a sales-mode poll that waits for a member card, issuing and printing.
// "TW2000" is run as this model with Tw2000 true: the port opens and "C20"
// is sent, nothing more.
class Zp2000CardFlow : public CardFlow {
    Q_OBJECT

public:
    enum class Step {
        Idle = 0,
        IssueRead = 1,
        IssuePrint = 2,
        IssueNewCard = 3,
        SalesRead = 4,
        SalesPrint = 5,
        CardFull = 6
    };

    Zp2000CardFlow(CardData& data, CardTerminalSettings settings, bool tw2000 = false, QObject* parent = nullptr);

    bool Start(const QString& setupPort) override;
    void PortOpened(bool ok, const QString& cause) override;
    void OnBytes(const QByteArray& bytes) override;
    void OnDsr(bool on) override;
    void Tick() override;
    void Read() override;
    void Issue(const QString& currentGono) override;
    void Reset() override;
    void FollowUp(const VisitResult& result, const QString& currentGono) override;
    void Answer(bool yes) override;
    void Close() override;

    // For the status line and tests.
    Step CurrentStep() const { return m_step; }
    int Phase() const { return m_phase; }
    bool CardRead() const { return m_cardRead; }
    bool Busy() const { return m_busy; }
    bool Polling() const { return m_poll; }

    // ",0" right-aligned in 8 characters; longer values are written in full.
    static QByteArray TransactionLine(const QString& mmdd, qint64 amount, qint64 points, qint64 balance);
    static QByteArray PackageLine(const QString& mmdd, const CardData::Package& package);

private:
    void Send(const QByteArray& command);
    void SendCommand(const QString& code, const QByteArray& data = {});
    void OnMessage(const QByteArray& message);
    void OnDone();
    void Fail(const QString& errorCode);
    void Timeout();
    void GoIdleWith(const QString& command);
    void ClearData();
    void StartIssue();
    void IssueNewCardData();
    void IssuePrintNext();
    void CheckSalesCard();
    void SalesPrintNext();
    QString StepCode(bool phase1) const;
    void ArmTimeout(int ms);
    bool CardDataComplete() const;
    QByteArray CardField(int from, int to) const;  // 1-based positions of the collected data
    void UpdateStatus();

    bool m_tw2000 = false;
    bool m_open = false;
    QString m_port;
    QString m_lastCommand;
    std::vector<QByteArray> m_lines;  // issue print sequence
    Step m_step = Step::Idle;
    int m_phase = 1;
    int m_printStep = 0;
    bool m_cardRead = false;
    bool m_busy = false;
    bool m_poll = false;
    bool m_watch = false;
    bool m_dsr = false;
    bool m_waitQuestion = false;
    qint64 m_nextPollMs = 0;
    qint64 m_deadlineMs = 0;  // 0: nothing awaited

    // receive framing
    QByteArray m_rx;
    bool m_rxCheckNext = false;
    bool m_rxInFrame = false;

    QByteArray m_cardData;  // response messages of a reading step
    QString m_cardGono;
    QString m_customerGono;  // issue: whose card is being written
    int m_cardIssue = 0;
    int m_nextLine = 0;
    int m_pendingIssueCnt = 0;  // written on the card, posted on its "P"
    std::vector<CardData::Package> m_packages;
    size_t m_printed = 0;
    QString m_date;  // "MMDD" printed on the lines
    CardData::Customer m_customer;
    VisitResult m_visit;
};

}  // namespace velmira
