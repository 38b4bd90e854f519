#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// The messaging service as the simulator plays it: accounts, bindings,
// batches charged per recipient, delivery reports, and the failures the
// control path asks for. Every request is a JSON object in, one out.
class SimService {
public:
    struct Account {
        QString id;
        QString password;
        int accountState = 2;
        int paymentMethod = 23;
        qint64 balance = 0;
        QString serviceNumber;
        QString senderName;
        QString mobile;
    };

    // What happens to the answer of a request the service has processed.
    enum class Loss { None, Close, Hang };

    SimService(qint64 textPrice, qint64 voicePrice);

    // Accounts from a JSON file: an array of objects, or {"accounts": [...]}.
    bool LoadAccounts(const QString& path, QString* error);
    void AddAccount(const Account& account);

    // A gateway operation (bind, user_info, money_status, submit, unbind,
    // report). False for an unknown operation.
    bool Handle(const QString& operation, const QJsonObject& request, QJsonObject* answer);

    // A control command; false with an error text for a bad one.
    bool Control(const QString& command, const QJsonObject& request, QJsonObject* answer, QString* error);

    // Whether the answer to this operation is to be lost (once per request
    // of the control path).
    Loss TakeLoss(const QString& operation);

private:
    struct Report {
        qint64 id = 0;
        QString userId;
        int values[8] = {};
    };
    struct BatchFailure {
        int times = 0;
        int code = 0;
    };

    Account* FindAccount(const QString& id);
    Account* BoundAccount(const QJsonObject& request);
    QJsonObject Bind(const QJsonObject& request);
    QJsonObject UserInfo(const QJsonObject& request);
    QJsonObject MoneyStatus(const QJsonObject& request);
    QJsonObject Submit(const QJsonObject& request);
    QJsonObject Unbind(const QJsonObject& request);
    QJsonObject Reports(const QJsonObject& request);
    QJsonObject State() const;

    qint64 m_textPrice;
    qint64 m_voicePrice;
    QList<Account> m_accounts;
    QHash<QString, QString> m_sessions;  // token -> user id
    int m_nextBindResult = -1;           // 16 or 17 for the next bind; -1 none
    QHash<int, BatchFailure> m_batchFailures;
    QHash<QString, int> m_failingNumbers;       // number -> service result of its report
    QHash<QString, QJsonObject> m_sentAnswers;  // send id -> the first answer
    Loss m_loss = Loss::None;
    QString m_lossOperation;  // empty: any operation but report
    QList<Report> m_reports;
    qint64 m_nextReportId = 1;
    QHash<QString, qint64> m_reportsTaken;  // user id -> the last report a poll confirmed
    int m_sequence = 0;
    int m_acceptedBatches = 0;
    QHash<QString, int> m_requestCounts;
};
