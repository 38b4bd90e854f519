#pragma once

#include "core/cardterminal/Tp3700CardInfo.h"
#include "core/cardterminal/Tp3700IssueRecord.h"
#include "core/cardterminal/Tp3700PrintRecord.h"

#include <QByteArray>

namespace velmira {

// A response of the terminal turned into the link's notification.
struct Tp3700Report {
    enum Code {
        Error = 101,             // value: the error letter
        CardData = 103,          // card
        TerminalId = 105,        // value: the 5-digit number
        NewCard = 106,           // value 0
        Status = 111,            // value: the status letter
        KeyInput = 113,          // value: length without spaces; text: the input
        IssuedCard = 114,        // card
        NeedsSettings = 115,     // value 0
        IssueComplete = 116,     // issue
        PrintComplete = 117,     // print
        MarkPrintComplete = 118  // print
    };

    int code = 0;
    int value = 0;
    Tp3700CardInfo card;
    Tp3700IssueRecord issue;
    Tp3700PrintRecord print;
    QByteArray text;
};

}  // namespace velmira
