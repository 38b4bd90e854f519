#pragma once

#include "core/common/Won.h"

#include <QMetaType>
#include <QString>

namespace velmira {

// What the messaging service's operations hand back. libraryCode is the
// client's own result (1 = the call worked, otherwise a code of
// MessagingCodes::LibraryText); serviceResult is the service's answer
// (0 = success, see MessagingCodes::ServiceText) and means something only
// when libraryCode is 1.

enum class MessageKind { Text = 1, Voice = 2 };

struct BindResult {
    int libraryCode = 0;
    int serviceResult = -1;
};

struct UserInfoResult {
    int libraryCode = 0;
    int serviceResult = -1;
    QString serviceNumber;  // the account's number at the service
    QString senderName;
    QString mobileNumber;
};

struct MoneyStatusResult {
    int libraryCode = 0;
    int serviceResult = -1;
    int accountState = 0;   // 2: an active account
    int paymentMethod = 0;  // 23, 24, 25: billed with the phone bill
    Won balance;
};

struct SubmitResult {
    int libraryCode = 0;
    int serviceResult = -1;
    int batchNumber = 0;  // as passed to Submit2
    QString sendId;       // as passed to Submit2
    // The service's sending sequence number ("발송회차") of an accepted
    // batch. Batch numbers start from 1 in every send, so only this tells
    // the delivery reports of this batch (their 5th value) from those of
    // an earlier send.
    int sequenceNumber = 0;
};

struct UnbindResult {
    int libraryCode = 0;
    int serviceResult = -1;
};

// One delivery report: the eight values of the service's report, one per
// recipient of an accepted batch.
struct DeliveryReport {
    int batchNumber = 0;     // 1st: the batch the recipient was sent in
    int place = 0;           // 2nd: the recipient's place in that batch, from 1
    int kind = 0;            // 3rd: 1 text, 2 voice
    int serviceResult = -1;  // 4th: 0 delivered, otherwise a service result code
    int sequenceNumber = 0;  // 5th: the service's sending sequence number ("발송회차")
    int reserved6 = 0;       // 6th: not used
    int charge = 0;          // 7th: what this delivery cost, in won
    int reserved8 = 0;       // 8th: not used
};

}  // namespace velmira

Q_DECLARE_METATYPE(velmira::BindResult)
Q_DECLARE_METATYPE(velmira::UserInfoResult)
Q_DECLARE_METATYPE(velmira::MoneyStatusResult)
Q_DECLARE_METATYPE(velmira::SubmitResult)
Q_DECLARE_METATYPE(velmira::UnbindResult)
Q_DECLARE_METATYPE(velmira::DeliveryReport)
