/*
 * Checks the postcode book's form, from an empty book through adding and deleting a row to
 * searching by town. Button handlers are called directly, and answers are arranged beforehand
 * because the dialogs and questions come up inside those calls. Results are compared both in the
 * table and in the grid.
 */
#include "support/core/TempHome.h"

#include "core/customers/ZipcodeBook.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmZipcode.h"
#include "ui/customers/TFrmZipcodeInput.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {
// Counts in the database, so a row that merely appears in the grid does not pass for a stored one.
int Rows(Dm& dm)
{
    return dm.Scalar(u"SELECT count(*) FROM \"Zipcode\""_s).toInt();
}

// Answers the next modal row dialog: fills the town and applies, or cancels.
void OnRowDialog(const QString& town)
{
    // Must be called before the click that opens the dialog: the modal call blocks, and the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [town] {
        auto* input = qobject_cast<TFrmZipcodeInput*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        if (town.isEmpty()) {
            input->reject();
            return;
        }
        input->Edits().at(2)->setText(town);
        input->btnOkClick();
    });
}
}  // namespace

TEST(ZipcodeForm, EmptyBookAndCancelledAdd)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    ScriptedPrompter prompter;
    TFrmZipcode form(*db.dm);
    // With no current row, both handlers have to return quietly, without a dialog or a question.
    form.btnEditClick();
    form.btnDeleteClick();
    EXPECT_TRUE(prompter.Texts().isEmpty());

    OnRowDialog(QString());
    form.btnAddClick();
    EXPECT_EQ(Rows(*db.dm), 0);

    OnRowDialog(u"역삼동"_s);
    form.btnAddClick();
    EXPECT_EQ(Rows(*db.dm), 1);
    EXPECT_EQ(form.Grid()->RowCount(), 1);

    prompter.AnswerYes();
    form.btnDeleteClick();
    EXPECT_EQ(prompter.LastText(), u"선택된 우편번호가 삭제됩니다.\n\n우편번호를 삭제할까요?"_s);
    // The question was recorded with Default::No, yet the scripted yes still deletes the row.
    EXPECT_EQ(prompter.Questions().back().answer, Prompter::Default::No);
    EXPECT_EQ(Rows(*db.dm), 0);
}

TEST(ZipcodeForm, SearchMovesToTheNearestTown)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    for (const QString& town : {u"삼성동"_s, u"대치동"_s, u"역삼동"_s, u"청담동"_s})
        ZipcodeBook::Insert(*db.dm, {0, u"135000"_s, u"서울"_s, u"강남구"_s, town, {}, {}, {}, {}});
    ScriptedPrompter prompter;
    TFrmZipcode form(*db.dm);
    // A prefix or a full name goes to that town. 가 sorts before the four towns and lands on the
    // first, 대치동; 힣 sorts after them, so the search stays on the last, 청담동.
    struct Case {
        QString typed, current;
    } cases[] = {{u"역"_s, u"역삼동"_s}, {u"삼성동"_s, u"삼성동"_s}, {u"가"_s, u"대치동"_s}, {u"힣"_s, u"청담동"_s}};
    for (const Case& c : cases) {
        prompter.AnswerText(c.typed);
        form.btnSearchClick();
        EXPECT_EQ(form.Grid()->CurrentValue(u"Dong"_s).toString(), c.current) << c.typed.toStdString();
    }
    EXPECT_EQ(form.Grid()->Model()->Value(0, u"Dong"_s).toString(), u"대치동"_s);  // stays in town order
}
