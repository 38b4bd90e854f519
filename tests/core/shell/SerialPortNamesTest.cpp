/*
 * Checks how a COM port name becomes a device path and a display label. An entry in the [Ports]
 * section of the given settings file decides first, and a built-in path is used when there is
 * none.
 */
#include "support/core/QStringPrinter.h"

#include "core/common/IniFile.h"
#include "core/shell/SerialPortNames.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Returns void because ASSERT_TRUE needs that. The file closes when f goes out of scope, so the
// text is on disk before the caller reads it.
void WriteFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

}  // namespace

TEST(SerialPortNames, DevicesFollowSectionPortsElseTheBuiltInPorts)
{
    QTemporaryDir dir;
    // Created before the file is written, so the entries must be read at lookup time and not by
    // the constructor.
    const IniFile ini(dir.filePath(u"Velmira.ini"_s));
    WriteFile(ini.Path(),
              "[Login]\nCOM1=/dev/wrong-section\n"
              "[Ports]\nCOM3=/dev/ttyUSB0\nCOM4=  /dev/ttyACM0  \nCOM5=\n");
    // The built-in number is one lower than the port's: COM2 gives /dev/ttyS1. Blanks around an
    // entry are trimmed, and "com3" finds the COM3 entry while its label keeps the typed case. A
    // name that is no valid port has no device and is shown unchanged.
    const struct {
        QString port, device, label;
    } cases[] = {
        {u"COM1"_s, u"/dev/ttyS0"_s, u"COM1 (/dev/ttyS0)"_s},  // other sections do not count
        {u"COM2"_s, u"/dev/ttyS1"_s, u"COM2 (/dev/ttyS1)"_s},
        {u"COM3"_s, u"/dev/ttyUSB0"_s, u"COM3 (/dev/ttyUSB0)"_s},
        {u"COM4"_s, u"/dev/ttyACM0"_s, u"COM4 (/dev/ttyACM0)"_s},
        {u"COM5"_s, u"/dev/ttyS4"_s, u"COM5 (/dev/ttyS4)"_s},  // an empty entry is no entry
        {u"COM6"_s, u"/dev/ttyS5"_s, u"COM6 (/dev/ttyS5)"_s},
        {u"com3"_s, u"/dev/ttyUSB0"_s, u"com3 (/dev/ttyUSB0)"_s},
        {u"NONE"_s, QString(), u"NONE"_s},
        {QString(), QString(), QString()},
        {u"COM0"_s, QString(), u"COM0"_s},
        {u"COM"_s, QString(), u"COM"_s},
        {u"COM1x"_s, QString(), u"COM1x"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SerialPortNames::Device(c.port, ini), c.device) << c.port.toStdString();
        EXPECT_EQ(SerialPortNames::Label(c.port, ini), c.label) << c.port.toStdString();
    }
}

TEST(SerialPortNames, WithoutASettingsFileEveryPortIsBuiltIn)
{
    QTemporaryDir dir;
    // The file is never created here, which a lookup must treat as having no entries.
    const IniFile ini(dir.filePath(u"Velmira.ini"_s));
    EXPECT_EQ(SerialPortNames::Label(u"COM3"_s, ini), u"COM3 (/dev/ttyS2)"_s);
    EXPECT_EQ(SerialPortNames::Device(u"COM6"_s, ini), u"/dev/ttyS5"_s);
    EXPECT_FALSE(QFile::exists(ini.Path())) << "only read, never written";
}
