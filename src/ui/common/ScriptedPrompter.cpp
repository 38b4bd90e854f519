/*
 * Stands in for the dialogs: it records what would be shown and answers from a queue filled
 * beforehand. It is the current prompter from construction to destruction. Each hook first records
 * its text and then, except for messages, asks Take() for the answer at the front of the queue.
 * When none fits, the hook behaves as if the user had said No or cancelled, and m_unanswered
 * counts it.
 */
#include "ui/common/ScriptedPrompter.h"

namespace velmira {

ScriptedPrompter::ScriptedPrompter()
{
    m_previous = Prompter::Install(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    // Puts back whoever was current before, so nested prompters must be destroyed in the reverse
    // order of their creation.
    Prompter::Install(m_previous);
}

// Returns the object, as the other answer methods do, so that a script can be chained:
// AnswerYes().AnswerNo() answers the first question Yes and the second No.
ScriptedPrompter& ScriptedPrompter::AnswerYes()
{
    m_answers.push_back({Kind::Question, true, std::nullopt});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerNo()
{
    m_answers.push_back({Kind::Question, false, std::nullopt});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerText(const QString& text)
{
    m_answers.push_back({Kind::Input, true, text});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::CancelInput()
{
    // A planned cancel: it is taken from the queue like an answer, so unlike an empty queue it
    // does not add to m_unanswered.
    m_answers.push_back({Kind::Input, false, std::nullopt});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerFile(const QString& path)
{
    // An empty path plays a cancelled choice, since callers recognise a cancel by the empty text.
    m_answers.push_back({Kind::File, !path.isEmpty(), path});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::AnswerFile(const QString& path, int type)
{
    // The type is what ChooseTypedFile() reports as the index of the chosen filter.
    m_answers.push_back({Kind::File, !path.isEmpty(), path, type});
    return *this;
}

// In the order shown and of all kinds; an input is represented by its label and a file choice by
// its title.
QStringList ScriptedPrompter::Texts() const
{
    QStringList texts;
    for (const Shown& s : m_shown)
        texts << s.text;
    return texts;
}

QString ScriptedPrompter::LastText() const
{
    return m_shown.empty() ? QString() : m_shown.back().text;
}

QStringList ScriptedPrompter::Messages(Icon icon) const
{
    QStringList texts;
    // The kind has to be checked as well, because inputs and file choices are recorded with
    // Icon::Question.
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Message && s.icon == icon)
            texts << s.text;
    return texts;
}

std::vector<ScriptedPrompter::Shown> ScriptedPrompter::Questions() const
{
    std::vector<Shown> questions;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Question)
            questions.push_back(s);
    return questions;
}

void ScriptedPrompter::Clear()
{
    // Answers not yet used are dropped too; the prompter itself stays installed.
    m_answers.clear();
    m_shown.clear();
    m_unanswered = 0;
}

bool ScriptedPrompter::Take(Kind kind, Answer* answer)
{
    // Only the front answer is looked at, and one of another kind stays there. With a text queued,
    // a Yes/No question gets no answer and raises m_unanswered to 1, and the next input still
    // receives the text.
    if (m_answers.empty() || m_answers.front().kind != kind) {
        ++m_unanswered;
        return false;
    }
    *answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

void ScriptedPrompter::ShowMessage(Icon icon, const QString& title, const QString& text, QWidget*)
{
    m_shown.push_back({Kind::Message, icon, text, Default::Yes, title});
}

bool ScriptedPrompter::AskYesNo(Icon icon, const QString& text, Default answer, QWidget*)
{
    // Recorded before Take(), so the question is kept even when no answer is queued. The default
    // goes in as well, which lets a test tell Ask() from AskDestructive().
    m_shown.push_back({Kind::Question, icon, text, answer});
    Answer a;
    // Without a fitting answer the result is No, even for a question whose default is Yes.
    return Take(Kind::Question, &a) && a.yes;
}

std::optional<QString> ScriptedPrompter::AskText(const QString&, const QString& label, const QString&, QWidget*)
{
    // The initial text is ignored, so AnswerText() has to give the whole line.
    m_shown.push_back({Kind::Input, Icon::Question, label});
    Answer a;
    if (!Take(Kind::Input, &a) || !a.yes)
        return std::nullopt;
    return a.text;
}

QString ScriptedPrompter::ChooseFile(FileChoice, const QString& title, const QString&, const QString&, QWidget*)
{
    m_shown.push_back({Kind::File, Icon::Question, title});
    Answer a;
    if (!Take(Kind::File, &a) || !a.text)
        return QString();
    return *a.text;
}

QString ScriptedPrompter::ChooseTypedFile(const QString& title, const QString& filter, int* type, QWidget*)
{
    m_shown.push_back({Kind::File, Icon::Question, title, Default::Yes, {}, filter});
    Answer a;
    // On this way out *type is left as it was, which is 0 when the call came through
    // SaveFileNameOfType().
    if (!Take(Kind::File, &a) || !a.text)
        return QString();
    *type = a.type;
    return *a.text;
}

}  // namespace velmira
