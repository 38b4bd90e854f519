#include "core/staff/StaffPhoto.h"

namespace velmira {

QByteArray StaffPhoto::Bytes(Dm&, qint64)
{
    return {};
}
QImage StaffPhoto::Image(Dm&, qint64)
{
    return {};
}
QByteArray StaffPhoto::Prepare(const QString&)
{
    return {};
}
void StaffPhoto::Store(Dm&, qint64, const QString&) {}
void StaffPhoto::Clear(Dm&, qint64) {}

}  // namespace velmira
