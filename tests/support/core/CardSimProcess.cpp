/*
 * Drives the card simulator as a child process and turns each JSON line it prints into an entry of
 * m_events. ReadLines does the appending and runs from the process's readyRead signal, so events
 * come in while Qt handles events; waits for them therefore go through WaitUntil. A caller takes
 * Mark() before an action and passes it to Received or Count, which scan the list from that index
 * on.
 */
#include "support/core/CardSimProcess.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTest>

namespace velmira::test {

using namespace Qt::StringLiterals;

bool WaitUntil(const std::function<bool()>& cond, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!cond()) {
        // cond runs once more after the deadline, because the last qWait may have handled the very
        // event it waits for. With timeoutMs 0 it is checked twice and nothing is waited for.
        if (deadline.hasExpired())
            return cond();
        QTest::qWait(5);
    }
    return true;
}

CardSimProcess::CardSimProcess(const QString& model, const QString& link)
{
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] { ReadLines(); });
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QString::fromUtf8(VELMIRA_TOOLS_DIR) + u"/velmira-cardsim"_s,
                    {u"--model"_s, model, u"--link"_s, link});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return;
    }
    // The wait also ends when the process exits, so a simulator that stops at once does not cost
    // the full 20 seconds.
    WaitUntil([this] { return !m_ready.isEmpty() || m_process.state() == QProcess::NotRunning; }, 20000);
    if (m_ready.isEmpty())
        m_error = u"velmira-cardsim printed no ready line (exit code %1)"_s.arg(m_process.exitCode());
}

CardSimProcess::~CardSimProcess()
{
    // The signals are cut first: waitForFinished can still emit readyRead, and ReadLines would
    // then call a hook whose captures may already be gone.
    QObject::disconnect(&m_process, nullptr, nullptr, nullptr);
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void CardSimProcess::ReadLines()
{
    // A line that has come only in part stays in the process's buffer until its end arrives.
    while (m_process.canReadLine()) {
        const QJsonObject event = QJsonDocument::fromJson(m_process.readLine()).object();
        // Text that is not a JSON object parses to an empty one and is left out of the events.
        if (event.isEmpty())
            continue;
        if (m_ready.isEmpty() && event.value(u"event"_s).toString() == u"ready"_s)
            m_ready = event;
        // Stored before the hook runs, so the hook finds this event already in Events() and
        // counted by Mark().
        m_events.push_back(event);
        if (m_hook)
            m_hook(event);
    }
}

void CardSimProcess::Send(const QString& line)
{
    m_process.write(line.toUtf8() + '\n');
}

bool CardSimProcess::Command(const QString& line)
{
    // The mark is taken before sending, so the answer to an earlier, identical command cannot be
    // mistaken for this one.
    const size_t mark = Mark();
    Send(line);
    bool ok = false;
    WaitUntil([&] {
        for (size_t i = mark; i < m_events.size(); ++i) {
            const QJsonObject& e = m_events[i];
            const QString kind = e.value(u"event"_s).toString();
            if (kind == u"done"_s && e.value(u"command"_s).toString() == line.trimmed()) {
                ok = true;
                return true;
            }
            if (kind == u"error"_s && e.value(u"text"_s).toString().contains(line.trimmed()))
                return true;
        }
        // A simulator that has ended will not answer; ok then stays false, as it does on an error
        // event or a timeout.
        return !Running();
    });
    return ok;
}

void CardSimProcess::Kill()
{
    m_process.kill();
}

int CardSimProcess::Received(const QString& prefix, size_t since) const
{
    int n = 0;
    for (size_t i = since; i < m_events.size(); ++i) {
        const QJsonObject& e = m_events[i];
        // The check for "text" matters with an empty prefix, which would otherwise match frames
        // that carry no text.
        if (e.value(u"event"_s).toString() == u"received"_s && e.contains(u"text"_s) &&
            e.value(u"text"_s).toString().startsWith(prefix))
            ++n;
    }
    return n;
}

int CardSimProcess::Count(const QString& event, size_t since) const
{
    int n = 0;
    for (size_t i = since; i < m_events.size(); ++i)
        n += m_events[i].value(u"event"_s).toString() == event ? 1 : 0;
    return n;
}

QJsonObject CardSimProcess::LastCard() const
{
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if (it->value(u"event"_s).toString() == u"card"_s)
            return *it;
    return {};
}

}  // namespace velmira::test
