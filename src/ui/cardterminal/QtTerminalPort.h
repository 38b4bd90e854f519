#pragma once

#include "ui/cardterminal/TerminalPort.h"

class QSerialPort;

namespace velmira {

// TerminalPort on Qt SerialPort: 9600 baud, 8 data bits, no parity, one
// stop bit. Pseudo-terminals have no modem lines: when section "Ports" of
// Velmira.ini names a file for the port ("COM1Dsr=FILE"), DSR is on while
// that file holds "1".
class QtTerminalPort : public TerminalPort {
    Q_OBJECT

public:
    explicit QtTerminalPort(QObject* parent = nullptr);
    ~QtTerminalPort() override;

    bool Open(const QString& port, const QString& device, QString* cause) override;
    void Write(const QByteArray& bytes) override;
    void Close() override;
    bool IsOpen() const override;
    bool Dsr() const override;

private:
    QSerialPort* m_serial;
    QString m_dsrFile;
    bool m_lost = false;
};

}  // namespace velmira
