#pragma once

#include <QString>

namespace velmira {

class IniFile;

// Section "CardTerminal" of Velmira.ini: what the card terminals need that
// the shop settings do not hold.
struct CardTerminalSettings {
    QString password = QStringLiteral("00000000");  // TP3700 terminal password, 8 digits; never logged
    QString brandLine = QStringLiteral("VELMIRA");  // TP3700 display, first line (up to 15 bytes shown)
    QString serviceLine{};                          // TP3700 display, second line (service telephone)
    int ackTimeoutMs = 3000;                        // the terminal's acknowledgement of a command
    int resultTimeoutMs = 20000;                    // the result of a command (a print, an issue)
    int cardTimeoutMs = 60000;                      // a card to be inserted when asked for

    // Missing or unusable keys give the defaults: a password that is not 8
    // digits, a timeout that is not a whole number of milliseconds from 100
    // to 600000.
    static CardTerminalSettings Load(const IniFile& ini);
    static CardTerminalSettings Load();  // Velmira.ini of the current home
};

}  // namespace velmira
