/*
 * Collects facts about the operating system, the user and the memory in one pass, with a fallback
 * where a source may give nothing, and formats the memory size for display.
 */
#include "core/shell/SystemFacts.h"

#include "core/common/NumberFormat.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QString FullUserName()
{
    if (const passwd* pw = getpwuid(getuid())) {
        // The full name is the first comma-separated part of the GECOS field.
        const QString gecos = QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(u',', 0, 0).trimmed();
        if (!gecos.isEmpty())
            return gecos;
        // Accounts without a full name show their login name.
        return QString::fromLocal8Bit(pw->pw_name);
    }
    // Reached when the user id has no passwd entry.
    return qEnvironmentVariable("USER");
}

qint64 TotalMemoryMb()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf reports failure as -1; 0 then stands for an unknown size.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384.
    return static_cast<qint64>(pages) * pageSize / (1024 * 1024);
}

}  // namespace

SystemFacts SystemFacts::Read()
{
    SystemFacts facts;
    facts.os = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    // Avoids showing the kernel version twice.
    if (!facts.os.contains(QSysInfo::kernelVersion()))
        facts.os += u" ("_s + kernel + u')';
    facts.owner = FullUserName();
    facts.organisation = QSysInfo::machineHostName();
    facts.memoryMb = TotalMemoryMb();
    return facts;
}

QString SystemFacts::MemoryText(qint64 megabytes)
{
    return FormatMoney(static_cast<double>(megabytes)) + u" MB"_s;
}

}  // namespace velmira
