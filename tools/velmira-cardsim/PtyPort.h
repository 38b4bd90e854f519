#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace velmira::cardsim {

// The device side of a pseudo-terminal in raw mode: the program under test
// opens Path() (or the symlink) as its serial port. DSR, which a pty lacks,
// is kept as "1"/"0" in a file the program's serial line reads.
class PtyPort : public QObject {
    Q_OBJECT

public:
    explicit PtyPort(QObject* parent = nullptr);
    ~PtyPort() override;

    // Opens the pty; empty on success, else the cause.
    QString Open(const QString& link, const QString& dsrFile);
    QString Path() const { return m_path; }
    QString DsrFile() const { return m_dsrFile; }

    void Write(const QByteArray& bytes);
    void SetDsr(bool on);

signals:
    void bytesArrived(const QByteArray& bytes);

private:
    void OnReadable();

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QString m_link;
    QString m_dsrFile;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace velmira::cardsim
