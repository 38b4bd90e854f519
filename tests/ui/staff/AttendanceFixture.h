#pragma once

#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/db/Dm.h"

#include "DetailPrompter.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"
#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHostAddress>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

namespace velmira::test {

// Runs action while closing (and counting) any modal dialog it opens, so a
// dialog that should not appear cannot block the test. classes collects the
// class names of the dialogs.
inline int ModalsDuring(const std::function<void()>& action, QStringList* classes = nullptr)
{
    int opened = 0;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&opened, classes] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++opened;
            if (classes)
                *classes << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    guard.start(20);
    action();
    return opened;
}

// Types text key by key. Hangul, which no key of a US layout gives, comes
// as key events carrying their text, the way an input method hands it over.
inline void TypeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A home with the shop's hours (weekdays 09:00–18:00, Saturdays 09:00–13:00),
// two staff members, the clock fixed on a Monday morning and a time server
// that never answers.
class AttendanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        db = home.Open();
        // A time server that takes the request and never answers.
        ASSERT_TRUE(silentServer.bind(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(
            IniFile::Velmira().SetValue(u"Time"_s, u"Server"_s, u"127.0.0.1:%1"_s.arg(silentServer.localPort())));
        dm().Run(u"INSERT INTO Basic (FulltimeIn, FulltimeOut, HalfTimeIn, HalfTimeOut) VALUES (?, ?, ?, ?)"_s,
                 {u"09:00"_s, u"18:00"_s, u"09:00"_s, u"13:00"_s});
        AddStaff(1, u"김하나"_s);
        AddStaff(2, u"이두리"_s);
        SetNow(u"2026-12-14 08:30:00"_s);  // a Monday
    }
    void TearDown() override { Clock::Fix(std::nullopt); }

    Dm& dm() { return *db.dm; }
    void AddStaff(int code, const QString& name)
    {
        using namespace Qt::StringLiterals;
        dm().Run(u"INSERT INTO Damdang (code, Name, Status) VALUES (?, ?, ?)"_s, {code, name, false});
    }
    static void SetNow(const QString& moment)
    {
        using namespace Qt::StringLiterals;
        Clock::Fix(QDateTime::fromString(moment, u"yyyy-MM-dd hh:mm:ss"_s));
    }
    // One text per attendance row of a member, oldest first:
    // "Gdate GInTime|GOutTime|WorkTime|Workhour|OverTime|Overhour|GInStatus|GOutStatus".
    QStringList Rows(int code)
    {
        using namespace Qt::StringLiterals;
        QStringList rows;
        auto q = dm().Run(
            u"SELECT Gdate, GInTime, GOutTime, WorkTime, Workhour, OverTime, Overhour, GInStatus, GOutStatus "
            u"FROM InoutChk WHERE Code = ? ORDER BY No"_s,
            {code});
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 9; ++i)
                fields << q.value(i).toString();
            rows << fields.join(u'|');
        }
        return rows;
    }
    bool ClockedIn(int code)
    {
        using namespace Qt::StringLiterals;
        return dm().Scalar(u"SELECT Status FROM Damdang WHERE code = ?"_s, {code}).toBool();
    }
    QUdpSocket silentServer;
    TempHome home;
    OpenedDatabase db;
    DetailPrompter prompter;
};

}  // namespace velmira::test
