#include "core/staff/TFrmPersonRepInoutChk.h"

#include "core/common/AppError.h"

namespace velmira {

QString TFrmPersonRepInoutChk::Title(const QString&, const QDate&)
{
    return {};
}
PreparedReport TFrmPersonRepInoutChk::Build(Dm&, const QDate&, const QString&)
{
    throw AppError(QStringLiteral("정보가 없습니다."));
}

}  // namespace velmira
