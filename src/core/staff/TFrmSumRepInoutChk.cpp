#include "core/staff/TFrmSumRepInoutChk.h"

#include "core/common/AppError.h"

namespace velmira {

QString TFrmSumRepInoutChk::Title(const QDate&)
{
    return {};
}
PreparedReport TFrmSumRepInoutChk::Build(Dm&, const QDate&)
{
    throw AppError(QStringLiteral("정보가 없습니다."));
}

}  // namespace velmira
