#include "core/staff/TFrmDailyRepInoutChk.h"

#include "core/common/AppError.h"

namespace velmira {

PreparedReport TFrmDailyRepInoutChk::Build(Dm&, const QDate&)
{
    throw AppError(QStringLiteral("정보가 없습니다."));
}

}  // namespace velmira
