/*
 * Builds ZP2000 command frames as bytes and puts the terminal's error codes into words, without
 * sending anything or keeping state. The fixed commands, WriteCard and PrintLine all go through
 * Frame, which adds STX, ETX and the check byte. WriteCard and PrintLine return nullopt for values
 * that do not fit, so their result has to be tested before use.
 */
#include "core/cardterminal/Zp2000Protocol.h"

#include "core/cardterminal/CardBytes.h"

using namespace Qt::StringLiterals;

namespace velmira {

namespace {
constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
}  // namespace

// An exclusive-or over the whole body, starting from 0. For C00 with its ETX the two zeros cancel,
// and 43 with 03 gives 40 (hex).
char Zp2000Protocol::CheckByte(const QByteArray& body)
{
    char bcc = 0;
    for (const char byte : body)
        bcc ^= byte;
    return bcc;
}

QByteArray Zp2000Protocol::Frame(const QByteArray& command, const QByteArray& data)
{
    // ETX belongs to the body because the check byte covers it; STX is added afterwards and stays
    // out.
    const QByteArray body = command + data + Etx;
    return Stx + body + CheckByte(body);
}

QByteArray Zp2000Protocol::Reset()
{
    return Frame(QByteArrayLiteral("C00"));
}

QByteArray Zp2000Protocol::ReadCard()
{
    return Frame(QByteArrayLiteral("C20"));
}

QByteArray Zp2000Protocol::EjectCard()
{
    return Frame(QByteArrayLiteral("C30"));
}

QByteArray Zp2000Protocol::SalesMode()
{
    return Frame(QByteArrayLiteral("C61"));
}

std::optional<QByteArray> Zp2000Protocol::WriteCard(const QByteArray& gono, int issueCnt, int lastLine)
{
    // The card's track has room for exactly these widths; anything else
    // would shift every field after it.
    if (gono.size() != 5 || gono.contains(Stx) || gono.contains(Etx) || issueCnt < 0 || issueCnt > 99 || lastLine < 0 ||
        lastLine > 99)
        return std::nullopt;
    // Only printable ASCII, 20 to 7E in hex, may enter the number, so control bytes and Hangul are
    // refused.
    for (const char c : gono) {
        if (quint8(c) < 0x20 || quint8(c) > 0x7E)
            return std::nullopt;
    }
    return Frame(QByteArrayLiteral("C70"),
                 "1001" + gono + CardBytes::Digits(issueCnt, 2) + CardBytes::Digits(lastLine, 2));
}

std::optional<QByteArray> Zp2000Protocol::PrintLine(int line, const QByteArray& text, bool last)
{
    // An ETX within the text would end the frame early for the receiver. Other control bytes are
    // let through, since the text needs 1F for its print styles.
    if (line < 0 || line > 99 || text.contains(Stx) || text.contains(Etx))
        return std::nullopt;
    return Frame(last ? QByteArrayLiteral("C91") : QByteArrayLiteral("C90"), CardBytes::Digits(line, 2) + text);
}

QString Zp2000Protocol::ErrorText(const QByteArray& code)
{
    static const struct {
        const char* code;
        const char16_t* text;
    } texts[] = {
        {"00", u"명령 선두 문자가 틀렸습니다."},
        {"01", u"미 정의 명령을 사용하였습니다."},
        {"02", u"미 정의 파라미터를 사용하였습니다."},
        {"03", u"데이터 길이 이상 혹은 규정이외의 문자 사용"},
        {"04", u"장비내 카드가 없는 상태에서 명령 실행"},
        {"05", u"명령 실행 기능이 없습니다."},
        {"06", u"명령순서가 틀려 실행 할 수 없습니다."},
        {"07", u"기기 종류 이상 (SID ERROR)"},
        {"10", u"트랙에 자기 데이터가 없습니다."},
        {"11", u"마그네틱이 손상되어 사용할 수 없습니다."},
        {"12", u"마그네틱이 손상되어 사용할 수 없습니다."},
        {"13", u"LRC ERROR"},
        {"14", u"PARITY ERROR"},
        {"15", u"UID ERROR"},
        {"20", u"자기 데이터 기록 이상"},
        {"21", u"읽기 정상없이 기록할 수 없습니다."},
        {"22", u"보안 이상, 카드 기록이상, 발생시 이상등"},
        {"23", u"카드 위치 이상"},
        {"24", u"카드의 길이 이상, 장비 청소"},
        {"25", u"장비 이상 사용불가"},
        {"30", u"인쇄 데이터 많음"},
        {"31", u"인쇄 행 번호 많음"},
        {"32", u"인쇄 US 지정 이상"},
        {"33", u"인쇄 행 지정 번호 이상"},
        {"34", u"인쇄 BYTE SIZE 지정 이상"},
        {"35", u"MARK 번호 이상"},
    };
    for (const auto& entry : texts) {
        if (code == entry.code)
            return QString::fromUtf16(entry.text);
    }
    // An unlisted code gives an empty text, so ErrorMessage then shows just the step, for example
    // "07".
    return {};
}

QString Zp2000Protocol::ErrorMessage(const QByteArray& code, int step)
{
    return ErrorText(code) + QString::number(step).rightJustified(2, u'0');
}

QString Zp2000Protocol::CardValueError()
{
    return u"카드에 기록할 수 없는 값입니다."_s;
}

}  // namespace velmira
