#pragma once

#include "core/db/RowBinding.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmira {

class Dm;

// The shop's settings: the one row of Setup, read and written through its
// binding. The four bonus rates are percentages, not money: they are kept
// as the Float columns hold them (fractions such as 2.5 are allowed) and
// only ever meet an amount in Points::PercentOf. ReadStart and ReadEnd are
// positions and lengths stored as Float; CustomerStore::CardNumberLength
// decides what a fractional or missing length means.
struct SetupSettings {
    qint64 no = 0;         // row identity
    QString reader;        // card reader model, one of Readers()
    QString port;          // one of Ports()
    double readStart = 0;  // the card number starts here in what a reader sends
    double readEnd = 0;    // ... and is this long; also the digits of a customer number
    double saleCash = 0;   // bonus rates in percent
    double saleCredit = 0;
    double clinicCash = 0;
    double clinicCredit = 0;
    int birthChk = 0;   // days ahead a birthday is announced
    int marryChk = 0;   // days ahead an anniversary is announced
    int backupChk = 0;  // automatic backup cycle in days, 0 = at every close
    int yhour = 0;      // reservation reminder, minutes ahead
    QString backupPath;
    QString title;       // printed on the membership card
    QString backupDate;  // day of the last automatic backup (not on the form)

    static constexpr int MaxTitleLength = 32;

    static const RowBinding<SetupSettings>& Binding();

    static QStringList Readers();
    static QStringList Ports();

    // The row, or nullopt when Setup has none.
    static std::optional<SetupSettings> Load(Dm& dm);
    // Writes the form's values into the row, appending it when Setup is
    // empty. The day of the last backup is left as it is.
    void Save(Dm& dm) const;
};

}  // namespace velmira
