/*
 * Measures and limits message text by its CP949 byte length, using the codec helpers. The edit and
 * append paths share the 80-byte SMS limit, but one cuts the text and the other refuses it.
 */
#include "core/messaging/XroshotText.h"

#include "core/common/NumberFormat.h"
#include "core/common/TextCodec.h"

namespace velmira {

using namespace Qt::StringLiterals;

int XroshotText::Bytes(const QString& text)
{
    return Cp949ByteLength(text);
}

QString XroshotText::Cut(const QString& text, int maxBytes)
{
    return TruncateCp949(text, maxBytes);
}

std::optional<QString> XroshotText::Uncarriable(const QString& text)
{
    if (ToCp949Strict(text))
        return std::nullopt;
    // Find the first character that does not convert, to name it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one two-unit piece, since either half alone would fail to
        // convert and the message would name half a character.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, len);
        if (!ToCp949Strict(one))
            return u"보낼 수 없는 글자가 들어 있습니다 : \"%1\"\r그 글자를 지우거나 다른 글자로 바꾸세요"_s.arg(one);
        i += len - 1;
    }
    return u"보낼 수 없는 글자가 들어 있습니다.\r그 글자를 지우거나 다른 글자로 바꾸세요"_s;
}

XroshotText::SmsEdit XroshotText::EditSms(const QString& text)
{
    SmsEdit out;
    out.text = text;
    if (Bytes(text) > SmsMaxBytes) {
        out.text = Cut(text, SmsMaxBytes);
        out.cut = true;
    }
    // Counted after the cut, so it can show less than 80: one ASCII letter and 40 Hangul syllables
    // make 81 bytes, are cut to 79 and give "79/80 Byte".
    out.counter = u"%1/80 Byte"_s.arg(Bytes(out.text));
    return out;
}

QString XroshotText::VoiceCounter(const QString& text)
{
    return u"%1/1,000 Byte"_s.arg(FormatMoney(Bytes(text)));
}

QString XroshotText::FullMessage()
{
    return u"더 이상 입력 할 수 없습니다."_s;
}

std::optional<QString> XroshotText::AppendToSms(const QString& text, const QString& cell)
{
    QString joined = text + cell;
    if (Bytes(joined) > SmsMaxBytes)
        return std::nullopt;
    return joined;
}

}  // namespace velmira
