#include "shell/MenuForms.h"

#include "shell/TFrmMain.h"

namespace velmira {

void MenuForms::AttachAll(TFrmMain& main)
{
    // Example:
    //   main.Attach(MenuCommand::Damdang, [&main] {
    //       TFrmDamdang form(main.Data(), &main);
    //       form.exec();
    //   });
    (void)main;
}

}  // namespace velmira
