#include "core/analysis/LabelSheet.h"

#include "core/messaging/RecipientList.h"

namespace velmira {

PreparedReport LabelSheet::Build(const RecipientList&, int, const Progress&)
{
    return {};
}

}  // namespace velmira
