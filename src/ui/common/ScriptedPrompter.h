#pragma once

#include "ui/common/Prompter.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace velmira {

// A Prompter for tests. It installs itself while it lives, answers every
// question from a queue filled beforehand, and records each text shown.
// A question with no fitting answer queued gets "No" / cancel and is
// counted in Unanswered(), so a test can tell an unexpected question.
class ScriptedPrompter : public Prompter {
public:
    enum class Kind { Message, Question, Input, File };

    struct Shown {
        Kind kind;
        Icon icon;                      // messages and questions
        QString text;                   // message, question, input label or file dialog title
        Default answer = Default::Yes;  // questions: the answer Enter would give
        QString title = {};             // messages: the box's own title, empty for the program's
        QString filter = {};            // file dialogs: the types offered
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;
    ScriptedPrompter(const ScriptedPrompter&) = delete;
    ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

    // Answers, used in the order they were queued.
    ScriptedPrompter& AnswerYes();
    ScriptedPrompter& AnswerNo();
    ScriptedPrompter& AnswerText(const QString& text);
    ScriptedPrompter& CancelInput();
    ScriptedPrompter& AnswerFile(const QString& path);  // empty = cancelled
    // A file chosen with the type of this index among those offered.
    ScriptedPrompter& AnswerFile(const QString& path, int type);

    const std::vector<Shown>& All() const { return m_shown; }
    QStringList Texts() const;
    QString LastText() const;
    // Texts of messages (not questions) with the given icon.
    QStringList Messages(Icon icon) const;
    // The questions asked, in order.
    std::vector<Shown> Questions() const;
    int Unanswered() const { return m_unanswered; }
    int Pending() const { return static_cast<int>(m_answers.size()); }
    void Clear();

protected:
    void ShowMessage(Icon icon, const QString& title, const QString& text, QWidget* parent) override;
    bool AskYesNo(Icon icon, const QString& text, Default answer, QWidget* parent) override;
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& initial,
                                   QWidget* parent) override;
    QString ChooseTypedFile(const QString& title, const QString& filter, int* type, QWidget* parent) override;
    QString ChooseFile(FileChoice kind, const QString& title, const QString& start, const QString& filter,
                       QWidget* parent) override;

private:
    struct Answer {
        Kind kind = Kind::Question;
        bool yes = false;
        std::optional<QString> text;
        int type = 0;
    };
    bool Take(Kind kind, Answer* answer);

    Prompter* m_previous = nullptr;
    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
    int m_unanswered = 0;
};

}  // namespace velmira
