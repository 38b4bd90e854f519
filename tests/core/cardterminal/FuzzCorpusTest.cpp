#include "support/core/QStringPrinter.h"

#include "core/cardterminal/CardFlowFuzz.h"
#include "core/cardterminal/CardFuzzScript.h"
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

QByteArray Seed(const QString& target, const QString& name)
{
    QFile file(CorpusDir(target) + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether `wanted` occurs in `all` in this order, others between allowed.
bool InOrder(const QStringList& all, const QStringList& wanted)
{
    qsizetype at = 0;
    for (const QString& w : wanted) {
        at = all.indexOf(w, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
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

// The flow seeds are where the fuzzer starts its walk into the card
// operations: each must still reach its deep step, or the fuzzer would
// start from the surface again without anyone noticing.
TEST(FuzzCorpus, FlowSeedsReachTheirSteps)
{
    using M = CardFlowFuzz::Model;
    const QString tp = u"fuzz_tp3700_receiver"_s;
    const QString zp = u"fuzz_zp2000_receiver"_s;
    const struct {
        QString target;
        QString seed;
        M model;
        QStringList reached;
        bool nothingElse;  // the flow did exactly this
    } cases[] = {
        {tp, u"flow-start-lcd"_s, M::Tp3700, {u"S"_s, u"O"_s, u"C"_s, u"O"_s}, true},
        {tp, u"flow-read-print"_s, M::Tp3700, {u"P"_s, u"P"_s, u"P"_s, u"P"_s, u"X"_s}, false},
        {tp, u"flow-issue"_s, M::Tp3700, {u"I"_s, u"post:00001=1"_s, u"X"_s, u"I"_s, u"post:00002=4"_s, u"X"_s}, false},
        {tp, u"flow-issue-fails"_s, M::Tp3700, {u"I"_s, u"X"_s, u"I"_s, u"F"_s}, false},
        {tp, u"flow-foreign-cards"_s, M::Tp3700, {u"X"_s, u"X"_s, u"X"_s, u"X"_s, u"X"_s}, false},
        {tp, u"flow-blank-after-read"_s, M::Tp3700, {u"S"_s, u"O"_s, u"X"_s, u"X"_s}, true},
        {tp, u"flow-lost"_s, M::Tp3700, {u"S"_s, u"O"_s, u"P"_s}, true},
        {zp, u"flow-sales-print"_s, M::Zp2000, {u"C61"_s, u"C70"_s, u"C90"_s, u"C90"_s, u"C90"_s, u"C91"_s}, false},
        {zp,
         u"flow-issue-first"_s,
         M::Zp2000,
         {u"C61"_s, u"C70"_s, u"post:00001=1"_s, u"C90"_s, u"C90"_s, u"C90"_s, u"C90"_s, u"C90"_s, u"C91"_s},
         false},
        {zp, u"flow-issue-later"_s, M::Zp2000, {u"C70"_s, u"post:00002=4"_s, u"C91"_s, u"C20"_s}, false},
        {zp,
         u"flow-card-full"_s,
         M::Zp2000,
         {u"C61"_s, u"C30"_s, u"C20"_s, u"C61"_s, u"C70"_s, u"post:00002=4"_s},
         false},
        {zp,
         u"flow-failures"_s,
         M::Zp2000,
         {u"C00"_s, u"C00"_s, u"C00"_s, u"C00"_s, u"C61"_s, u"C30"_s, u"C61"_s, u"C30"_s, u"C61"_s, u"C30"_s},
         false},
        {zp, u"flow-reset-lost"_s, M::Zp2000, {u"C20"_s, u"C20"_s, u"C61"_s, u"C00"_s, u"C61"_s, u"C70"_s}, true},
        {zp, u"flow-tw2000"_s, M::Tw2000, {u"C20"_s}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed.toStdString());
        const QByteArray seed = Seed(c.target, c.seed);
        ASSERT_GT(seed.size(), 2);
        const QStringList done = CardFlowFuzz::Run(c.model, CardFuzzScript::Parse(seed.mid(2)));
        if (c.nothingElse)
            EXPECT_EQ(done, c.reached);
        else
            EXPECT_TRUE(InOrder(done, c.reached)) << done.join(u' ').toStdString();
    }
}
