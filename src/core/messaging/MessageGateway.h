#pragma once

#include "core/messaging/GatewayResults.h"

#include <QObject>
#include <QString>

namespace velmira {

// The outside messaging service: its five operations, each asynchronous.
// A call returns at once; its result comes later through the matching
// *Finished signal (exactly one per call, in the order the answers arrive).
// Delivery reports arrive through deliveryReport while the account is bound.
//
// Arguments follow the service's own order; the ones that are always the same
// (the fixed 1s, 0s and empty texts) are left out here and sent by the
// implementation. The password is used for the call only and never kept
// beyond the binding, logged or written anywhere.
class MessageGateway : public QObject {
    Q_OBJECT
public:
    explicit MessageGateway(QObject* parent = nullptr) : QObject(parent) {}
    ~MessageGateway() override = default;

    // fn_x_bind: logs in. Service result 0 = logged in, 16 unknown id,
    // 17 wrong password. Delivery reports are polled from then on.
    virtual void Bind(const QString& userId, const QString& password, const QString& serverName) = 0;

    // fn_x_user_info: the account's service number, sender name and mobile.
    virtual void UserInfo(const QString& userId, const QString& serverName, const QString& agentId,
                          const QString& clientAddress) = 0;

    // fn_x_money_status: account state, payment method and balance.
    virtual void MoneyStatus(const QString& userId, const QString& serverName, const QString& serviceNumber,
                             const QString& clientAddress) = 0;

    // fn_x_submit_2: one batch. recipientText is "name:number;" entries;
    // sendTime "YYYYMMDDhhmmss"; answerCount 0 for none. sendId names this
    // batch's send: pass the same id on every retry of the batch, so the
    // service answers a repeat with its first answer and never sends or
    // charges twice (NewSendId() gives a fresh one).
    virtual void Submit2(MessageKind kind, const QString& userId, const QString& serverName, const QString& agentId,
                         const QString& clientAddress, int batchNumber, const QString& subject, const QString& sendTime,
                         const QString& callBack, int answerCount, int recipientCount, const QString& recipientText,
                         const QString& messageText, const QString& sendId) = 0;

    // fn_x_unbind: logs out; report polling stops at once.
    virtual void Unbind(const QString& userId, const QString& password) = 0;

    // A unique send id for a new batch.
    static QString NewSendId();

signals:
    void bindFinished(const velmira::BindResult& result);
    void userInfoFinished(const velmira::UserInfoResult& result);
    void moneyStatusFinished(const velmira::MoneyStatusResult& result);
    void submitFinished(const velmira::SubmitResult& result);
    void unbindFinished(const velmira::UnbindResult& result);
    void deliveryReport(const velmira::DeliveryReport& report);
};

}  // namespace velmira
