// The print preview and the recording preview of the tests.

#include "core/common/Clock.h"
#include "core/reports/ListReport.h"
#include "core/reports/ReportListRows.h"
#include "support/core/PdfText.h"
#include "support/core/QStringPrinter.h"
#include "support/ui/ModalDriver.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/reports/RecordingReportPreview.h"
#include "ui/reports/ReportPreview.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// Two rows are enough to check both the count and the formatting: the pay column carries the
// pattern ",0;-,0", so 300000.0 is laid out as "300,000", the text the first test looks for.
PreparedReport SmallList()
{
    ReportListRows rows({u"name"_s, u"pay"_s}, {{u"김서연"_s, 15000.0}, {u"박도윤"_s, 300000.0}});
    return ListReport::Build(u"회원 등록 현황"_s, {{u"성명"_s, u"name"_s}, {u"금액"_s, u"pay"_s, u",0;-,0"_s}}, rows);
}

TEST(ReportPreview, RecordingPreviewKeepsTheLaidOutReport)
{
    // The clock has to be fixed before the layout runs, because the printed date line is compared
    // with this exact day.
    Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // Constructing the recorder is all it takes for Current() to lead to it, so it must exist
    // before Show() is called.
    RecordingReportPreview recording;
    EXPECT_TRUE(ReportPreview::Current().Show(SmallList()));
    ASSERT_EQ(recording.Shown().size(), 1u);
    const LaidOutReport& shown = recording.Last();
    EXPECT_EQ(shown.title, u"회원 등록 현황"_s);
    EXPECT_EQ(shown.rows, 2);
    const QStringList texts = shown.PageTexts(0);
    EXPECT_TRUE(texts.contains(u"출력일 : 2024-03-05"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(u"300,000"_s));
    EXPECT_TRUE(texts.contains(u"Page. 1"_s));
    Clock::Fix(std::nullopt);
}

TEST(ReportPreview, ALayoutErrorIsShownAndNothingPreviewed)
{
    ScriptedPrompter prompter;
    RecordingReportPreview recording;
    PreparedReport report = SmallList();
    // The rows only have the columns name and pay, so this field cannot be resolved and the layout
    // fails before a preview gets the report.
    report.definition.detail.items.push_back(ReportItem::Field(Mm(0, 0, 10, 5), u"없는필드"_s));
    EXPECT_FALSE(ReportPreview::Current().Show(std::move(report)));
    EXPECT_TRUE(recording.Shown().empty());
    ASSERT_EQ(prompter.Messages(Prompter::Icon::Error).size(), 1);
    EXPECT_TRUE(prompter.Messages(Prompter::Icon::Error).first().contains(u"없는필드"_s));
}

TEST(ReportPreview, PrintPreviewSavesThePdfThroughThePrompter)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(u"명단"_s);  // ".pdf" is added
    ScriptedPrompter prompter;
    // Answers are used in the order given: the first save gets a writable path, the second a
    // folder that does not exist.
    prompter.AnswerFile(chosen).AnswerFile(dir.filePath(u"없는폴더/명단.pdf"_s));
    QString caption;
    // The handler is registered first because Show() does not return until the modal dialog
    // closes.
    WhenModal([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(dialog), nullptr);
        QAction* save = dialog->findChild<QAction*>(u"savePdf"_s);
        ASSERT_NE(save, nullptr);
        save->trigger();
        save->trigger();  // the second choice cannot be written
        // Rejecting ends the modal loop; Show() still returns true, since closing the preview is
        // not a failure.
        dialog->reject();
    });
    EXPECT_TRUE(ReportPreview::Current().Show(SmallList()));
    EXPECT_EQ(caption, u"미리보기"_s);
    const QStringList pages = PdfPages(chosen + u".pdf"_s);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().contains(u"박도윤"_s));
    const QStringList errors = prompter.Messages(Prompter::Icon::Error);
    // One error for two saves shows that the first was written without a message.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(u"없는폴더"_s)) << errors.first().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(u"없는폴더/명단.pdf"_s)));
}

}  // namespace
