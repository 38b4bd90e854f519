/*
 * Drives the operator list and its entry form the way a user would. The tests log in, open
 * TFrmUserList on the fixture's database, and call the click methods of its buttons, mostly after
 * selecting a row. A click that opens the entry form is preceded by WhenModal, whose handler fills
 * in, checks and closes that form. The scripted prompter supplies answers and records messages,
 * and the outcome is read back from the grid and the stored accounts.
 */
#include "support/ui/ShellFixture.h"

#include "core/shell/PasswordHash.h"
#include "ui/common/RecordGrid.h"
#include "ui/shell/TFrmUserInput.h"
#include "ui/shell/TFrmUserList.h"

#include "support/ui/ModalDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

void SelectOperator(TFrmUserList& list, qint64 num)
{
    // A failed ASSERT returns from this helper alone. The test is marked failed, but its caller
    // still runs on with whatever row was current.
    ASSERT_TRUE(list.Grid()->SelectKey(num));
}

}  // namespace

TEST_F(ShellTest, RestrictedOperatorEditsOnlyTheirOwnEntry)
{
    LogInAs(u"KIM"_s, u"kim1"_s);
    TFrmUserList list(dm());
    SelectOperator(list, lee);
    // Set inside the handler, so a form that never appears fails the test instead of silently
    // skipping the checks on it.
    bool opened = false;
    list.btnEditClick();  // refused: no entry form may open
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning),
              QStringList{u"사용할 권한이 없습니다.\n\n본인의 정보만 수정이 가능합니다."_s});

    SelectOperator(list, kim);
    WhenModal([&](QDialog* d) {
        opened = true;
        auto* input = qobject_cast<TFrmUserInput*>(d);
        ASSERT_TRUE(input);
        EXPECT_FALSE(input->LevelBox()->isEnabled());
        EXPECT_TRUE(input->NameEdit()->isEnabled());
        EXPECT_EQ(input->NameEdit()->text(), u"Kim"_s);
        input->PasswordEdit()->setText(u"new7"_s);
        input->ConfirmEdit()->setText(u"new7"_s);
        input->OkButton()->click();
    });
    list.btnEditClick();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(PasswordHash::Verify(u"new7"_s, StoredPassword(kim)));

    // Drops the warning from the refused edit, because the comparison below expects the complete
    // list of warnings.
    prompter.Clear();
    list.btnAddClick();
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning),
              QStringList{u"사용할 권한이 없습니다.\n\n기능제한이 없는 관리자만 허용되는 기능입니다."_s});
    EXPECT_EQ(OperatorAccounts::List(dm()).size(), 3u);
}

TEST_F(ShellTest, MasterCannotBeDeletedOthersAfterConfirmation)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    TFrmUserList list(dm());
    SelectOperator(list, 1);
    list.btnDeleteClick();
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Error), QStringList{u"마스터 관리자는  삭제 할 수 없습니다."_s});
    EXPECT_EQ(prompter.All().size(), 1u) << "no question is asked";

    SelectOperator(list, lee);
    // Answers are used in the order given: No goes to the first deletion, which leaves three rows,
    // and Yes to the second, which leaves two.
    prompter.AnswerNo().AnswerYes();
    list.btnDeleteClick();
    EXPECT_EQ(list.Grid()->RowCount(), 3);
    list.btnDeleteClick();
    EXPECT_EQ(prompter.LastText(), u"선택된 관리자가 삭제됩니다.\n\n관리자를 삭제할까요?"_s);
    // The scripted reply to this question was Yes, so the value compared here is the preset choice
    // and not the reply.
    EXPECT_EQ(prompter.Questions().back().answer, Prompter::Default::No);
    EXPECT_EQ(list.Grid()->RowCount(), 2) << "the list follows the deletion";
    EXPECT_FALSE(OperatorAccounts::Find(dm(), u"Lee"_s));
}

TEST_F(ShellTest, OperatorEntryRefusesAPasswordTypedOnlyInTheConfirmField)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    TFrmUserList list(dm());
    bool stayed = false;
    WhenModal([&](QDialog* d) {
        auto* input = qobject_cast<TFrmUserInput*>(d);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->LevelBox()->itemText(0), u"제한없음"_s);
        EXPECT_EQ(input->LevelBox()->itemText(1), u"기능제한"_s);
        input->NameEdit()->setText(u"Park"_s);
        input->LevelBox()->setCurrentIndex(1);
        // Only the confirm field is filled, so the first OK must be refused. The visibility is
        // stored at once, since the second OK closes the form.
        input->ConfirmEdit()->setText(u"1234"_s);
        input->OkButton()->click();
        stayed = input->isVisible();
        input->PasswordEdit()->setText(u"1234"_s);
        input->OkButton()->click();
    });
    list.btnAddClick();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(prompter.Messages(Prompter::Icon::Warning), QStringList{u"비밀번호가  일치 하지 않습니다."_s});
    // The name was entered as "Park", so this also checks that the lookup ignores case.
    const auto park = OperatorAccounts::Find(dm(), u"park"_s);
    ASSERT_TRUE(park);
    EXPECT_EQ(park->level, u"기능제한"_s);
    EXPECT_EQ(list.Grid()->CurrentValue(u"dName"_s).toString(), u"Park"_s) << "the new operator is selected";
}

TEST_F(ShellTest, MasterEntryKeepsItsNameAndLevelLocked)
{
    LogInAs(u"마스터"_s, u"2468"_s);
    TFrmUserList list(dm());
    SelectOperator(list, 1);
    bool checked = false;
    WhenModal([&](QDialog* d) {
        auto* input = qobject_cast<TFrmUserInput*>(d);
        ASSERT_TRUE(input);
        EXPECT_FALSE(input->NameEdit()->isEnabled());
        EXPECT_FALSE(input->LevelBox()->isEnabled());
        checked = true;
        input->reject();
    });
    list.btnEditClick();
    EXPECT_TRUE(checked);
    // Leaving the form through reject must keep the stored password as it was.
    EXPECT_TRUE(PasswordHash::Verify(u"2468"_s, StoredPassword(1)));
}
