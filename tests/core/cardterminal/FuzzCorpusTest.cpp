#include "core/cardterminal/CardTerminalFuzz.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

QString CorpusDir(const QString& target)
{
    // The test runs from the build tree; the corpus lives beside the fuzz targets.
    return QStringLiteral(VELMIRA_SOURCE_DIR) + u"/fuzz/corpus/"_s + target;
}

}  // namespace

// Every seed goes through the fuzz entry in the ordinary build, so a rule the
// fuzzer checks is also checked where there is no Clang.
TEST(FuzzCorpus, EverySeedPassesTheFuzzEntry)
{
    const struct {
        QString target;
        std::function<int(const std::uint8_t*, std::size_t)> entry;
    } targets[] = {
        {u"fuzz_tp3700_receiver"_s, &CardTerminalFuzz::Tp3700},
        {u"fuzz_zp2000_receiver"_s, &CardTerminalFuzz::Zp2000},
    };
    for (const auto& t : targets) {
        const QDir dir(CorpusDir(t.target));
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        EXPECT_GE(files.size(), 5) << t.target.toStdString();
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            // An abort inside the entry fails the whole program, naming the broken rule.
            EXPECT_EQ(t.entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())), 0)
                << name.toStdString();
        }
    }
}
