/*
 * Checks the scripted and the Qt implementation of Prompter. A ScriptedPrompter is
 * Prompter::Current() while it lives, so these tests queue answers on the object, ask through
 * Current() and then read what was recorded. The QtPrompter tests open real message boxes, whose
 * calls return only once the box is closed, so a timer that presses Return has to be armed before
 * each call.
 */
#include "ui/common/Prompter.h"
#include "ui/common/QtPrompter.h"
#include "ui/common/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(ScriptedPrompter, RecordsTextsWithLineBreaksAndAnswersInOrder)
{
    ScriptedPrompter p;
    p.AnswerYes().AnswerText(u"홍길동"_s).AnswerNo().AnswerFile(u"/tmp/a.csv"_s);

    Prompter& current = Prompter::Current();
    EXPECT_EQ(&current, &p);
    // Each carriage return is recorded as one line feed, so the two here come out as an empty line
    // between the texts.
    current.Warning(u"첫째 줄\r\r둘째 줄"_s);
    EXPECT_TRUE(current.Ask(u"삭제할까요?"_s));
    EXPECT_EQ(current.Input(u"찾기"_s, u"이름"_s), std::optional<QString>(u"홍길동"_s));
    EXPECT_FALSE(current.Ask(u"다시?"_s, Prompter::Icon::Information));
    EXPECT_EQ(current.SaveFileName(u"저장"_s, {}, {}), u"/tmp/a.csv"_s);

    // Input is recorded by its label, the second argument, while SaveFileName is recorded by its
    // title. The list keeps the order of the calls, whatever their kind.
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
    // The refused question did not use up the queued text, so the input box still gets it. The
    // file question after it finds the queue empty, returns an empty name and raises the count to
    // 2.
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

TEST(ScriptedPrompter, RecordsWhichAnswerEnterWouldGive)
{
    ScriptedPrompter p;
    p.AnswerYes().AnswerYes();
    EXPECT_TRUE(Prompter::Current().Ask(u"등록할까요?"_s));
    EXPECT_TRUE(Prompter::Current().AskDestructive(u"삭제할까요?"_s, Prompter::Icon::Warning));

    const auto questions = p.Questions();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].answer, Prompter::Default::Yes);
    // The answer field holds the default button, not the scripted reply: this question was
    // answered Yes and still records No.
    EXPECT_EQ(questions[1].answer, Prompter::Default::No);
    EXPECT_EQ(questions[1].icon, Prompter::Icon::Warning);
    EXPECT_EQ(questions[1].text, u"삭제할까요?"_s);
}

// The real message box: Enter on a destructive question answers No, on an
// ordinary one Yes.
TEST(QtPrompter, EnterGivesTheDefaultAnswer)
{
    struct Case {
        bool destructive;
        const char16_t* defaultCaption;
        bool enterAnswer;
    };
    for (const Case& c : {Case{false, u"예", true}, Case{true, u"아니오", false}}) {
        SCOPED_TRACE(c.destructive ? "destructive" : "ordinary");
        QString shownDefault;
        // The zero timer fires inside the box's own event loop, when the box is the active modal
        // widget. Armed after the call, it would come too late, as the call waits for the key
        // press.
        QTimer::singleShot(0, [&shownDefault] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            if (box->defaultButton())
                shownDefault = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QtPrompter dialogs;
        const bool yes = c.destructive ? dialogs.AskDestructive(u"삭제할까요?"_s) : dialogs.Ask(u"등록할까요?"_s);
        EXPECT_EQ(shownDefault, QString::fromUtf16(c.defaultCaption));
        EXPECT_EQ(yes, c.enterAnswer);
    }
}

// A message may carry its own box title; the others keep the program's.
TEST(QtPrompter, MessageBoxesTakeTheirTitle)
{
    QStringList titles;
    const auto read = [&titles] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        titles << box->windowTitle();
        QTest::keyClick(box, Qt::Key_Return);
    };
    QtPrompter dialogs;
    // A single shot serves one box, so it is armed again before the second message.
    QTimer::singleShot(0, read);
    dialogs.Message(Prompter::Icon::Error, u"Exception!"_s, u"HTTP/1.1 302 Found"_s);
    QTimer::singleShot(0, read);
    dialogs.Information(u"완료"_s);
    EXPECT_EQ(titles, (QStringList{u"Exception!"_s, Prompter::BoxTitle()}));

    ScriptedPrompter scripted;
    Prompter::Current().Message(Prompter::Icon::Warning, u"Status Message"_s, u"첫째\r둘째"_s);
    Prompter::Current().Warning(u"셋째"_s);
    ASSERT_EQ(scripted.All().size(), 2u);
    EXPECT_EQ(scripted.All()[0].title, u"Status Message"_s);
    EXPECT_EQ(scripted.All()[0].text, u"첫째\n둘째"_s);
    EXPECT_EQ(scripted.All()[1].title, u""_s);
    EXPECT_EQ(scripted.Messages(Prompter::Icon::Warning), (QStringList{u"첫째\n둘째"_s, u"셋째"_s}));
}
