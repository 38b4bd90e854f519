/*
 * Works out when a message goes out and finds the first reason to refuse it. Times are handled as
 * text in one fixed form, and an empty optional means that the message passed.
 */
#include "core/messaging/XroshotSendCheck.h"

#include "core/common/Clock.h"
#include "core/messaging/XroshotText.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr auto TimeFormat = "yyyyMMddhhmmss";

}  // namespace

QString XroshotSendCheck::NowText()
{
    return Clock::Now().toString(QLatin1StringView(TimeFormat));
}

QString XroshotSendCheck::SendTime(const XroshotMessage& message)
{
    if (message.reserved) {
        const XroshotReservation& r = *message.reserved;
        // The seconds are always 00, so at 10:30:20 a reservation for 10:30 of the same day is
        // already past.
        const QTime at(r.hour, r.minute);
        return r.date.toString(u"yyyyMMdd"_s) + at.toString(u"hhmm"_s) + u"00"_s;
    }
    // Added in milliseconds to keep the fraction of the lead: 12:00:00 becomes 12:04:19.
    return Clock::Now().addMSecs(qint64(LeadSeconds * 1000)).toString(QLatin1StringView(TimeFormat));
}

std::optional<QString> XroshotSendCheck::PastTime(const XroshotMessage& message, const QString& sendTime)
{
    // Both texts are 14 digits from year down to second, so comparing them as text compares the
    // times. An equal time passes.
    if (sendTime >= NowText())
        return std::nullopt;
    if (message.kind == XroshotKind::Text)
        return u"예약시간을 과거시간으로 지정하셨습니다.\r에약시간을 다시 지정하세요"_s;
    return u"예약시간이 과거 시간으로 지정 되었습니다.\r예약 시간을  다시 지정하세요"_s;
}

std::optional<QString> XroshotSendCheck::Fields(const XroshotMessage& message)
{
    const bool text = message.kind == XroshotKind::Text;
    if (message.subject.isEmpty())
        return text ? u"문자제목이 입력되지 않았습니다.\r문자제목을 입력하세요"_s
                    : u"메세지 제목이 입력되지 않았습니다.\r메세지 제목을 입력하세요"_s;
    if (message.callBack.isEmpty())
        return text ? u"회신번호가 입력되지 않았습니다.\r회신번호를 내용를 입력하세요"_s
                    : u"회신번호가 입력되지 않았습니다.\r회신번호를 입력하세요"_s;
    if (message.text.isEmpty())
        return u"전송할 내용이 입력되지 않았습니다.\r전송할 내용를 입력하세요"_s;
    const int max = text ? XroshotText::SmsMaxBytes : XroshotText::VoiceMaxBytes;
    // The messages below name the limits as numbers, so they must change together with the
    // constants.
    if (XroshotText::Bytes(message.text) > max)
        return text ? u"전송할 내용이 80바이트를 초과 하였습니다.\r전송할 내용의 입력 글자수를 줄이세요"_s
                    : u"전송할 내용이 1000바이트를 초과 하였습니다.\r전송할 내용의 입력 글자수를 줄이세요"_s;
    if (auto refused = XroshotText::Uncarriable(message.subject + message.text))
        return refused;
    return std::nullopt;
}

std::optional<QString> XroshotSendCheck::Check(const XroshotMessage& message)
{
    if (auto past = PastTime(message, SendTime(message)))
        return past;
    return Fields(message);
}

int XroshotSendCheck::DefaultReservedHour()
{
    // At 09:50 this is 11:02, so 11; at 23:10 it wraps past midnight to 0.
    return Clock::Now().addSecs(72 * 60).time().hour();
}

}  // namespace velmira
