#pragma once

#include "core/messaging/XroshotRow.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmira {

// A reserved send: the date editor, the hour and the minute drop-downs.
struct XroshotReservation {
    QDate date;
    int hour = 9;
    int minute = 0;
};

// What the user asked to send, apart from the people.
struct XroshotMessage {
    XroshotKind kind = XroshotKind::Text;
    QString subject;
    QString callBack;
    QString text;
    std::optional<XroshotReservation> reserved;
    int answerCount = 0;  // voice only, 0 = no answer buttons
};

// The send time and the checks made before a send, in their order; each
// check gives the text and voice pages' own message.
class XroshotSendCheck {
public:
    // Seconds a send without a reservation is put ahead of now.
    static constexpr double LeadSeconds = 259.2;

    // "YYYYMMDDhhmmss" of Clock's now.
    static QString NowText();
    // The time the message goes out: reserved (seconds 00) or now + lead.
    static QString SendTime(const XroshotMessage& message);
    static std::optional<QString> PastTime(const XroshotMessage& message, const QString& sendTime);
    // Subject, call-back number, empty text, length, uncarriable character.
    static std::optional<QString> Fields(const XroshotMessage& message);
    // Past time first, then the fields.
    static std::optional<QString> Check(const XroshotMessage& message);

    // The hour the reservation drop-down starts at: now + 72 minutes.
    static int DefaultReservedHour();
};

}  // namespace velmira
