/*
 * Opens a pseudo-terminal pair, sets it to raw mode and turns whatever arrives on the master side
 * into bytesArrived signals. Open must succeed before Write or reading can work, since it fills
 * the descriptors and creates the notifier that drives OnReadable. The DSR state takes a separate
 * path through a small file, which SetDsr replaces.
 */
#include "PtyPort.h"

#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace velmira::cardsim {

using namespace Qt::StringLiterals;

PtyPort::PtyPort(QObject* parent) : QObject(parent) {}

PtyPort::~PtyPort()
{
    // m_link is set only once the symlink has been made, so a link that could not be created is
    // not removed here.
    if (!m_link.isEmpty())
        QFile::remove(m_link);
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

QString PtyPort::Open(const QString& link, const QString& dsrFile)
{
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // Raw both ways: the terminals' bytes are binary, nothing may be echoed,
    // translated or held back for a line end.
    termios t{};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(m_slave, TCSANOW, &t);
    ::tcgetattr(m_master, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_master, TCSANOW, &t);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
    if (!link.isEmpty()) {
        // QFile::link does not overwrite, so a link left by an earlier run would make it fail.
        QFile::remove(link);
        if (!QFile::link(m_path, link))
            return u"cannot make the link %1"_s.arg(link);
        m_link = link;
    }
    m_dsrFile = dsrFile;
    SetDsr(false);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyPort::OnReadable);
    return {};
}

void PtyPort::Write(const QByteArray& bytes)
{
    // write may take only part: if 5 of 12 bytes go out, the next round starts at offset 5 with 7
    // left.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        if (n > 0)
            done += n;
    }
}

void PtyPort::SetDsr(bool on)
{
    if (m_dsrFile.isEmpty())
        return;
    // QSaveFile renames a finished temporary file into place on commit, so a reader finds the old
    // or the new value, not a half-written one.
    QSaveFile f(m_dsrFile);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(on ? "1\n" : "0\n");
        f.commit();
    }
}

void PtyPort::OnReadable()
{
    char buf[512];
    // Drains the master until read has nothing more, which relies on the O_NONBLOCK set in Open. A
    // signal carries at most 512 bytes and need not match a frame, so 600 bytes take at least two.
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            emit bytesArrived(QByteArray(buf, n));
            continue;
        }
        // EIO: nobody has the device side open right now; wait for the next open.
        if (n < 0 && errno == EIO) {
            m_notifier->setEnabled(false);
            m_notifier->setEnabled(true);
        }
        return;
    }
}

}  // namespace velmira::cardsim
