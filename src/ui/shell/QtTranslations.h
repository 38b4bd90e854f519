#pragma once

class QObject;

namespace velmira {

// Qt's own Korean texts, so the standard dialogs and buttons (file
// dialogs, "OK"/"Cancel" boxes, context menus of edits) speak Korean like
// the rest of the program.
class QtTranslations {
public:
    // Loads "qtbase_ko" and "qt_ko" from Qt's translation folder and installs
    // them in the application; they stay installed while owner lives (the
    // application at start-up). Returns how many were found.
    static int Install(QObject* owner);
};

}  // namespace velmira
