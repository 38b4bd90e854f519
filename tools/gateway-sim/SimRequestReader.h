#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One HTTP/1.1 request read off a connection.
struct SimRequest {
    QByteArray method;
    QByteArray target;                             // path and query as sent
    QList<QPair<QByteArray, QByteArray>> headers;  // names lower-cased
    QByteArray body;

    QByteArray Header(const QByteArray& lowerName) const;
    QByteArray Path() const;   // the target without its query
    QByteArray Query() const;  // after "?", empty when none
};

// Collects the bytes of one request: the request line, the headers up to the
// blank line and a body of Content-Length bytes (no chunked bodies).
class SimRequestReader {
public:
    enum class State { NeedMore, Done, Bad };

    State Feed(const QByteArray& bytes);
    const SimRequest& Request() const { return m_request; }
    // For State::Bad: the status to answer with (400, 411, 413, 431).
    int ErrorStatus() const { return m_errorStatus; }

private:
    State Fail(int status);

    static constexpr qsizetype MaxHead = 64 * 1024;
    static constexpr qsizetype MaxBody = 8 * 1024 * 1024;

    QByteArray m_buffer;
    bool m_haveHead = false;
    qsizetype m_bodyLength = 0;
    SimRequest m_request;
    int m_errorStatus = 400;
    State m_state = State::NeedMore;
};
