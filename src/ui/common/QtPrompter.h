#pragma once

#include "ui/common/Prompter.h"

namespace velmira {

// The Prompter of the running program: Qt's message boxes, input box and
// file dialogs with Korean button texts.
class QtPrompter : public Prompter {
protected:
    void ShowMessage(Icon icon, const QString& title, const QString& text, QWidget* parent) override;
    bool AskYesNo(Icon icon, const QString& text, Default answer, QWidget* parent) override;
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& initial,
                                   QWidget* parent) override;
    QString ChooseFile(FileChoice kind, const QString& title, const QString& start, const QString& filter,
                       QWidget* parent) override;
    QString ChooseTypedFile(const QString& title, const QString& filter, int* type, QWidget* parent) override;
};

}  // namespace velmira
