#include "ui/common/Prompter.h"
#include "ui/common/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(ScriptedPrompter, RecordsTextsWithLineBreaksAndAnswersInOrder)
{
    ScriptedPrompter p;
    p.AnswerYes().AnswerText(u"홍길동"_s).AnswerNo().AnswerFile(u"/tmp/a.csv"_s);

    Prompter& current = Prompter::Current();
    EXPECT_EQ(&current, &p);
    current.Warning(u"첫째 줄\r\r둘째 줄"_s);
    EXPECT_TRUE(current.Ask(u"삭제할까요?"_s));
    EXPECT_EQ(current.Input(u"찾기"_s, u"이름"_s), std::optional<QString>(u"홍길동"_s));
    EXPECT_FALSE(current.Ask(u"다시?"_s, Prompter::Icon::Information));
    EXPECT_EQ(current.SaveFileName(u"저장"_s, {}, {}), u"/tmp/a.csv"_s);

    EXPECT_EQ(p.Texts(), (QStringList{u"첫째 줄\n\n둘째 줄"_s, u"삭제할까요?"_s, u"이름"_s, u"다시?"_s, u"저장"_s}));
    EXPECT_EQ(p.Messages(Prompter::Icon::Warning), QStringList{u"첫째 줄\n\n둘째 줄"_s});
    EXPECT_EQ(p.Unanswered(), 0);
    EXPECT_EQ(p.Pending(), 0);
}

TEST(ScriptedPrompter, UnscriptedQuestionsAreRefusedAndCounted)
{
    ScriptedPrompter p;
    p.AnswerText(u"x"_s);
    // The queued answer is for an input box, not for this question.
    EXPECT_FALSE(Prompter::Current().Ask(u"?"_s));
    EXPECT_EQ(p.Unanswered(), 1);
    EXPECT_EQ(Prompter::Current().Input({}, u"?"_s), std::optional<QString>(u"x"_s));
    EXPECT_EQ(Prompter::Current().OpenFileName({}, {}, {}), QString());
    EXPECT_EQ(p.Unanswered(), 2);
}

TEST(ScriptedPrompter, RestoresThePreviousPrompterWhenGone)
{
    ScriptedPrompter outer;
    {
        ScriptedPrompter inner;
        EXPECT_EQ(&Prompter::Current(), &inner);
    }
    EXPECT_EQ(&Prompter::Current(), &outer);
}
