/*
 * Turns the public calls for messages, questions, inputs and file choices into calls of a few
 * protected hooks that a concrete prompter implements. Message, question and label texts pass
 * through LineBreaks() on the way, so a hook sees only "\n"; titles, start folders and filters go
 * through unchanged. Current() decides who answers: the installed prompter, or a QtPrompter built
 * on first need.
 */
#include "ui/common/Prompter.h"

#include "ui/common/QtPrompter.h"

#include <QGuiApplication>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Returns a reference to the pointer itself, so that Install() can swap it in place.
Prompter*& Installed()
{
    static Prompter* installed = nullptr;
    return installed;
}

}  // namespace

Prompter::~Prompter() = default;

Prompter& Prompter::Current()
{
    if (Prompter* p = Installed())
        return *p;
    // Built the first time nothing is installed and then kept, so a run that installs its prompter
    // first creates this one only if it is asked for later.
    static QtPrompter dialogs;
    return dialogs;
}

Prompter* Prompter::Install(Prompter* p)
{
    return std::exchange(Installed(), p);
}

QString Prompter::LineBreaks(const QString& text)
{
    QString t = text;
    // The pair has to go first: with the single "\r" replaced before it, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    return t;
}

QString Prompter::BoxTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? u"고객관리"_s : title;
}

void Prompter::Information(const QString& text, QWidget* parent)
{
    ShowMessage(Icon::Information, {}, LineBreaks(text), parent);
}
void Prompter::Warning(const QString& text, QWidget* parent)
{
    ShowMessage(Icon::Warning, {}, LineBreaks(text), parent);
}
void Prompter::Error(const QString& text, QWidget* parent)
{
    ShowMessage(Icon::Error, {}, LineBreaks(text), parent);
}
void Prompter::Message(Icon icon, const QString& title, const QString& text, QWidget* parent)
{
    ShowMessage(icon, title, LineBreaks(text), parent);
}

bool Prompter::Ask(const QString& text, Icon icon, QWidget* parent)
{
    return AskYesNo(icon, LineBreaks(text), Default::Yes, parent);
}

bool Prompter::AskDestructive(const QString& text, Icon icon, QWidget* parent)
{
    return AskYesNo(icon, LineBreaks(text), Default::No, parent);
}

std::optional<QString> Prompter::Input(const QString& title, const QString& label, const QString& initial,
                                       QWidget* parent)
{
    return AskText(title, LineBreaks(label), initial, parent);
}

QString Prompter::OpenFileName(const QString& title, const QString& folder, const QString& filter, QWidget* parent)
{
    return ChooseFile(FileChoice::Open, title, folder, filter, parent);
}

QString Prompter::SaveFileName(const QString& title, const QString& suggested, const QString& filter, QWidget* parent)
{
    return ChooseFile(FileChoice::Save, title, suggested, filter, parent);
}

QString Prompter::SaveFileNameOfType(const QString& title, const QString& filter, int* type, QWidget* parent)
{
    // The hook gets a real int even when the caller passes no type, so an implementation may write
    // to it without a check. It starts at 0, which is what the caller sees when the hook leaves it
    // alone.
    int chosen = 0;
    const QString path = ChooseTypedFile(title, filter, &chosen, parent);
    if (type)
        *type = chosen;
    return path;
}

}  // namespace velmira
