#pragma once

namespace velmira {

// What the embedded browser needs before the QApplication exists.
//
// Qt WebEngine shares OpenGL contexts with the widgets, which must be asked
// for before the application object is made. Chromium's sandbox cannot start
// for the root user (a counter served over VNC from a container runs as
// root), so there, and only there, it is switched off; an ordinary user keeps
// it.
class WebEngineStartup {
public:
    static void Prepare();
};

}  // namespace velmira
