/*
 * Maps a model name to its serial settings and writes settings as short text.
 */
#include "core/cardterminal/SerialSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

std::optional<SerialSettings> SerialSettings::ForModel(const QString& model)
{
    // Case and surrounding blanks are ignored: " kt2220 " gives 7E1.
    const QString m = model.trimmed().toUpper();
    if (m == u"TP3700"_s || m == u"ZP2000"_s || m == u"TW2000"_s || m == u"MST1222"_s)
        return SerialSettings{};
    if (m == u"KT2220"_s)
        return SerialSettings{9600, 7, Parity::Even, 1};
    if (m == u"JST1320"_s)
        return SerialSettings{9600, 8, Parity::None, 2};
    // No settings means the model is not a serial device known here, so callers must check before
    // opening.
    return std::nullopt;
}

QString SerialSettings::Text() const
{
    const QChar p = parity == Parity::Even ? u'E' : parity == Parity::Odd ? u'O' : u'N';
    return u"%1 %2%3%4"_s.arg(baud).arg(dataBits).arg(p).arg(stopBits);
}

}  // namespace velmira
