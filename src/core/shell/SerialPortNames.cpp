/*
 * Turns a stored port name into a device path, first through the Ports section of an ini file and
 * otherwise by counting, and builds the display label from that same lookup.
 */
#include "core/shell/SerialPortNames.h"

#include "core/common/IniFile.h"

#include <QRegularExpression>

namespace velmira {

using namespace Qt::StringLiterals;

QString SerialPortNames::Device(const QString& port, const IniFile& ini)
{
    // No leading zero and at most three digits, so "COM0" and "COM01" are not ports.
    static const QRegularExpression comName(u"^COM([1-9][0-9]{0,2})$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = comName.match(port.trimmed());
    if (!m.hasMatch())
        return {};
    const int n = m.captured(1).toInt();
    // The key is rebuilt from the number, so "com3" also looks up COM3; a blank entry counts as
    // none and gives /dev/ttyS2.
    const QString mapped = ini.TextValue(u"Ports"_s, u"COM%1"_s.arg(n)).trimmed();
    return mapped.isEmpty() ? u"/dev/ttyS%1"_s.arg(n - 1) : mapped;
}

QString SerialPortNames::Device(const QString& port)
{
    return Device(port, IniFile::Velmira());
}

QString SerialPortNames::Label(const QString& port, const IniFile& ini)
{
    const QString device = Device(port, ini);
    return device.isEmpty() ? port : u"%1 (%2)"_s.arg(port, device);
}

QString SerialPortNames::Label(const QString& port)
{
    return Label(port, IniFile::Velmira());
}

}  // namespace velmira
