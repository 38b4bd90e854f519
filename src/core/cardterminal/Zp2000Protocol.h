#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmira {

// ZP2000 command frames and error texts. A builder gives no bytes when a
// value does not fit its field; the flow then shows CardValueError().
class Zp2000Protocol {
public:
    static constexpr char Enq = 0x05;

    // STX "C" number data ETX BCC, BCC the exclusive-or of "C" to ETX.
    static QByteArray Frame(const QByteArray& command, const QByteArray& data = {});
    static char CheckByte(const QByteArray& body);

    static QByteArray Reset();      // C00
    static QByteArray ReadCard();   // C20
    static QByteArray EjectCard();  // C30
    static QByteArray SalesMode();  // C61
    // C70: "1001" + customer number (5 characters) + issue count (0 to 99) + last line (0 to 99).
    static std::optional<QByteArray> WriteCard(const QByteArray& gono, int issueCnt, int lastLine);
    // C90, or C91 for the last line of a sequence; line 0 to 99. The text
    // (CP949, with its 0x1F controls) goes as it is.
    static std::optional<QByteArray> PrintLine(int line, const QByteArray& text, bool last);

    static QString ErrorText(const QByteArray& code);
    // The error text directly followed by the two-digit step code.
    static QString ErrorMessage(const QByteArray& code, int step);
    static QString CardValueError();
};

}  // namespace velmira
