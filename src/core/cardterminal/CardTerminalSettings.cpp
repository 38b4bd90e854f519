/*
 * Reads the terminal section over a default-constructed settings object, so a key that is absent
 * or fails its check leaves the default standing. The overload without arguments does the same on
 * Velmira.ini.
 */
#include "core/cardterminal/CardTerminalSettings.h"

#include "core/common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"CardTerminal"_s;

int Timeout(const IniFile& ini, const QString& key, int fallback)
{
    bool ok = false;
    const int ms = ini.TextValue(kSection, key).trimmed().toInt(&ok);
    // Both ends are accepted: 100 and 600000 pass, while 99 or "3s" gives the fallback.
    return ok && ms >= 100 && ms <= 600000 ? ms : fallback;
}

}  // namespace

CardTerminalSettings CardTerminalSettings::Load(const IniFile& ini)
{
    CardTerminalSettings s;
    const QString password = ini.TextValue(kSection, u"Password"_s).trimmed();
    bool digits = password.size() == 8;
    for (const QChar c : password)
        digits = digits && c >= u'0' && c <= u'9';
    if (digits)
        s.password = password;
    // Presence alone decides here: a key written with an empty value gives an empty line, not the
    // default.
    if (ini.Value(kSection, u"BrandLine"_s).isValid())
        s.brandLine = ini.TextValue(kSection, u"BrandLine"_s);
    if (ini.Value(kSection, u"ServiceLine"_s).isValid())
        s.serviceLine = ini.TextValue(kSection, u"ServiceLine"_s);
    s.ackTimeoutMs = Timeout(ini, u"AckTimeoutMs"_s, s.ackTimeoutMs);
    s.resultTimeoutMs = Timeout(ini, u"ResultTimeoutMs"_s, s.resultTimeoutMs);
    s.cardTimeoutMs = Timeout(ini, u"CardTimeoutMs"_s, s.cardTimeoutMs);
    return s;
}

CardTerminalSettings CardTerminalSettings::Load()
{
    return Load(IniFile::Velmira());
}

}  // namespace velmira
