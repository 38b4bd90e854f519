#pragma once

#include <QString>

namespace velmira {

class IniFile;

// The serial devices behind the port names the shop's settings store
// ("COM1" … "COM6"). Section "Ports" of Velmira.ini may name the device of
// a port ("COM3=/dev/ttyUSB0"); otherwise COMn is /dev/ttyS(n-1), the n-th
// built-in serial port.
class SerialPortNames {
public:
    // The device of a port name (letter case ignored); empty for a name that
    // is not a port, such as "NONE".
    static QString Device(const QString& port, const IniFile& ini);
    static QString Device(const QString& port);  // Velmira.ini of the current home

    // "COM1 (/dev/ttyS0)"; a name that is not a port is shown as it is.
    static QString Label(const QString& port, const IniFile& ini);
    static QString Label(const QString& port);
};

}  // namespace velmira
