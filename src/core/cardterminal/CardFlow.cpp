/*
 * Holds what the card flows share: the button state and the status text, announced by signal just
 * when they change. OnDsr and Answer do nothing unless a subclass overrides them.
 */
#include "core/cardterminal/CardFlow.h"

#include "core/common/Clock.h"

#include <utility>

namespace velmira {

CardFlow::CardFlow(CardData& data, CardTerminalSettings settings, QObject* parent)
    : QObject(parent), m_data(data), m_settings(std::move(settings))
{
}

void CardFlow::OnDsr(bool) {}

void CardFlow::Answer(bool) {}

void CardFlow::SetButtonsEnabled(bool enabled)
{
    if (m_buttonsEnabled == enabled)
        return;
    // Stored before the signal, so a slot reading the getter sees the new state.
    m_buttonsEnabled = enabled;
    emit buttonsEnabledChanged(enabled);
}

void CardFlow::SetStatus(const QString& text)
{
    if (m_status == text)
        return;
    m_status = text;
    emit statusChanged(text);
}

qint64 CardFlow::NowMs() const
{
    return Clock::Now().toMSecsSinceEpoch();
}

}  // namespace velmira
