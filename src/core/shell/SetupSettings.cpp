/*
 * Moves the shop's settings between memory and the Setup table and supplies the fixed choices for
 * reader and port. The binding pairs column names with members, and both reading and writing rest
 * on it. Save does not rely on an earlier Load: it looks for the row again and then either changes
 * that row or appends one. Nothing is cached here, so each Load asks the database.
 */
#include "core/shell/SetupSettings.h"

#include "core/db/Dm.h"
#include "core/db/RowStore.h"

namespace velmira {

using namespace Qt::StringLiterals;

QStringList SetupSettings::Readers()
{
    return {u"KBTYPE"_s, u"KT2220"_s, u"JST1320"_s, u"MST1222"_s, u"ZP2000"_s, u"TP3700"_s, u"NONE"_s};
}

QStringList SetupSettings::Ports()
{
    return {u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s, u"COM5"_s, u"COM6"_s, u"NONE"_s};
}

// Built once, on the first call, and shared afterwards. A new setting needs its pair here and, to
// be saved into an existing row, also a place in the field list in Save.
const RowBinding<SetupSettings>& SetupSettings::Binding()
{
    static const RowBinding<SetupSettings> binding("Setup", {
                                                                {"No", &SetupSettings::no},
                                                                {"Reader", &SetupSettings::reader},
                                                                {"Port", &SetupSettings::port},
                                                                {"ReadStart", &SetupSettings::readStart},
                                                                {"ReadEnd", &SetupSettings::readEnd},
                                                                {"SaleCash", &SetupSettings::saleCash},
                                                                {"SaleCredit", &SetupSettings::saleCredit},
                                                                {"ClinicCash", &SetupSettings::clinicCash},
                                                                {"ClinicCredit", &SetupSettings::clinicCredit},
                                                                {"BirthChk", &SetupSettings::birthChk},
                                                                {"MarryChk", &SetupSettings::marryChk},
                                                                {"BackupDate", &SetupSettings::backupDate},
                                                                {"BackupPath", &SetupSettings::backupPath},
                                                                {"BackupChk", &SetupSettings::backupChk},
                                                                {"yhour", &SetupSettings::yhour},
                                                                {"Title", &SetupSettings::title},
                                                            });
    return binding;
}

std::optional<SetupSettings> SetupSettings::Load(Dm& dm)
{
    return RowStore<SetupSettings>::First(dm);
}

void SetupSettings::Save(Dm& dm) const
{
    using S = SetupSettings;
    // The lookup belongs inside the transaction, because its result decides between update and
    // insert.
    Dm::Transaction t(dm);
    // The row to change is named by the number just read, not by this object's own no, so settings
    // filled from a form with no still 0 reach the existing row.
    if (const std::optional<SetupSettings> row = Load(dm)) {
        // Everything the form edits; the day of the last backup belongs to
        // the backup and is left alone.
        RowStore<SetupSettings>::Update(
            dm, row->no, *this,
            {&S::reader, &S::port, &S::readStart, &S::readEnd, &S::saleCash, &S::saleCredit, &S::clinicCash,
             &S::clinicCredit, &S::birthChk, &S::marryChk, &S::backupChk, &S::yhour, &S::backupPath, &S::title});
    } else {
        // No field list here: the new row takes the whole object, backupDate included, as there is
        // no stored day to preserve yet.
        RowStore<SetupSettings>::Insert(dm, *this);
    }
    // The name comes from the binding, so the notice names the same table the binding describes.
    dm.NotifyTableChanged(Binding().Table().Name());
    t.Commit();
}

}  // namespace velmira
