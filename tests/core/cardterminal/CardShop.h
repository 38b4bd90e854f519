#pragma once

#include "support/core/TempHome.h"

#include "core/cardterminal/CardFlow.h"
#include "core/cardterminal/DmCardData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmira::test {

// A shop for card tests on a fixed clock (2026-12-15 10:30), titled
// "벨미라 헤어": customer "00001" 김하나 (IssueCnt 0, balance 1,234.6),
// "00002" 이두리 (IssueCnt 3, balance -500) with packages "커트 10회" (7
// left) and "두피 케어" (10 left).
class CardShop {
    TempHome m_home;
    OpenedDatabase m_db;

public:
    CardShop();
    ~CardShop();

    Dm& dm() { return *m_db.dm; }
    DmCardData data;

    void SetIssueCnt(const QString& gono, int count);
    int IssueCnt(const QString& gono);
    void AddPackage(const QString& gono, const QString& name, int janCnt);
    int OpenPackages();
    void AdvanceMs(qint64 ms);
};

// Records what a flow emits, in order: "send:C20" (a frame's command and
// data, CP949 decoded, controls as <1F>), "send:ENQ", "msg:…", "ask:…",
// "current:…", "issue:gono=n"; log lines apart.
class FlowRecorder {
public:
    explicit FlowRecorder(CardFlow& flow);
    QStringList events;
    QStringList log;
    QStringList Take();        // the events so far, clearing them
    QStringList Sent() const;  // only the "send:" events, without the prefix

    static QString Readable(const QByteArray& bytes);
};

// ZP2000 terminal replies.
QByteArray ZpFrame(char status, const QByteArray& data);  // STX status data ETX BCC
QByteArray ZpAck();
QByteArray ZpCard(const QByteArray& track);  // a "P" carrying a card's track from position 7
QByteArray ZpFail(const QByteArray& code);   // "N" with the error code at positions 5 and 6

}  // namespace velmira::test
