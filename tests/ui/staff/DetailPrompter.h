#pragma once

#include "ui/common/ScriptedPrompter.h"

namespace velmira::test {

// A ScriptedPrompter that also keeps what an input box was pre-filled with
// and where a file dialog started.
class DetailPrompter : public ScriptedPrompter {
public:
    QStringList inputInitials;
    QStringList inputTitles;
    QStringList fileFolders;

protected:
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& initial,
                                   QWidget* parent) override
    {
        inputTitles << title;
        inputInitials << initial;
        return ScriptedPrompter::AskText(title, label, initial, parent);
    }
    QString ChooseFile(FileChoice kind, const QString& title, const QString& start, const QString& filter,
                       QWidget* parent) override
    {
        fileFolders << start;
        return ScriptedPrompter::ChooseFile(kind, title, start, filter, parent);
    }
};

}  // namespace velmira::test
