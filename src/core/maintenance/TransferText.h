#pragma once

#include <QString>
#include <QtGlobal>

namespace velmira {

// The texts a download form shows while bytes move: the speed and, when the
// size is known, the time left. Pure, so the arithmetic is tested on its own.
class TransferText {
public:
    enum class Direction { Receiving, Sending };

    // "Download Speed 12.34 KB/s; 남은 시간 :  0: 1: 5" after `bytes` of
    // `total` (0 or less: unknown) in `elapsedMs`. The speed is in KB/s
    // (1024 bytes); the time left is whole seconds, cut not rounded, shown as
    // hours, minutes and seconds two places wide. Without a speed (nothing
    // yet, no time passed) or without a known size there is no time text.
    static QString Progress(qint64 bytes, qint64 total, qint64 elapsedMs, Direction direction = Direction::Receiving);

    // The speed alone, in KB/s; 0 when nothing can be said yet.
    static double SpeedKBps(qint64 bytes, qint64 elapsedMs);
    // Whole seconds left, or -1 when unknown.
    static qint64 SecondsLeft(qint64 bytes, qint64 total, qint64 elapsedMs);

    static QString Complete() { return QStringLiteral("Transfer Complete."); }
};

}  // namespace velmira
