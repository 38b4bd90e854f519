// UI tests run inside a QApplication on the offscreen platform.

#include "ui/messaging/WebEngineStartup.h"

#include <gtest/gtest.h>
#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velmira::WebEngineStartup::Prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmira-test"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
