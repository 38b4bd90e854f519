#include "core/messaging/HttpMessageGateway.h"

#include <QNetworkAccessManager>
#include <QTimer>

namespace velmira {

HttpMessageGateway::HttpMessageGateway(MessagingSettings settings, QObject* parent)
    : MessageGateway(parent), m_settings(std::move(settings))
{
}

HttpMessageGateway::~HttpMessageGateway() = default;

void HttpMessageGateway::Bind(const QString&, const QString&, const QString&) {}
void HttpMessageGateway::UserInfo(const QString&, const QString&, const QString&, const QString&) {}
void HttpMessageGateway::MoneyStatus(const QString&, const QString&, const QString&, const QString&) {}
void HttpMessageGateway::Submit2(MessageKind, const QString&, const QString&, const QString&, const QString&, int,
                                 const QString&, const QString&, const QString&, int, int, const QString&,
                                 const QString&, const QString&)
{
}
void HttpMessageGateway::Unbind(const QString&, const QString&) {}
void HttpMessageGateway::Post(const QString&, QJsonObject, Done) {}
void HttpMessageGateway::Finish(QNetworkReply*, bool, const Done&) {}
void HttpMessageGateway::PollReports() {}
void HttpMessageGateway::StopPolling() {}

}  // namespace velmira
