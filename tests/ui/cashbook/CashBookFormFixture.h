#pragma once

#include "support/core/TempHome.h"

#include "core/common/Clock.h"
#include "core/db/Dm.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/common/ScriptedPrompter.h"

#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

#include <functional>

namespace velmira::test {

// A fresh home on 2026-12-15 with scripted answers, and the keyboard of
// the forms under test.
class CashBookForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(11, 0)));
        db = home.Open();
    }
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }

    void Code(const QString& code, const QString& name, const QString& kind)
    {
        using namespace Qt::StringLiterals;
        dm().Run(u"INSERT INTO \"GAEJUNG\" (GaejungCode, GaejungName, InorOut) VALUES (?, ?, ?)"_s, {code, name, kind});
    }
    // A line as a book may hold it, balances and entry order as given.
    void Line(qint64 no, double no2, const QString& day, const QString& text, qint64 in, qint64 out, qint64 janpay)
    {
        using namespace Qt::StringLiterals;
        dm().Run(
            u"INSERT INTO \"Account\" (No, No2, GDate, GaejungCode, GaejungName, InOutText, Inpay, Outpay, "
            "Janpay) VALUES (?, ?, ?, '0001', '매출', ?, ?, ?, ?)"_s,
            {no, no2, day, text, in, out, janpay});
    }
    int Lines() { return dm().Scalar(QStringLiteral("SELECT count(*) FROM \"Account\"")).toInt(); }

    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Key(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Hangul comes through the input method, which hands over whole syllables.
    static void Compose(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
    // A dialog opened by the code under test, made the active window so keys reach it.
    template <class Form>
    static Form* Active(QDialog* d)
    {
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return qobject_cast<Form*>(d);
    }
    // Runs action on the next dialog and closes it if the action left it
    // open, so a failed step never leaves the test waiting.
    static void Answer(std::function<void(QDialog*)> action)
    {
        WhenModal([action](QDialog* d) {
            action(d);
            if (d->isVisible())
                d->reject();
        });
    }
    // How many modal dialogs step opened (each is closed at once).
    static int ModalsDuring(const std::function<void()>& step)
    {
        int opened = 0;
        QWidget* before = QApplication::activeModalWidget();
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != before) {
                ++opened;
                d->reject();
            }
        });
        watch.start();
        step();
        return opened;
    }

    // A column's texts as the grid draws them.
    static QStringList Column(RecordGrid* grid, const QString& field)
    {
        QStringList values;
        const int column = grid->Model()->ColumnOf(field);
        for (int row = 0; row < grid->RowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, column);
            auto* delegate = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForIndex(index));
            values << (delegate ? delegate->displayText(index.data(), grid->locale()) : index.data().toString());
        }
        return values;
    }

    TempHome home;
    OpenedDatabase db;
    ScriptedPrompter prompter;
};

}  // namespace velmira::test
