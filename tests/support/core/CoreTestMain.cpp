// Core tests run without any widget: a QCoreApplication is all they get, so a
// rule that needs a window cannot pass here. Report tests, which paint text,
// get a QGuiApplication on the offscreen platform (still no widgets).

#include "support/core/GuiApplication.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (velmira::test::GuiApplicationRequested()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("velmira-test"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
