#include "ui/cardterminal/CardTerminalController.h"

#include "core/cardterminal/DmCardData.h"
#include "core/cardterminal/SerialLineFactory.h"
#include "core/cardterminal/SerialSettings.h"
#include "core/cardterminal/Tp3700CardFlow.h"
#include "core/cardterminal/Zp2000CardFlow.h"
#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerStore.h"
#include "core/shell/SetupSettings.h"
#include "ui/common/Prompter.h"
#include "ui/customers/TFrmCustomer.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
const QString kRead = u"읽기"_s;
const QString kIssue = u"발급"_s;
const QString kReset = u"초기화"_s;
}  // namespace

CardTerminalController::CardTerminalController(Dm& dm, TFrmCustomer& workspace, CardTerminalSettings settings)
    : QObject(&workspace), m_dm(dm), m_workspace(workspace)
{
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const QString reader = setup ? setup->reader.trimmed().toUpper() : QString();
    m_data = std::make_unique<DmCardData>(dm);
    if (reader == u"TP3700"_s)
        m_flow = new Tp3700CardFlow(*m_data, settings, this);
    else if (reader == u"ZP2000"_s || reader == u"TW2000"_s)
        m_flow = new Zp2000CardFlow(*m_data, settings, reader == u"TW2000"_s, this);
    UpdateButtons();
    if (!m_flow) {
        ShowStatus({});
        return;
    }
    Connect();
    m_timer = new QTimer(this);
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &CardTerminalController::Tick);
    if (m_flow->Start(setup->port))
        OpenPort(setup->port, reader);
    ShowStatus(m_flow->Status());
    m_timer->start();
    // The start may have queued a message (no port chosen, a port that
    // will not open): it is shown once the workspace is up.
    QTimer::singleShot(0, this, &CardTerminalController::Drain);
}

CardTerminalController::~CardTerminalController()
{
    if (m_flow) {
        m_flow->Close();
        ClosePort();
    }
}

void CardTerminalController::Connect()
{
    // The workspace's side: buttons and finished transactions.
    connect(m_workspace.Button(kRead), &QPushButton::clicked, this, [this] { m_flow->Read(); });
    connect(m_workspace.Button(kIssue), &QPushButton::clicked, this,
            [this] { m_flow->Issue(m_workspace.CurrentGono()); });
    connect(m_workspace.Button(kReset), &QPushButton::clicked, this, [this] { m_flow->Reset(); });
    m_workspace.SetFollowUp([this](const VisitResult& result) {
        m_flow->FollowUp(result, m_workspace.CurrentGono());
        Drain();
    });

    // The flow's side: what can be done at once is done at once; what
    // shows a dialog or moves the workspace waits its turn.
    connect(m_flow, &CardFlow::sendBytes, this, [this](const QByteArray& bytes) {
        if (m_port)
            m_port->Write(bytes);  // refused when the line is closed
    });
    connect(m_flow, &CardFlow::logLine, this,
            [this](const QString& line) { m_workspace.TerminalLog()->appendPlainText(line); });
    connect(m_flow, &CardFlow::statusChanged, this, &CardTerminalController::ShowStatus);
    connect(m_flow, &CardFlow::buttonsEnabledChanged, this, &CardTerminalController::UpdateButtons);
    connect(m_flow, &CardFlow::closePort, this, &CardTerminalController::ClosePort);
    connect(m_flow, &CardFlow::message, this, [this](const QString& text) {
        Enqueue([this, text] { Prompter::Current().Information(text, &m_workspace); });
    });
    connect(m_flow, &CardFlow::question, this, [this](const QString& text) {
        Enqueue([this, text] { m_flow->Answer(Prompter::Current().Ask(text, &m_workspace)); });
    });
    connect(m_flow, &CardFlow::makeCurrent, this,
            [this](const QString& gono) { Enqueue([this, gono] { MakeCurrent(gono); }); });
    connect(m_flow, &CardFlow::bringToFront, this, [this] {
        Enqueue([this] {
            m_workspace.raise();
            m_workspace.activateWindow();
        });
    });
}

void CardTerminalController::OpenPort(const QString& setupPort, const QString& model)
{
    m_port = SerialLineFactory::Create();
    connect(m_port.get(), &SerialLine::bytesArrived, this, [this](const QByteArray& bytes) {
        m_flow->OnBytes(bytes);
        QTimer::singleShot(0, this, &CardTerminalController::Drain);
    });
    // The flow words the message itself ("… 더 이상 쓸 수 없습니다"); it
    // needs only the cause.
    connect(m_port.get(), &SerialLine::errorOccurred, this, [this] {
        m_dsr = false;
        m_flow->PortOpened(false, m_port->ErrorString());
    });
    const bool ok = m_port->Open(setupPort.trimmed().toUpper(), *SerialSettings::ForModel(model)).isEmpty();
    m_flow->PortOpened(ok, ok ? QString() : m_port->ErrorString());
}

void CardTerminalController::ClosePort()
{
    if (m_port)
        m_port->Close();
    m_dsr = false;
}

void CardTerminalController::Tick()
{
    if (!m_flow)
        return;
    if (m_port && m_port->IsOpen()) {
        const bool dsr = m_port->Dsr();
        if (dsr != m_dsr) {
            m_dsr = dsr;
            m_flow->OnDsr(dsr);
        }
    }
    m_flow->Tick();
    Drain();
}

void CardTerminalController::Enqueue(std::function<void()> step)
{
    m_queue.push_back(std::move(step));
}

bool CardTerminalController::FormOpen() const
{
    // A form the workspace opened (a visit, the customer card …) is modal
    // over it; the workspace itself may be the modal one.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != &m_workspace;
}

void CardTerminalController::Drain()
{
    // A dialog of the queue runs its own event loop: bytes and ticks go on
    // arriving then, and whatever they queue waits for this loop.
    if (m_draining)
        return;
    m_draining = true;
    while (!m_queue.empty() && !FormOpen()) {
        std::function<void()> step = std::move(m_queue.front());
        m_queue.pop_front();
        step();
    }
    m_draining = false;
}

void CardTerminalController::MakeCurrent(const QString& gono)
{
    const qint64 no = CustomerStore::FindByGono(m_dm, gono);
    if (no == 0)
        return;
    m_workspace.Customers()->SetOrder(CustomerListModel::Order::Gono);
    m_workspace.SelectCustomer(no);
}

void CardTerminalController::UpdateButtons()
{
    const bool on = m_flow && m_flow->ButtonsEnabled();
    for (const QString& caption : {kRead, kIssue, kReset})
        m_workspace.Button(caption)->setEnabled(on);
}

void CardTerminalController::ShowStatus(const QString& text)
{
    m_workspace.TerminalStatus()->setText(text);
    m_workspace.TerminalStatus()->setVisible(m_flow != nullptr);
}

}  // namespace velmira
