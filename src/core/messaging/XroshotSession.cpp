#include "core/messaging/XroshotSession.h"

namespace velmira {

using namespace Qt::StringLiterals;

struct XroshotSession::Private {};

XroshotSession::XroshotSession(MessageGateway& gateway, XroshotSessionConfig config, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>()), m_gateway(gateway), m_config(std::move(config))
{
}

XroshotSession::~XroshotSession() = default;

void XroshotSession::Login(const QString&, const QString&) {}

bool XroshotSession::CanSend(XroshotKind kind) const
{
    return kind == XroshotKind::Text ? m_textAllowed : m_voiceAllowed;
}

QString XroshotSession::BalanceQuestion(qint64, qint64)
{
    return {};
}

void XroshotSession::Send(const XroshotMessage&, const XroshotBatches&) {}

void XroshotSession::Close() {}

QString XroshotSession::BillingMessage()
{
    return u"전화요금 합산 청구 등록 후 이용하세요"_s;
}

QString XroshotSession::DoneMessage()
{
    return u"전송요청을 완료하였습니다...."_s;
}

QString XroshotSession::PartialMessage(const XroshotCounts&)
{
    return {};
}

}  // namespace velmira
