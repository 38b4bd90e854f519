#pragma once

namespace velmira {

class TFrmMain;

// Hooks the forms of every subsystem to their main-menu items. A new form
// adds one Attach() line here; the shell's own forms are built in.
class MenuForms {
public:
    static void AttachAll(TFrmMain& main);
};

}  // namespace velmira
