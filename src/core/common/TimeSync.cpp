#include "core/common/TimeSync.h"

#include <QUdpSocket>

namespace velmira {

TimeSync::TimeSync(QObject* parent) : QObject(parent) {}
TimeSync::~TimeSync() = default;
void TimeSync::Start(const QString&, int) {}
void TimeSync::Start() {}
bool TimeSync::IsRunning() const
{
    return m_running;
}
quint64 TimeSync::ToNtp(const QDateTime&)
{
    return 0;
}
QDateTime TimeSync::FromNtp(quint64, const QDateTime&)
{
    return {};
}
QByteArray TimeSync::Request(quint64)
{
    return {};
}
void TimeSync::OnReadyRead() {}
void TimeSync::OnHostFound(const QHostAddress&, quint16) {}
void TimeSync::Finish(bool) {}

}  // namespace velmira
