#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace velmira {

// The card terminal's serial port as the workspace uses it: opened once,
// bytes written and arriving, the DSR line read when asked. Tests put a
// recording port in its place through InstallFactory.
class TerminalPort : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // port is the shop setting ("COM2"), device the file behind it. False
    // with the system's reason in *cause when it will not open.
    virtual bool Open(const QString& port, const QString& device, QString* cause) = 0;
    virtual void Write(const QByteArray& bytes) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Dsr() const = 0;

    using Factory = std::function<std::unique_ptr<TerminalPort>()>;
    // A new port of the kind in use (the Qt serial port unless another
    // factory is installed).
    static std::unique_ptr<TerminalPort> Create();
    // Makes f the factory and returns the previous one; an empty f restores
    // the Qt serial port.
    static Factory InstallFactory(Factory f);

signals:
    void bytesArrived(const QByteArray& bytes);
    // The device went away while open (unplugged, the other end closed).
    void lost(const QString& cause);
};

}  // namespace velmira
