/*
 * Checks that Qt's own button and file dialog texts turn Korean while the translations are
 * installed, and English again once the object owning them is destroyed.
 */
#include "ui/shell/QtTranslations.h"

#include <gtest/gtest.h>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

bool HasHangul(const QString& text)
{
    // The range holds the precomposed Hangul syllables. One such character is enough, so a mixed
    // text counts as Korean while "Open" does not.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

QStringList ButtonTexts()
{
    // A new box is built on each call, so the texts reflect the translations installed at that
    // moment.
    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    return {box.button(QDialogButtonBox::Open)->text(), box.button(QDialogButtonBox::Cancel)->text()};
}

}  // namespace

TEST(QtTranslations, StandardButtonsAndTheFileDialogSpeakKorean)
{
    for (const QString& text : ButtonTexts())
        ASSERT_FALSE(HasHangul(text)) << "Qt's own texts are English until the translations are installed";

    {
        // Lives only until the end of this block, whose closing brace removes the translations
        // before the last check.
        QObject owner;
        ASSERT_EQ(QtTranslations::Install(&owner), 2);
        for (const QString& text : ButtonTexts())
            EXPECT_TRUE(HasHangul(text)) << text.toStdString();

        // The photo dialog of the workspace: Qt's own file dialog.
        QFileDialog dialog;
        // A native dialog would not have the child widgets that are looked up by name below.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_TRUE(label) << name;
            EXPECT_TRUE(HasHangul(label->text())) << name << ": " << label->text().toStdString();
        }
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(buttons);
        for (QAbstractButton* b : buttons->buttons())
            EXPECT_TRUE(HasHangul(b->text())) << b->text().toStdString();
    }
    for (const QString& text : ButtonTexts())
        EXPECT_FALSE(HasHangul(text)) << "the translations leave with their owner";
}
