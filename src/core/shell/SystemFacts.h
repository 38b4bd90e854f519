#pragma once

#include <QString>

namespace velmira {

// What the program information form tells about this computer.
struct SystemFacts {
    QString os;            // name and version of the operating system
    QString owner;         // the user's full name (the login name when none is set)
    QString organisation;  // the computer's host name
    qint64 memoryMb = 0;   // total physical memory

    static SystemFacts Read();
    // "16,384 MB"
    static QString MemoryText(qint64 megabytes);
};

}  // namespace velmira
