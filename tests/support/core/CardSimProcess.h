#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <functional>
#include <vector>

namespace velmira::test {

// Runs cond, handling events in between, until it is true or timeoutMs has
// passed; returns its last value. For waiting on devices and child
// processes: the time is a bound, never what a test asserts.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 60000);

// velmira-cardsim (tools/velmira-cardsim) as a child process: a card
// terminal or card reader on a pseudo-terminal behind `link`. Its JSON
// lines are read as they come while the event loop runs, so the program
// under test and the simulator talk while a test waits.
class CardSimProcess {
public:
    // Starts the model and waits for its "ready" line; Started() says
    // whether it came.
    CardSimProcess(const QString& model, const QString& link);
    // Closes its stdin (it removes its link and ends), killing it if it
    // does not.
    ~CardSimProcess();
    CardSimProcess(const CardSimProcess&) = delete;
    CardSimProcess& operator=(const CardSimProcess&) = delete;

    bool Started() const { return !m_ready.isEmpty(); }
    const QString& Error() const { return m_error; }
    // The pty's own path and the DSR file, from the "ready" line.
    QString Path() const { return m_ready.value(QStringLiteral("path")).toString(); }
    QString DsrFile() const { return m_ready.value(QStringLiteral("dsr")).toString(); }

    // A stdin command; waits for its "done" (false on "error" or none).
    bool Command(const QString& line);
    // A stdin command without waiting: safe from inside OnEvent.
    void Send(const QString& line);
    // Ends it at once, as a pulled cable would.
    void Kill();
    bool Running() const { return m_process.state() != QProcess::NotRunning; }

    // Every event so far, in order; a mark is an index into them.
    const std::vector<QJsonObject>& Events() const { return m_events; }
    size_t Mark() const { return m_events.size(); }
    // Frames the simulator received since the mark whose text begins with prefix.
    int Received(const QString& prefix, size_t since = 0) const;
    // Events of this kind since the mark.
    int Count(const QString& event, size_t since = 0) const;
    // The last "card" event (empty when none).
    QJsonObject LastCard() const;
    // Called with every event as it is read.
    void OnEvent(std::function<void(const QJsonObject&)> hook) { m_hook = std::move(hook); }

private:
    void ReadLines();

    QProcess m_process;
    QJsonObject m_ready;
    QString m_error;
    std::vector<QJsonObject> m_events;
    std::function<void(const QJsonObject&)> m_hook;
};

}  // namespace velmira::test
