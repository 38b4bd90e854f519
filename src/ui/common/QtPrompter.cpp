/*
 * Implements the Prompter hooks with modal Qt dialogs; each call builds its dialog, waits for it
 * and returns the answer. The button texts of message and input boxes are set here, while the file
 * dialogs are Qt's static ones. Every dialog gets its parent through Owner(), and boxes without a
 * title of their own take BoxTitle().
 */
#include "ui/common/QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QMessageBox::Icon BoxIcon(Prompter::Icon icon)
{
    switch (icon) {
        case Prompter::Icon::Information:
            return QMessageBox::Information;
        case Prompter::Icon::Warning:
            return QMessageBox::Warning;
        case Prompter::Icon::Error:
            return QMessageBox::Critical;
        case Prompter::Icon::Question:
            return QMessageBox::Question;
    }
    // Reached only by a value outside the enum; the switch has no default.
    return QMessageBox::NoIcon;
}

QWidget* Owner(QWidget* parent)
{
    // A caller without a widget at hand still gets a dialog that belongs to the window in use.
    // With no active window this is null, and the dialog has no parent.
    return parent ? parent : QApplication::activeWindow();
}

}  // namespace

void QtPrompter::ShowMessage(Icon icon, const QString& title, const QString& text, QWidget* parent)
{
    // NoButton keeps Qt from adding a standard button, so the one added below is the only one.
    QMessageBox box(BoxIcon(icon), title.isEmpty() ? BoxTitle() : title, text, QMessageBox::NoButton, Owner(parent));
    box.addButton(u"확인"_s, QMessageBox::AcceptRole);
    box.exec();
}

bool QtPrompter::AskYesNo(Icon icon, const QString& text, Default answer, QWidget* parent)
{
    QMessageBox box(BoxIcon(icon), BoxTitle(), text, QMessageBox::NoButton, Owner(parent));
    QPushButton* yes = box.addButton(u"예"_s, QMessageBox::YesRole);
    QPushButton* no = box.addButton(u"아니오"_s, QMessageBox::NoRole);
    // The default decides only what Enter does. Escape answers No for both kinds of question, so
    // leaving the box without choosing never counts as consent.
    box.setDefaultButton(answer == Default::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> QtPrompter::AskText(const QString& title, const QString& label, const QString& initial,
                                           QWidget* parent)
{
    QInputDialog dlg(Owner(parent));
    dlg.setWindowTitle(title.isEmpty() ? BoxTitle() : title);
    dlg.setLabelText(label);
    dlg.setTextValue(initial);
    dlg.setOkButtonText(u"확인"_s);
    dlg.setCancelButtonText(u"취소"_s);
    // Only a cancelled box gives nullopt; accepting an empty line returns an empty string, and
    // callers have to tell the two apart.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QString QtPrompter::ChooseFile(FileChoice kind, const QString& title, const QString& start, const QString& filter,
                               QWidget* parent)
{
    if (kind == FileChoice::Open)
        return QFileDialog::getOpenFileName(Owner(parent), title, start, filter);
    return QFileDialog::getSaveFileName(Owner(parent), title, start, filter);
}

QString QtPrompter::ChooseTypedFile(const QString& title, const QString& filter, int* type, QWidget* parent)
{
    // The position in this list is the type index handed back: with "A (*.a);;B (*.b)", choosing
    // the second gives 1.
    const QStringList types = filter.split(u";;"_s);
    QString selected = types.value(0);
    // The dialog reads selected to preselect the first type and writes the user's choice back into
    // it. A text that is not in the list gives -1 from indexOf(), which is raised to 0. The index
    // is written after a cancelled choice too, so only the empty path tells of the cancel.
    const QString path = QFileDialog::getSaveFileName(Owner(parent), title, QString(), filter, &selected);
    *type = std::max<qsizetype>(0, types.indexOf(selected));
    return path;
}

}  // namespace velmira
