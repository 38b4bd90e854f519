#pragma once

#include "core/messaging/GatewayResults.h"

#include <QString>

namespace velmira {

// One person of the message form's recipient grid.
struct XroshotRow {
    int seq = 0;
    bool checked = true;
    QString name;
    QString mobile;
    QString telephone;
};

// The two kinds of message the service sends (Text = 1, Voice = 2).
using XroshotKind = MessageKind;

// Which number a voice message prefers ("기본 발송 정보").
enum class VoiceNumber { Telephone, Mobile };

}  // namespace velmira
