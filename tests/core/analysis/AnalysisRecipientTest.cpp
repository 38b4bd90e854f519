// Recipient lists: the customers of a data set who take mail, narrowed by
// the same period and conditions as its rows.

#include "AnalysisFixture.h"

#include "core/analysis/AnalysisConditions.h"
#include "core/analysis/AnalysisDataSet.h"
#include "core/analysis/AnalysisRecipients.h"
#include "core/common/AppError.h"
#include "core/messaging/RecipientList.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

using AnalysisRecipientTest = AnalysisFixture;

// The numbers keep the list's own order, so comparing them also checks the sorting.
QStringList Gonos(const RecipientList& list)
{
    QStringList gonos;
    list.Walk([&](const Recipient& r) {
        gonos << r.gono;
        return true;
    });
    return gonos;
}

TEST_F(AnalysisRecipientTest, RecipientsAreNarrowedLikeTheRowsMailOnlyDistinctByNumber)
{
    // With Nai from 20 to 30, only 00003 with 25 fits, as the others have 37 and 0. With OutPay
    // from "1,000" to "60,000", the bounds carry thousands separators; the visits of 10000 and
    // 50000 fit, while 0 and 70000 do not.
    struct Case {
        int item;
        const char* field;  // a condition, or none
        const char* lower;
        const char* upper;
        QStringList gonos;
    } cases[] = {
        {0, nullptr, "", "", {u"00001"_s, u"00003"_s, u"00004"_s}},  // 00002 takes no mail
        {0, "Nai", "20", "30", {u"00003"_s}},
        {5, nullptr, "", "", {u"00001"_s, u"00003"_s, u"00004"_s}},  // 00001 twice in March: once
        {5, "ClinicName", "커트", "커트", {u"00001"_s}},
        {5, "OutPay", "1,000", "60,000", {u"00001"_s}},
        {6, nullptr, "", "", {u"00003"_s}},
        {11, nullptr, "", "", {u"00001"_s}},
        {12, nullptr, "", "", {u"00003"_s}},
        {12, "ClinicName", "없는것", "없는것", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + (c.field ? c.field : ""));
        AnalysisRequest r = Request(c.item);
        // A null field means that the request keeps just its period. The bounds are decoded as
        // UTF-8 because some are Korean; the field names are plain ASCII.
        if (c.field)
            r.SetCondition(AnalysisConditions::Make(AnalysisDataSets::At(c.item), QString::fromLatin1(c.field),
                                                    QString::fromUtf8(c.lower), QString::fromUtf8(c.upper)));
        const RecipientList list = AnalysisRecipients::Build(dm(), r);
        EXPECT_EQ(Gonos(list), c.gonos);
        // Count and IsEmpty are checked against the walked rows, so they cannot drift from what
        // the list delivers.
        EXPECT_EQ(list.Count(), c.gonos.size());
        EXPECT_EQ(list.IsEmpty(), c.gonos.isEmpty());
    }
}

TEST_F(AnalysisRecipientTest, ARecipientCarriesTheCustomersAddressesAndChoice)
{
    const RecipientList list = AnalysisRecipients::Build(dm(), Request(0));
    std::vector<Recipient> all;
    list.Walk([&](const Recipient& r) {
        all.push_back(r);
        return true;
    });
    // This has to stop the test on failure, because the next line reads the second element. That
    // element is 00003, since 00002 takes no mail.
    ASSERT_EQ(all.size(), 3u);
    const Recipient& third = all[1];
    EXPECT_EQ(third.gono, u"00003"_s);
    EXPECT_EQ(third.name, u"박셋"_s);
    EXPECT_EQ(third.post1, u"H-00003"_s);
    EXPECT_EQ(third.juso11, u"자택 박셋"_s);
    EXPECT_EQ(third.juso22, u"직장2 00003"_s);
    EXPECT_EQ(third.dmto, u"직장"_s);
    EXPECT_EQ(RecipientList::Columns().size(), 12);
}

TEST_F(AnalysisRecipientTest, DataSetsWithoutRecipientsAndForeignColumnsAreRefused)
{
    // Neither item has a recipient list; 19 is the daily sales summary, whose rows are days and
    // not customers.
    EXPECT_THROW(AnalysisRecipients::Build(dm(), Request(1)), AppError);
    EXPECT_THROW(AnalysisRecipients::Build(dm(), Request(19)), AppError);
    AnalysisRequest r = Request(5);
    // The condition is added directly instead of through AnalysisConditions::Make, so Build itself
    // has to check the field. Put into the statement as it stands, this text would close a bracket
    // and add a test that is true for every row.
    r.conditions.push_back({u"G.Name) OR (1=1"_s, u"a"_s, u"b"_s, {}});
    EXPECT_THROW(AnalysisRecipients::Build(dm(), r), AppError);
}

}  // namespace
