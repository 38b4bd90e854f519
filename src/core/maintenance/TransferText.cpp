#include "core/maintenance/TransferText.h"

namespace velmira {

using namespace Qt::StringLiterals;

double TransferText::SpeedKBps(qint64 bytes, qint64 elapsedMs)
{
    if (bytes <= 0 || elapsedMs <= 0)
        return 0.0;
    return double(bytes) / 1024.0 / (double(elapsedMs) / 1000.0);
}

qint64 TransferText::SecondsLeft(qint64 bytes, qint64 total, qint64 elapsedMs)
{
    if (total <= 0 || bytes <= 0 || elapsedMs <= 0)
        return -1;
    if (bytes >= total)
        return 0;
    // (total - bytes) / 1024 / speed with speed = bytes / 1024 / seconds,
    // worked in integers so a result that is exactly whole is not cut to the
    // second below by a rounding error; 128 bits hold size times milliseconds.
    const __int128 rest = total - bytes;
    return qint64(rest * elapsedMs / (__int128(bytes) * 1000));
}

QString TransferText::Progress(qint64 bytes, qint64 total, qint64 elapsedMs, Direction direction)
{
    QString time;
    const qint64 left = SecondsLeft(bytes, total, elapsedMs);
    if (left >= 0)
        time =
            u"남은 시간 : "_s + QString::asprintf("%2d:%2d:%2d", int(left / 3600), int(left / 60 % 60), int(left % 60));
    const QString lead = direction == Direction::Receiving ? u"Download Speed "_s : u"Uploade Speed "_s;
    return lead + QString::number(SpeedKBps(bytes, elapsedMs), 'f', 2) + u" KB/s; "_s + time;
}

}  // namespace velmira
