#include "core/cardterminal/Zp2000CardFlow.h"

namespace velmira {

Zp2000CardFlow::Zp2000CardFlow(CardData& data, CardTerminalSettings settings, bool tw2000, QObject* parent)
    : CardFlow(data, std::move(settings), parent), m_tw2000(tw2000)
{
}

bool Zp2000CardFlow::Start(const QString&)
{
    return false;
}
void Zp2000CardFlow::PortOpened(bool, const QString&) {}
void Zp2000CardFlow::OnBytes(const QByteArray&) {}
void Zp2000CardFlow::OnDsr(bool) {}
void Zp2000CardFlow::Tick() {}
void Zp2000CardFlow::Read() {}
void Zp2000CardFlow::Issue(const QString&) {}
void Zp2000CardFlow::Reset() {}
void Zp2000CardFlow::FollowUp(const VisitResult&, const QString&) {}
void Zp2000CardFlow::Answer(bool) {}
void Zp2000CardFlow::Close() {}
QByteArray Zp2000CardFlow::TransactionLine(const QString&, qint64, qint64, qint64)
{
    return {};
}
QByteArray Zp2000CardFlow::PackageLine(const QString&, const CardData::Package&)
{
    return {};
}

}  // namespace velmira
