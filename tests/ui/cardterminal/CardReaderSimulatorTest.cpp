/*
 * Swipes member cards through a simulated serial reader and checks how the customer workspace
 * responds. The fixture stores the reader settings and two customers, maps the port name to the
 * simulator's link, starts the simulator and only then builds the workspace. A swipe command
 * travels from the simulator over the port to the workspace, which opens a dialog or shows a
 * message. Handlers armed beforehand work the dialogs, and the test then compares what they
 * captured, the prompter's texts and the current customer.
 */
#include "support/core/CardSimProcess.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/ui/ModalDriver.h"

#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/customers/CustomerStore.h"
#include "core/shell/SetupSettings.h"
#include "ui/cardterminal/WorkspaceCardReader.h"
#include "ui/common/Prompter.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/customers/TFrmCustomer.h"
#include "ui/customers/TFrmGoInput.h"
#include "ui/visits/TFrmClinic.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 60000;  // a bound for a loaded machine, never a measurement

// A serial member-card reader on the workspace's port COM2, played by
// velmira-cardsim behind a pty; customers "00001" and "00002".
class CardReaderSim : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
        db = home.Open();
        SetupSettings setup = SetupSettings::Load(dm()).value_or(SetupSettings{});
        setup.reader = QString::fromLatin1(GetParam());
        setup.port = u"COM2"_s;
        setup.readStart = 1;
        setup.readEnd = 5;
        setup.birthChk = setup.marryChk = 0;
        setup.Save(dm());
        CustomerStore::Insert(dm(), {.gono = u"00001"_s, .name = u"김하나"_s});
        CustomerStore::Insert(dm(), {.gono = u"00002"_s, .name = u"이두리"_s});
        const QString link = home.File(u"com2"_s);
        // The simulator below gets the same link path, so COM2 in the saved settings leads to its
        // end of the line.
        ASSERT_TRUE(IniFile::Velmira().SetValue(u"Ports"_s, u"COM2"_s, link));

        sim = std::make_unique<CardSimProcess>(QString::fromLatin1(GetParam()), link);
        // Skips only when the simulator failed and the system has no /dev/ptmx; a failed start on
        // a system with pseudo-terminals fails the test instead.
        if (!sim->Started() && !QFile::exists(u"/dev/ptmx"_s))
            GTEST_SKIP() << "no pseudo-terminals here: " << sim->Error().toStdString();
        ASSERT_TRUE(sim->Started()) << sim->Error().toStdString();
        w = std::make_unique<TFrmCustomer>(dm(), false);
        w->show();
        // Checked without waiting: the port has to be open by the time the form is built and
        // shown.
        ASSERT_TRUE(w->Reader()->Reader().SerialOpen());
        ASSERT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(u'|').toStdString();
    }
    void TearDown() override
    {
        // The workspace goes first, while the simulator still holds the other end of its port and
        // the database is still open.
        w.reset();
        sim.reset();
        Clock::Fix(std::nullopt);
    }

    Dm& dm() { return *db.dm; }

    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
    std::unique_ptr<CardSimProcess> sim;
    std::unique_ptr<TFrmCustomer> w;
};

// What a swipe does in the workspace: a customer's card opens the visit
// entry for that customer; a number nobody has offers a new customer with
// that number; a text that is no card number is refused.
TEST_P(CardReaderSim, ASwipeOpensTheVisitOrOffersANewCustomer)
{
    enum class Opens { Visit, NewCustomer, Nothing };
    struct Case {
        const char* swipe;
        Opens opens;
        QString gono;     // the visit's customer, or the new customer's number
        QString message;  // the question or the message shown
    };
    const QString unknown = Prompter::LineBreaks(u"등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?.."_s);
    const Case cases[] = {
        {"00002", Opens::Visit, u"00002"_s, {}},
        {"2", Opens::Visit, u"00002"_s, {}},  // a short read is a number, zero-padded
        {"00077", Opens::NewCustomer, u"00077"_s, unknown},
        {"12AB", Opens::Nothing, {}, u"카드번호를 읽을 수 없습니다."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swipe);
        prompter.Clear();
        // Each case starts from "00001", which no case swipes, so a changed or unchanged current
        // customer is visible.
        w->SelectCustomer(CustomerStore::FindByGono(dm(), u"00001"_s));
        QString opened;
        QString shownNumber;
        if (c.opens == Opens::Visit) {
            // Armed before the swipe, because the dialog appears while the test is waiting further
            // down.
            WhenModal(
                [&](QDialog* d) {
                    // A wrong dialog still yields a non-empty text, so the wait ends and the
                    // comparison with the expected number fails.
                    opened = qobject_cast<TFrmClinic*>(d) ? w->CurrentGono() : u"another form"_s;
                    d->reject();
                },
                kWaitMs);
        } else if (c.opens == Opens::NewCustomer) {
            prompter.AnswerYes();
            WhenModal(
                [&](QDialog* d) {
                    auto* input = qobject_cast<TFrmGoInput*>(d);
                    ASSERT_TRUE(input);
                    shownNumber = qobject_cast<QLineEdit*>(input->Control(u"Gono"_s))->text();
                    qobject_cast<QLineEdit*>(input->Control(u"Name"_s))->setText(u"최세라"_s);
                    input->btnSaveClick();
                    // Set after the save, so the wait below cannot end before the new customer has
                    // been submitted.
                    opened = shownNumber;
                },
                kWaitMs);
        }
        ASSERT_TRUE(sim->Command(u"swipe "_s + QString::fromLatin1(c.swipe)));
        EXPECT_TRUE(WaitUntil(
            [&] { return c.opens == Opens::Nothing ? !prompter.Texts().isEmpty() : !opened.isEmpty(); }, kWaitMs));
        // The captured result can be there while the dialog is still closing; an empty queue and
        // no modal window keep this case from running into the next.
        EXPECT_TRUE(
            WaitUntil([&] { return w->Reader()->Queued() == 0 && !QApplication::activeModalWidget(); }, kWaitMs));
        if (c.opens != Opens::Nothing) {
            EXPECT_EQ(opened, c.gono);
        }
        // Compares the whole list, so a visit must pass without any message and the other cases
        // with exactly one.
        EXPECT_EQ(prompter.Texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (c.opens == Opens::NewCustomer) {
            EXPECT_EQ(shownNumber, c.gono);
            EXPECT_NE(CustomerStore::FindByGono(dm(), c.gono), 0);
            EXPECT_EQ(w->CurrentGono(), c.gono);
        }
        if (c.opens == Opens::Nothing) {
            EXPECT_EQ(w->CurrentGono(), u"00001"_s);
        }
    }
}

// The parameter is both the reader saved in the settings and the model the simulator plays, so the
// two always match.
INSTANTIATE_TEST_SUITE_P(Readers, CardReaderSim, ::testing::Values("MST1222", "JST1320"));

}  // namespace
