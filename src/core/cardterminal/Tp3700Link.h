#pragma once

#include "core/cardterminal/Tp3700IssueRecord.h"
#include "core/cardterminal/Tp3700PrintRecord.h"
#include "core/cardterminal/Tp3700Result.h"
#include "core/cardterminal/Tp3700Settings.h"

#include <QByteArray>
#include <QString>

namespace velmira {

// The TP3700 link without its port: named operations that check their
// arguments and build frames, and the records a completion report hands
// back. Texts come in as CP949; what the terminal prints is converted to
// Johab here.
class Tp3700Link {
public:
    enum Code {
        Done = 0,
        Failed = -1,
        NotInitialized = 65,
        CustomerIdRange = 66,
        DownloadIdRange = 67,
        BuzzerRange = 68,
        SumRange = 69,
        ReadDataSize = 70,
        UnknownCardType = 71,
        MarkCardReserved = 72,
        NoUseCommand = 73,
        PrintLineNo = 74,
        PortRange = 75,
        IssueDigitRange = 76,
        PrintModeRange = 77
    };
    enum class LastCommand { None, Issue, NormalPrint, MarkPrint };

    static constexpr qint64 MaxSum = 99999999;

    // STX payload ETX BCC, BCC the exclusive-or of STX to ETX.
    static QByteArray Frame(const QByteArray& payload);
    static char CheckByte(const QByteArray& stxToEtx);
    // "-> OK!!", "-> NOT INITIALIZE", …; other codes "-> " and the code as a character.
    static QString ResultLogText(int code);
    // port 1 and up; 0 or less: 75.
    static int CheckPort(int port);

    Tp3700Result SetInitial(const Tp3700Settings& settings);
    Tp3700Result CheckTerminal() const;
    Tp3700Result Eject() const;
    Tp3700Result Buzzer(int count) const;
    // Each line fitted to 15 bytes; both empty: the terminal's own greeting.
    Tp3700Result ShowLCD(const QByteArray& line1, const QByteArray& line2) const;
    Tp3700Result IssueCard(const Tp3700IssueRecord& record);
    // kind 1 normal, 3 mark (72), others 71. On success the record's line
    // number becomes the line printed now.
    Tp3700Result PrintCard(int kind, Tp3700PrintRecord& record);
    static Tp3700Result MarkPrint();
    static Tp3700Result Unused(char letter);  // "A", "B", "R", "T": 73

    static QByteArray LcdText(const QByteArray& line1, const QByteArray& line2);
    static QByteArray IssueBlock(const Tp3700IssueRecord& record);  // 300 bytes, CP949
    // The 50-byte line for "P" (CP949, before Johab) and the line number printed now.
    static QByteArray PrintText(int printMode, int newLine, const QByteArray& text);
    static int NextLine(int printMode, int line);

    const Tp3700Settings& Settings() const { return m_settings; }
    const Tp3700IssueRecord& Issue() const { return m_issue; }
    const Tp3700PrintRecord& Print() const { return m_print; }
    LastCommand Last() const { return m_last; }
    void SetLast(LastCommand last) { m_last = last; }
    const QByteArray& InputValue() const { return m_input; }
    void SetInputValue(const QByteArray& text) { m_input = text; }
    void SetIdMode(int mode) { m_settings.idMode = mode; }

private:
    Tp3700Settings m_settings;
    Tp3700IssueRecord m_issue;
    Tp3700PrintRecord m_print;
    LastCommand m_last = LastCommand::None;
    QByteArray m_input;
};

}  // namespace velmira
