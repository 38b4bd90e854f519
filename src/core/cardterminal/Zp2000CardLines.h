#pragma once

#include "core/cardterminal/CardData.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace velmira {

// What the ZP2000 prints on a card, as the CP949 bytes sent after the line
// number (0x1F sequences select the print style and the mark).
class Zp2000CardLines {
public:
    // 0x1F "2" + MMDD + amount, points and balance, each ",0" right-aligned
    // in 8 characters (a longer value is written in full).
    static QByteArray TransactionLine(const QString& mmdd, qint64 amount, qint64 points, qint64 balance);
    // MMDD + " " + the name fitted to 24 characters + the uses left.
    static QByteArray PackageLine(const QString& mmdd, const CardData::Package& package);
    // Lines 00 to 05 of a new card, then (for a later card) one line per
    // package; each fitted to 50 bytes without splitting a character.
    static std::vector<QByteArray> IssueLines(const CardData::Customer& customer, int issueCnt, const QString& title,
                                              const QString& mmdd, const std::vector<CardData::Package>& packages);
    // Bytes for the terminal log: control bytes by their code ("<1F>").
    static QString LogText(const QByteArray& bytes);
};

}  // namespace velmira
