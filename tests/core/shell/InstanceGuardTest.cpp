/*
 * Checks that one InstanceGuard at a time can hold a home directory, that an unusable home raises
 * an error, and that the system facts are filled in and formatted.
 */
#include "core/common/AppError.h"
#include "core/shell/InstanceGuard.h"
#include "core/shell/SystemFacts.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(InstanceGuard, OneHolderPerHome)
{
    QTemporaryDir home, other;
    InstanceGuard first(home.path());
    InstanceGuard second(home.path());
    InstanceGuard elsewhere(other.path());
    EXPECT_EQ(first.Acquire(), InstanceGuard::Outcome::Acquired);
    EXPECT_EQ(second.Acquire(), InstanceGuard::Outcome::AlreadyRunning);
    EXPECT_EQ(elsewhere.Acquire(), InstanceGuard::Outcome::Acquired);
    first.Release();
    // The same guard that was refused above can try again and succeeds once the holder has
    // released the home.
    EXPECT_EQ(second.Acquire(), InstanceGuard::Outcome::Acquired);
}

TEST(InstanceGuard, AHomeThatCannotHoldTheLockIsAnError)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"plain-file"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The parent of this path is a regular file, so the home cannot exist. That must throw and not
    // look like another running instance.
    InstanceGuard guard(dir.filePath(u"plain-file/home"_s));
    EXPECT_THROW(guard.Acquire(), AppError);
}

TEST(SystemFacts, MemoryInWholeMegabytesWithSeparators)
{
    EXPECT_EQ(SystemFacts::MemoryText(16384), u"16,384 MB"_s);
    EXPECT_EQ(SystemFacts::MemoryText(512), u"512 MB"_s);
    // The real values depend on the machine, so only their presence is checked.
    const SystemFacts facts = SystemFacts::Read();
    EXPECT_FALSE(facts.os.isEmpty());
    EXPECT_GT(facts.memoryMb, 0);
}
