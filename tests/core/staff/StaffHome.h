#pragma once

#include "support/core/TempHome.h"

#include "core/staff/InoutChk.h"
#include "core/staff/StaffMember.h"

#include <QDateTime>

#include <vector>

namespace velmira::test {

// A fresh home with a staff register, the shop's hours (weekdays 09:00 to
// 18:00, Saturdays 10:00 to 19:00) and a fixed clock, freed again after
// the test.
class StaffHome {
public:
    explicit StaffHome(bool withHours = true);
    ~StaffHome();

    Dm& dm() { return *m_db.dm; }
    QString HomePath() const { return m_home.Path(); }
    // Adds a member and returns the code it got.
    int AddMember(const QString& name);
    StaffMember Member(int code);
    std::vector<InoutChk> Rows(int code) { return InoutChk::OfMember(dm(), code); }
    int RowCount(const QString& table);
    // An attendance row written straight into the table, closed when out is given.
    void AddRow(int code, const QString& day, const QString& in, const QString& out = {});

    static void SetNow(const QDateTime& now);

private:
    TempHome m_home;
    OpenedDatabase m_db;
};

}  // namespace velmira::test
