#include "core/cardterminal/Tp3700CardFlow.h"

namespace velmira {

Tp3700CardFlow::Tp3700CardFlow(CardData& data, CardTerminalSettings settings, QObject* parent)
    : CardFlow(data, std::move(settings), parent)
{
}

bool Tp3700CardFlow::Start(const QString&)
{
    return false;
}
void Tp3700CardFlow::PortOpened(bool, const QString&) {}
void Tp3700CardFlow::OnBytes(const QByteArray&) {}
void Tp3700CardFlow::Tick() {}
void Tp3700CardFlow::Read() {}
void Tp3700CardFlow::Issue(const QString&) {}
void Tp3700CardFlow::Reset() {}
void Tp3700CardFlow::FollowUp(const VisitResult&, const QString&) {}
void Tp3700CardFlow::Close() {}
void Tp3700CardFlow::OnReport(int, int, const Tp3700CardInfo&, const QByteArray&) {}
QString Tp3700CardFlow::ErrorText(int)
{
    return {};
}
QString Tp3700CardFlow::TransactionLine(const QString&, qint64, qint64, qint64)
{
    return {};
}
QByteArray Tp3700CardFlow::PackageLine(const QString&, const CardData::Package&)
{
    return {};
}

}  // namespace velmira
