#pragma once

#include "core/cardterminal/SerialLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmira::test {

// A serial line without a device: remembers how it was opened and what was
// written; the test pushes received bytes, DSR changes and line failures.
// Its device is the one Velmira.ini of the current home gives the port, so
// messages name it as a real line's would.
class RecordingLine : public SerialLine {
    Q_OBJECT

public:
    using SerialLine::SerialLine;

    QString Open(const QString& port, const SerialSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool Write(const QByteArray& bytes) override;
    bool Dsr() const override { return m_dsr; }
    QString PortName() const override { return m_port; }
    QString DeviceName() const override { return m_device; }

    // Make every later Open fail for this reason ("Permission denied").
    void FailOpenWith(const QString& cause) { m_openFailure = cause; }

    void Push(const QByteArray& bytes) { emit bytesArrived(bytes); }
    void SetDsr(bool on);
    void Lose(const QString& cause);  // the device went away

    std::optional<SerialSettings> settings;  // of the last successful Open
    QStringList attempts;                    // "COM2=/dev/ttyS1" per Open, failed ones too
    int opens = 0;
    QByteArray written;        // everything, in order
    QList<QByteArray> writes;  // one entry per Write

private:
    QString m_port;
    QString m_device;
    QString m_openFailure;
    bool m_open = false;
    bool m_dsr = false;
};

}  // namespace velmira::test
