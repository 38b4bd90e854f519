/*
 * Turns card reader input into decisions emitted through one signal. Start picks the kind of
 * reader from the settings and sets up the number buffer; after that, grid keys enter through Key
 * and serial data through Bytes, and both pass completed reads to Handle. A read number is looked
 * up among the customers, which decides between opening a visit and offering a new customer. Stop
 * undoes Start and also runs at its beginning, so settings can be applied again at any time.
 */
#include "core/cardterminal/CardReaderController.h"

#include "core/cardterminal/SerialLine.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/shell/SetupSettings.h"

#include <QRegularExpression>

#include <cmath>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Setup keeps positions as Float; a missing, fractional or silly value
// falls back to the shop's defaults (from 1, five characters).
int WholeOr(double value, int fallback, int highest)
{
    // The finite test and the range test come before the conversion, so int() gets a value it can
    // hold. 3.0 gives 3, while 2.5, 0 and NaN give the fallback.
    if (!std::isfinite(value) || value < 1 || value > highest || value != std::floor(value))
        return fallback;
    return int(value);
}

}  // namespace

CardReaderController::Kind CardReaderController::KindOf(const QString& reader)
{
    const QString r = reader.trimmed().toUpper();
    if (r == u"KBTYPE"_s || r == u"KBWEDGE"_s)
        return Kind::Keyboard;
    if (r == u"KT2220"_s || r == u"JST1320"_s || r == u"MST1222"_s)
        return Kind::Serial;
    if (r == u"ZP2000"_s || r == u"TP3700"_s || r == u"TW2000"_s)
        return Kind::Terminal;
    return Kind::None;
}

bool CardReaderController::IsReaderPort(const QString& port)
{
    // Anchored at both ends, so "COM10" does not pass as "COM1".
    static const QRegularExpression com(u"^COM[1-6]$"_s, QRegularExpression::CaseInsensitiveOption);
    return com.match(port.trimmed()).hasMatch();
}

CardReaderController::CardReaderController(Dm& dm, QObject* parent) : QObject(parent), m_dm(dm) {}

void CardReaderController::Start(const SetupSettings& settings, SerialLine* line)
{
    // Stopping first removes the old connections; starting twice on the same line would otherwise
    // deliver its bytes twice.
    Stop();
    m_kind = KindOf(settings.reader);
    m_buffer = CardNumberBuffer(WholeOr(settings.readStart, 1, CardNumberBuffer::MaxLength),
                                WholeOr(settings.readEnd, 5, CardNumberBuffer::MaxLength));
    if (m_kind != Kind::Serial || !line)
        return;
    // Kept before the port is checked, so that Stop also closes a line whose start failed.
    m_line = line;
    if (!IsReaderPort(settings.port)) {
        emit decided({CardReaderDecision::Kind::Message, 0, {}, ChoosePortMessage});
        return;
    }
    // A model that KindOf calls Serial needs an entry in ForModel as well, because the result is
    // dereferenced directly.
    const QString error = line->Open(settings.port.trimmed().toUpper(), *SerialSettings::ForModel(settings.reader));
    if (!error.isEmpty()) {
        emit decided({CardReaderDecision::Kind::Message, 0, {}, error});
        return;
    }
    // Connected after a successful Open, so a failed one is reported through its returned text and
    // not a second time through errorOccurred.
    connect(line, &SerialLine::bytesArrived, this, &CardReaderController::Bytes);
    connect(line, &SerialLine::errorOccurred, this, &CardReaderController::OnLineError);
}

void CardReaderController::Stop()
{
    // The QPointer turns null when the line is destroyed elsewhere. Disconnecting before Close
    // keeps signals raised during closing from reaching this object.
    if (m_line) {
        disconnect(m_line, nullptr, this, nullptr);
        m_line->Close();
    }
    m_line = nullptr;
    m_buffer.Clear();
}

bool CardReaderController::SerialOpen() const
{
    return m_line && m_line->IsOpen();
}

bool CardReaderController::Key(int key, const QString& text)
{
    if (m_kind != Kind::Keyboard || !CardNumberBuffer::IsReaderKey(key, text))
        return false;
    // The key counts as taken even when the buffer answers Nothing, so the grid does not act on
    // the digits of a card.
    Handle(m_buffer.Key(key, text));
    return true;
}

void CardReaderController::Bytes(const QByteArray& bytes)
{
    if (m_kind != Kind::Serial)
        return;
    // Feed has finished before the first decision is emitted, so a slot that stops or restarts the
    // reader does not disturb the remaining reads of this chunk.
    for (const CardRead& read : m_buffer.Feed(bytes))
        Handle(read);
}

void CardReaderController::Handle(const CardRead& read)
{
    switch (read.kind) {
        case CardRead::Kind::Nothing:
            return;
        case CardRead::Kind::EmptyEnter:
            emit decided({CardReaderDecision::Kind::OpenCurrentVisit, 0, {}, {}});
            return;
        case CardRead::Kind::Unreadable:
            emit decided({CardReaderDecision::Kind::Message, 0, {}, UnreadableMessage});
            return;
        case CardRead::Kind::Number:
            Decide(read);
            return;
    }
}

void CardReaderController::Decide(const CardRead& read)
{
    // A result of 0 means no such customer. The number travels with the offer so that the new
    // customer can be registered under it.
    const qint64 no = CustomerStore::FindByGono(m_dm, read.number);
    if (no != 0)
        emit decided({CardReaderDecision::Kind::OpenVisit, no, read.number, {}});
    else
        emit decided({CardReaderDecision::Kind::OfferNewCustomer, 0, read.number, UnknownCustomerQuestion});
}

void CardReaderController::OnLineError(const QString& message)
{
    // Drops the half-received text, which would otherwise be joined to the first bytes after the
    // error.
    m_buffer.Clear();
    emit decided({CardReaderDecision::Kind::Message, 0, {}, message});
}

}  // namespace velmira
