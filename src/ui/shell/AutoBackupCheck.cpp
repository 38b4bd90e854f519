#include "ui/shell/AutoBackupCheck.h"

namespace velmira {

void RunAutoBackupCheck(Dm& dm, QWidget* parent)
{
    // The backup itself arrives with the backup forms.
    (void)dm;
    (void)parent;
}

}  // namespace velmira
