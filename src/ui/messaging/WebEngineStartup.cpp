/*
 * Requests shared OpenGL contexts and, for an effective root user, sets the sandbox variable
 * unless the environment already has it.
 */
#include "ui/messaging/WebEngineStartup.h"

#include <QCoreApplication>

#include <unistd.h>

namespace velmira {

void WebEngineStartup::Prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace velmira
