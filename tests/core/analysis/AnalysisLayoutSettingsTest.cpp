/*
 * Checks how column layouts of analysis data sets are stored in an ini file and read back. The
 * first test writes a layout and reads it through the same IniFile; the second puts raw bytes on
 * disk, so that it can hold entries Write was not asked to produce. Both turn the result into one
 * line of text, which makes order, width and visibility comparable at once.
 */
#include "support/core/TempHome.h"

#include "core/analysis/AnalysisLayoutSettings.h"
#include "core/common/IniFile.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// A visible column reads "Name:120" and a hidden one "Juno:90-", joined by spaces in layout order.
QString Describe(const std::vector<AnalysisColumnLayout>& columns)
{
    QStringList parts;
    for (const AnalysisColumnLayout& c : columns)
        parts << u"%1:%2%3"_s.arg(c.field).arg(c.width).arg(c.visible ? u""_s : u"-"_s);
    return parts.join(u' ');
}

}  // namespace

TEST(AnalysisLayoutSettings, RoundTripsOrderWidthAndVisibilityPerDataSet)
{
    TempHome home;
    IniFile ini(home.File(u"Velmira.ini"_s));
    const QStringList fields{u"Gono"_s, u"Name"_s, u"Juno"_s, u"Tel1"_s};
    ASSERT_TRUE(AnalysisLayoutSettings::Write(ini, u"회원 등록 현황"_s,
                                              {{u"Name"_s, 120, true}, {u"Gono"_s, 60, true}, {u"Juno"_s, 90, false}}));

    // Tel1 was not written, yet it comes back: a known field without an entry is added at the end,
    // visible and with width 0.
    EXPECT_EQ(Describe(AnalysisLayoutSettings::Read(ini, u"회원 등록 현황"_s, fields)),
              u"Name:120 Gono:60 Juno:90- Tel1:0"_s);
    EXPECT_TRUE(ini.HasSection(u"A회원 등록 현황"_s));
    // Another data set's section is its own.
    EXPECT_TRUE(AnalysisLayoutSettings::Read(ini, u"상품 등록 현황"_s, fields).empty());
}

TEST(AnalysisLayoutSettings, IgnoresEntriesItCannotUse)
{
    TempHome home;
    const QString path = home.File(u"Velmira.ini"_s);
    WriteFileBytes(path,
                   "[A\xEC\x83\x81\xED\x92\x88 \xEB\x93\xB1\xEB\xA1\x9D \xED\x98\x84\xED\x99\xA9]\n"  // A상품 등록 현황
                   "Gone=0,100,1\n"                                                                   // no such column
                   "Name=1,80,1\n"
                   "Code=x,50,1\n"  // unreadable
                   "Jaego=2,-5,1\n"
                   "Barcode=3,40,2\n"
                   "OutPay=0,70,0\n");
    IniFile ini(path);
    const QStringList fields{u"Code"_s, u"BarCode"_s, u"Name"_s, u"OutPay"_s, u"Jaego"_s};
    // OutPay comes before Name because its leading number is 0 and Name's is 1, whatever their
    // order in the file. Code, BarCode and Jaego lose their entries and follow in the order of the
    // field list with width 0. Jaego fails on its negative width; the Barcode entry differs in
    // case and ends in 2.
    EXPECT_EQ(Describe(AnalysisLayoutSettings::Read(ini, u"상품 등록 현황"_s, fields)),
              u"OutPay:70- Name:80 Code:0 BarCode:0 Jaego:0"_s);

    // A section naming none of the columns leaves the grid's defaults.
    WriteFileBytes(path, "[AX]\nGone=0,100,1\n");
    EXPECT_TRUE(AnalysisLayoutSettings::Read(IniFile(path), u"X"_s, fields).empty());
}
