#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace velmira {

// Every message box, question, one-line input and file choice of the
// program goes through the current Prompter. The program uses Qt's dialogs;
// tests install a ScriptedPrompter that answers from a queue and keeps
// every text shown.
//
// Message texts may use "\r" for a line break (as the stored texts do);
// it is turned into a real line break before anything is shown or recorded.
class Prompter {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class FileChoice { Open, Save };
    // The answer that Enter gives to a Yes/No question.
    enum class Default { Yes, No };

    virtual ~Prompter();

    // The prompter in use (the Qt dialogs unless another is installed).
    static Prompter& Current();
    // Makes p current and returns the previous one; nullptr restores the
    // Qt dialogs. The caller keeps ownership.
    static Prompter* Install(Prompter* p);

    // A message with an OK button ("확인").
    void Information(const QString& text, QWidget* parent = nullptr);
    void Warning(const QString& text, QWidget* parent = nullptr);
    void Error(const QString& text, QWidget* parent = nullptr);
    // A message whose box carries its own title instead of the program's.
    void Message(Icon icon, const QString& title, const QString& text, QWidget* parent = nullptr);

    // A Yes/No question ("예"/"아니오"); true for Yes. Enter answers Yes.
    bool Ask(const QString& text, QWidget* parent = nullptr) { return Ask(text, Icon::Question, parent); }
    bool Ask(const QString& text, Icon icon, QWidget* parent = nullptr);
    // A question before deleting or overwriting data: Enter answers No, so a
    // key pressed out of habit never destroys anything.
    bool AskDestructive(const QString& text, QWidget* parent = nullptr)
    {
        return AskDestructive(text, Icon::Question, parent);
    }
    bool AskDestructive(const QString& text, Icon icon, QWidget* parent = nullptr);

    // A one-line input box ("확인"/"취소"); nullopt when cancelled.
    std::optional<QString> Input(const QString& title, const QString& label, const QString& initial = {},
                                 QWidget* parent = nullptr);

    // A file to read or to write; an empty text when the choice was cancelled.
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter, QWidget* parent = nullptr);
    QString SaveFileName(const QString& title, const QString& suggested, const QString& filter,
                         QWidget* parent = nullptr);
    // A file to write as one of the types of filter (";;" between them),
    // starting with an empty name: the name, and in *type the index of the
    // type chosen. An empty text when cancelled.
    QString SaveFileNameOfType(const QString& title, const QString& filter, int* type, QWidget* parent = nullptr);

    // "\r\n" and "\r" become "\n".
    static QString LineBreaks(const QString& text);
    // The caption of message boxes: the program's title.
    static QString BoxTitle();

protected:
    // title: empty for the program's own (BoxTitle()).
    virtual void ShowMessage(Icon icon, const QString& title, const QString& text, QWidget* parent) = 0;
    virtual bool AskYesNo(Icon icon, const QString& text, Default answer, QWidget* parent) = 0;
    virtual std::optional<QString> AskText(const QString& title, const QString& label, const QString& initial,
                                           QWidget* parent) = 0;
    virtual QString ChooseFile(FileChoice kind, const QString& title, const QString& start, const QString& filter,
                               QWidget* parent) = 0;
    virtual QString ChooseTypedFile(const QString& title, const QString& filter, int* type, QWidget* parent) = 0;
};

}  // namespace velmira
