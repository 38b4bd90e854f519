#include "AnalysisFixture.h"

#include "core/analysis/AnalysisRecipients.h"
#include "core/reports/ReportPdf.h"
#include "ui/customers/TFrmLabelPrint.h"

#include "support/core/PdfText.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

const PdfWord* Find(const std::vector<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

}  // namespace

// The sheet: A4, margins 5 mm left and 16 mm top, labels 33.9 mm high in
// two columns 101.5 mm apart, filled left to right, then down.
TEST_F(AnalysisTest, LabelsLeaveTheBlanksEmptyAndUseTheAddressTheCustomerChose)
{
    CustomerStore::Insert(dm(), {.gono = u"00004"_s,
                                 .name = u"최네번"_s,
                                 .post1 = u"33333"_s,
                                 .juso11 = u"대구 수성구 1"_s,
                                 .post2 = u"44444"_s,
                                 .juso21 = u"대구 동구 4"_s,
                                 .dmyn = u"발송함"_s});  // no Dmto: the work address
    AnalysisRequest everyone;
    everyone.item = 0;
    TFrmLabelPrint form(AnalysisRecipients::Build(dm(), everyone));
    EXPECT_EQ(form.windowTitle(), u"DM 라벨 출력"_s);
    EXPECT_EQ(form.BlanksEdit()->value(), 0);
    form.BlanksEdit()->setValue(3);
    ButtonOf(&form, u"출력"_s)->click();
    ASSERT_EQ(preview.Shown().size(), 1u) << prompter.Texts().join(u'\n').toStdString();
    EXPECT_EQ(form.BlankBar()->value(), form.BlankBar()->maximum());
    EXPECT_EQ(form.CustomerBar()->value(), form.CustomerBar()->maximum());

    const QString pdf = home.File(u"labels.pdf"_s);
    ReportPdf::Write(preview.Last(), pdf);
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_FALSE(words.empty());
    // Positions 1 to 3 stay empty: nothing above the second row, nothing
    // left in the second row.
    const double secondRow = 16 + 33.9, secondColumn = 5 + 101.5;
    for (const PdfWord& w : words)
        if (w.top < secondRow || (w.top < secondRow + 33.9 && w.left < secondColumn))
            ADD_FAILURE() << "in a blank label: " << w.text.toStdString();

    // The first customer in the 4th position, with the home address.
    const PdfWord* first = Find(words, u"김하나"_s);
    ASSERT_TRUE(first);
    EXPECT_GT(first->left, secondColumn);
    EXPECT_GT(first->top, secondRow);
    EXPECT_LT(first->bottom, secondRow + 33.9);
    EXPECT_TRUE(Find(words, u"테헤란로"_s));
    EXPECT_TRUE(Find(words, u"06234"_s));
    EXPECT_FALSE(Find(words, u"세종대로"_s));
    // The second (5th position, third row, left): "직장", the work address.
    const PdfWord* second = Find(words, u"박세나"_s);
    ASSERT_TRUE(second);
    EXPECT_LT(second->left, secondColumn);
    EXPECT_GT(second->top, secondRow + 33.9);
    EXPECT_TRUE(Find(words, u"22222"_s));
    EXPECT_FALSE(Find(words, u"해운대구"_s));
    // No Dmto: the work address too.
    EXPECT_TRUE(Find(words, u"동구"_s));
    EXPECT_TRUE(Find(words, u"44444"_s));
    EXPECT_FALSE(Find(words, u"수성구"_s));
    EXPECT_FALSE(Find(words, u"33333"_s));
    // The customer who takes no mail has no label.
    EXPECT_FALSE(Find(words, u"이두리"_s));
}
