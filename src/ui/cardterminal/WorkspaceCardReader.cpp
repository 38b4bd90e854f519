/*
 * Connects the card reader's decisions to the customer workspace. Keys and serial bytes go into
 * m_reader, whose decided signal appends to m_queue; Drain takes decisions off the front and Carry
 * performs them. Drain is started by a zero timer, directly after an accepted key, or by the retry
 * timer while another form blocks the workspace.
 */
#include "ui/cardterminal/WorkspaceCardReader.h"

#include "core/cardterminal/QtSerialLine.h"
#include "core/customers/CustomerListModel.h"
#include "core/shell/SetupSettings.h"
#include "ui/common/Prompter.h"
#include "ui/customers/TFrmCustomer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace velmira {

using namespace Qt::StringLiterals;

WorkspaceCardReader::WorkspaceCardReader(Dm& dm, TFrmCustomer& workspace)
    : QObject(&workspace), m_workspace(workspace), m_reader(dm), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(RetryMs);
    connect(m_retry, &QTimer::timeout, this, &WorkspaceCardReader::Drain);
    // Connected before Start, so that a decision made during the start is queued as well.
    connect(&m_reader, &CardReaderController::decided, this, [this](const CardReaderDecision& decision) {
        m_queue.push_back(decision);
        // Carried out once the key or the bytes have been handled.
        QTimer::singleShot(0, this, &WorkspaceCardReader::Drain);
    });
    // Settings that cannot be loaded are replaced by default ones, so the reader is started in
    // either case.
    const SetupSettings setup = SetupSettings::Load(dm).value_or(SetupSettings{});
    // Stays null unless the reader is of the serial kind.
    SerialLine* line = nullptr;
    if (CardReaderController::KindOf(setup.reader) == CardReaderController::Kind::Serial)
        line = new QtSerialLine(this);
    m_reader.Start(setup, line);
}

WorkspaceCardReader::~WorkspaceCardReader()
{
    m_reader.Stop();
}

bool WorkspaceCardReader::Key(const QKeyEvent& key)
{
    // The key came from the workspace itself: what it completes is done at
    // once, as Enter in a grid always opened the visit.
    const bool took = m_reader.Key(key.key(), key.text());
    // The zero timer set by the decided signal still fires later and may then find the queue
    // empty, which does no harm.
    if (took)
        Drain();
    return took;
}

void WorkspaceCardReader::Drain()
{
    // Carry can open a dialog with its own event loop, in which timers call Drain again. The flag
    // turns those calls away, so decisions are not carried out inside one another; the outer loop
    // picks up what they left.
    if (m_draining)
        return;
    m_draining = true;
    while (!m_queue.empty()) {
        // A form the workspace opened is modal over it: the read waits.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &m_workspace) {
            // The decision stays at the front of the queue and is tried again after RetryMs.
            m_retry->start();
            break;
        }
        // Copied and removed before it is carried out, because the queue may grow while Carry
        // shows a dialog.
        const CardReaderDecision decision = m_queue.front();
        m_queue.pop_front();
        Carry(decision);
    }
    m_draining = false;
}

void WorkspaceCardReader::Carry(const CardReaderDecision& decision)
{
    switch (decision.kind) {
        case CardReaderDecision::Kind::OpenVisit:
            m_workspace.Customers()->SetOrder(CustomerListModel::Order::Gono);
            m_workspace.SelectCustomer(decision.customerNo);
            // click does nothing while the button is disabled, so a visit opens only when the user
            // could open one too.
            m_workspace.Button(u"크/판"_s)->click();
            break;
        case CardReaderDecision::Kind::OpenCurrentVisit:
            m_workspace.Button(u"크/판"_s)->click();
            break;
        case CardReaderDecision::Kind::OfferNewCustomer:
            // The question blocks until it is answered; a refusal drops the card number.
            if (Prompter::Current().Ask(decision.text, &m_workspace))
                m_workspace.NewCustomerWithGono(decision.cardNumber);
            break;
        case CardReaderDecision::Kind::Message:
            Prompter::Current().Warning(decision.text, &m_workspace);
            break;
    }
}

}  // namespace velmira
