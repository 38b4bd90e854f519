#include "ui/shell/AutoBackupCheck.h"

#include "core/maintenance/AutoBackupRule.h"
#include "core/shell/LoginState.h"
#include "ui/maintenance/TFrmAutoBackup.h"

namespace velmira {

void RunAutoBackupCheck(Dm& dm, QWidget* parent)
{
    if (!LoginState::LoggedIn() || !AutoBackupRule::IsDue(dm))
        return;
    TFrmAutoBackup form(dm, parent);
    form.exec();
    // Only a complete archive counts: a failed one is tried again at the next close.
    if (form.Succeeded())
        AutoBackupRule::MarkDone(dm);
}

}  // namespace velmira
