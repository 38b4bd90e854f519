/*
 * Builds one SimRequest from chunks of bytes that may break anywhere. Feed gathers them in
 * m_buffer, parses the head once its blank line has arrived, then waits for the announced body.
 * Done and Bad are final, so a reader serves a single request.
 */
#include "SimRequestReader.h"

// The name must be passed in lower case. The first of several equal headers wins, and a missing
// one reads as empty.
QByteArray SimRequest::Header(const QByteArray& lowerName) const
{
    for (const auto& [name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

QByteArray SimRequest::Path() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

// Splits at the first "?", so "/a?b=1?c" gives "b=1?c".
QByteArray SimRequest::Query() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

SimRequestReader::State SimRequestReader::Fail(int status)
{
    m_errorStatus = status;
    m_state = State::Bad;
    return m_state;
}

SimRequestReader::State SimRequestReader::Feed(const QByteArray& bytes)
{
    if (m_state != State::NeedMore)
        return m_state;
    m_buffer += bytes;
    // Not HTTP at all (a TLS hello, say): refuse at once rather than wait for
    // a blank line that never comes.
    if (!m_haveHead && !m_buffer.isEmpty() && (m_buffer.at(0) < 'A' || m_buffer.at(0) > 'Z'))
        return Fail(400);
    if (!m_haveHead) {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return m_buffer.size() > MaxHead ? Fail(431) : State::NeedMore;
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        // What stays in the buffer belongs to the body.
        m_buffer.remove(0, end + 4);
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
            return Fail(400);
        m_request.method = requestLine.at(0);
        m_request.target = requestLine.at(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // Refuses a line without a colon (-1) and one with an empty name (0).
            if (colon <= 0)
                return Fail(400);
            m_request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
        }
        if (!m_request.Header("transfer-encoding").isEmpty())
            return Fail(411);
        const QByteArray length = m_request.Header("content-length");
        // Without this header m_bodyLength stays 0 and the request is complete at the blank line.
        if (!length.isEmpty()) {
            bool ok = false;
            m_bodyLength = length.toLongLong(&ok);
            if (!ok || m_bodyLength < 0)
                return Fail(400);
            // Checked on the announced length, before the body is collected.
            if (m_bodyLength > MaxBody)
                return Fail(413);
        }
        m_haveHead = true;
    }
    // With a length of 5 and 3 bytes here, Feed waits for 2 more.
    if (m_buffer.size() < m_bodyLength)
        return State::NeedMore;
    m_request.body = m_buffer.left(m_bodyLength);
    m_state = State::Done;
    return m_state;
}
