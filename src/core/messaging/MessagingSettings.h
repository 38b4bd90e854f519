#pragma once

#include "core/common/Won.h"
#include "core/messaging/GatewayResults.h"

#include <QString>

namespace velmira {

class IniFile;

// Section "Messaging" of Velmira.ini: where and how the messaging service is
// reached. Keys (missing ones take the defaults below):
//   Endpoint      the service's address, e.g. https://msg.example.kr/gateway
//   ServerName    the service's server name passed with every call
//   Domain        the service's domain on its web pages
//   AgentId       12 digits, passed with account and send calls
//   PartnerCode   8 digits, used on the service's web pages
//   WebBase       the base address of the service's web pages
//   TextPrice     the service's price of one text message, in won
//   VoicePrice    the service's price of one voice message, in won
//   TimeoutMs     how long a call waits for its answer
//   ReportPollMs  how often delivery reports are fetched while logged in
struct MessagingSettings {
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr int DefaultReportPollMs = 2000;
    static constexpr qint64 DefaultTextPrice = 20;
    static constexpr qint64 DefaultVoicePrice = 50;

    QString endpoint;
    QString serverName;
    QString domain;
    QString agentId;
    QString partnerCode;
    QString webBase;
    Won textPrice{DefaultTextPrice};
    Won voicePrice{DefaultVoicePrice};
    int timeoutMs = DefaultTimeoutMs;
    int reportPollMs = DefaultReportPollMs;

    static MessagingSettings Read(const IniFile& ini);
    static MessagingSettings Read();  // from the current home's Velmira.ini

    // Empty when the settings can be used; otherwise a message for the user
    // naming the first bad value (and its key, so it can be fixed in the file).
    QString Problem() const;

    // Empty when the endpoint may be used: a valid http(s) address, https
    // unless the host is this computer (127.0.0.1, ::1, localhost).
    static QString EndpointProblem(const QString& endpoint);
    static bool IsLoopbackHost(const QString& host);

    // The price of one message of a kind.
    Won Price(MessageKind kind) const { return kind == MessageKind::Voice ? voicePrice : textPrice; }
};

}  // namespace velmira
