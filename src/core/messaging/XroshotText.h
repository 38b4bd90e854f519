#pragma once

#include "core/messaging/XroshotRow.h"

#include <QString>

#include <optional>

namespace velmira {

// Message texts as the service measures them: bytes of CP949, a Hangul
// syllable counting two.
class XroshotText {
public:
    static constexpr int SmsMaxBytes = 80;
    static constexpr int VoiceMaxBytes = 1000;

    static int Bytes(const QString& text);
    // The longest start of text that fits in maxBytes without splitting a
    // double-byte character.
    static QString Cut(const QString& text, int maxBytes);
    // The refusal for a text holding a character CP949 cannot carry (the
    // service would receive "?"), naming the first such character.
    static std::optional<QString> Uncarriable(const QString& text);

    // The live counter of the text box: "n/80 Byte" and, when the text
    // grew past the limit, the text cut back with the refusal to show.
    struct SmsEdit {
        QString text;
        QString counter;
        bool cut = false;
    };
    static SmsEdit EditSms(const QString& text);
    static QString VoiceCounter(const QString& text);  // "n/1,000 Byte"
    static QString FullMessage();                      // "더 이상 입력 할 수 없습니다."
    // A palette cell appended only while the result stays within 80 bytes.
    static std::optional<QString> AppendToSms(const QString& text, const QString& cell);
};

}  // namespace velmira
