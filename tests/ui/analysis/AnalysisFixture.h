/*
 * Sets up the analysis screen over a small, fixed set of data and gives tests short ways to drive
 * it. A test calls Open first, then Choose to run a data set, and reads the grid with Column.
 * Helpers that lead to a modal dialog arm a timer before the call that blocks in exec(), and the
 * timer's callback answers the dialog. The clock is fixed for the whole process, so TearDown
 * releases it.
 */
#pragma once

#include "support/core/TempHome.h"

#include "core/analysis/AnalysisModel.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "ui/analysis/AnalysisGrid.h"
#include "ui/analysis/TFrmAnalyze.h"
#include "ui/analysis/TFrmFillter.h"
#include "ui/common/ScriptedPrompter.h"
#include "ui/reports/RecordingReportPreview.h"

#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace velmira::test {

// Today is 2026-12-15. Three customers who spent 1,000, 2,000 and 3,000;
// the first and the third take mail (at home and at work), the second not.
// Two products, one staff member, two treatments this month.
class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        // Fixed before the form exists, since the form takes its opening period from today:
        // 2026-12-01 to 2026-12-31.
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        db = home.Open();
        CustomerStore::Insert(dm(), {.gono = u"00001"_s,
                                     .name = u"김하나"_s,
                                     .juno = u"8001011234567"_s,
                                     .post1 = u"06234"_s,
                                     .juso11 = u"서울 강남구 테헤란로 1"_s,
                                     .juso12 = u"101호"_s,
                                     .post2 = u"04524"_s,
                                     .juso21 = u"서울 중구 세종대로 2"_s,
                                     .juso22 = u"3층"_s,
                                     .outpay = Won(1000),
                                     .dmyn = u"발송함"_s,
                                     .dmto = u"자택"_s});
        // This customer has no address and takes no mail, which gives the label tests a row that
        // is listed but never mailed.
        CustomerStore::Insert(
            dm(),
            {.gono = u"00002"_s, .name = u"이두리"_s, .outpay = Won(2000), .dmyn = u"발송안함"_s, .dmto = u"자택"_s});
        CustomerStore::Insert(dm(), {.gono = u"00003"_s,
                                     .name = u"박세나"_s,
                                     .post1 = u"11111"_s,
                                     .juso11 = u"부산 해운대구 1"_s,
                                     .post2 = u"22222"_s,
                                     .juso21 = u"부산 중구 2"_s,
                                     .juso22 = u"5층"_s,
                                     .outpay = Won(3000),
                                     .dmyn = u"발송함"_s,
                                     .dmto = u"직장"_s});
        dm().Run(
            u"INSERT INTO \"Sangpum\" (Code, Name, OutPay, Jaego, Jukjung) VALUES "
            "(1, '샴푸', 15000, 3, 5), (2, '린스', 12000, 0, 0)"_s);
        dm().Run(u"INSERT INTO \"Damdang\" (code, Name) VALUES (1, '박실장')"_s);
        // Both treatments fall in December and belong to the same staff member, with shares of
        // 2,000 and 8,000, so his total is 10,000. November has none.
        dm().Run(
            u"INSERT INTO \"Clinic\" (Gono, GDate, Gjong, ClinicName, OutPay, InPay, PayGubun, Damdang, "
            "DamdangPay, Bigo) VALUES "
            "('00001', '2026-12-03', '후불', '커트', 20000, 20000, '현금', '박실장', 2000, '첫 방문'), "
            "('00003', '2026-12-10', '후불', '펌', 80000, 80000, '카드', '박실장', 8000, '')"_s);
    }
    void TearDown() override
    {
        // The form holds a reference to the database, so it goes while db is still open.
        form.reset();
        Clock::Fix(std::nullopt);
    }

    Dm& dm() { return *db.dm; }

    TFrmAnalyze& Open()
    {
        // A second call destroys the earlier form, and references returned before it dangle; use
        // form afterwards.
        form = std::make_unique<TFrmAnalyze>(dm());
        form->show();
        QApplication::setActiveWindow(form.get());
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Chooses an item of the list; the incentive list's staff choice is
    // answered with staff (empty: cancelled).
    void Choose(int item, const QString& staff = {})
    {
        // Armed only for item 15: for the others no dialog would come, and WhenModal would fail
        // the test after its timeout. It must precede ChooseItem, which does not return until the
        // dialog is answered.
        if (item == 15)
            WhenModal([staff](QDialog* d) {
                if (staff.isEmpty()) {
                    d->reject();
                    return;
                }
                // Sets the text instead of picking an entry, so a name outside the register can be
                // passed too.
                d->findChild<QComboBox*>()->setEditText(staff);
                d->accept();
            });
        form->ChooseItem(item);
    }
    // The values of one column, top to bottom, as the grid shows them.
    QStringList Column(const QString& field)
    {
        AnalysisModel* model = form->Model();
        QStringList values;
        // Without an open data set, or for an unknown field, the index is -1, the loop does not
        // run and the list is empty.
        const int c = model->Rows() ? model->Rows()->ColumnIndex(field) : -1;
        for (int r = 0; c >= 0 && r < model->rowCount(); ++r)
            values << model->index(r, c).data().toString();
        return values;
    }
    // Sets a condition on the current column through the dialog ("적용" or "취소").
    void Condition(const QString& low, const QString& high, bool apply = true)
    {
        // Capturing by reference works because menuFilterClick returns only after the dialog is
        // answered, while low and high still exist. A failed assertion leaves just the lambda, and
        // Answer then closes the dialog.
        Answer([&](QDialog* d) {
            auto* dialog = qobject_cast<TFrmFillter*>(d);
            ASSERT_TRUE(dialog);
            dialog->LowEdit()->setText(low);
            dialog->HighEdit()->setText(high);
            (apply ? dialog->ApplyButton() : dialog->CancelButton())->click();
        });
        // Acts on the grid's current column, which the test must have set beforehand.
        form->menuFilterClick();
    }
    // Runs action on the next modal dialog and makes sure it closes.
    static void Answer(std::function<void(QDialog*)> action)
    {
        WhenModal([action](QDialog* d) {
            QApplication::setActiveWindow(d);
            action(d);
            // An action that left the dialog open would keep exec() waiting and hang the test.
            if (d->isVisible())
                d->reject();
        });
    }
    // Counts the modal dialogs that open while action runs (closing each).
    static int DialogsOpenedBy(const std::function<void()>& action)
    {
        // Unlike WhenModal, this accepts that no dialog comes, so a test can expect 0. Rejecting
        // hides the dialog, so the next tick does not count it again.
        int opened = 0;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&opened] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++opened;
                d->reject();
            }
        });
        timer.start();
        action();
        // Catches a dialog that opens shortly after action has returned.
        QTest::qWait(50);
        return opened;
    }

    // Declared before db and form, so the folder is removed last.
    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
    RecordingReportPreview preview;
    std::unique_ptr<TFrmAnalyze> form;
};

}  // namespace velmira::test
