/*
 * Tests the grid that shows the rows of a RowSource, each time over a database opened in a
 * temporary home. A test fills tables, hands the grid a source and compares displayed text, stored
 * values and the current row. Later changes are made with plain SQL and announced through
 * NotifyTableChanged, after which the grid must show the new state. Paging and deferred reading
 * are checked by counting the rows the model has loaded so far.
 */
#include "core/db/RowSource.h"
#include "ui/common/GridColumns.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"

#include "core/visits/ClinicStyleCatalog.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Adds codes 1 to count in one transaction. Name and Pay derive from the code, so a cell tells
// which record it shows.
void AddClinicStyles(Dm& dm, int count)
{
    Dm::Transaction t(dm);
    for (int i = 1; i <= count; ++i)
        dm.Run(u"INSERT INTO Clinicstyle (code, Name, Pay, Su, SetPay, Damdang) VALUES (?, ?, ?, ?, ?, ?)"_s,
               {i, u"시술%1"_s.arg(i), 1234567.0 * i, 10, -2500.0, 5.0});
    t.Commit();
}

}  // namespace

TEST(RecordGrid, ColumnsCaptionsAndFormatsComeFromTheSchema)
{
    test::TempHome home;
    auto db = home.Open();
    AddClinicStyles(*db.dm, 2);
    RecordGrid grid(*db.dm);
    grid.SetSource(ClinicStyleCatalog::Rows());

    QStringList captions;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        captions << grid.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{u"코드"_s, u"크리닉명"_s, u"금액"_s, u"횟수"_s, u"금액/회"_s, u"인센티브"_s}));
    // Row 1 holds code 2, so Pay is 1234567 * 2 = 2469134, shown with thousands separators and no
    // decimals.
    EXPECT_EQ(grid.model()->index(1, 2).data().toString(), u"2,469,134"_s);
    EXPECT_EQ(grid.model()->index(1, 4).data().toString(), u"-2,500"_s);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(grid.CurrentValue(u"Name"_s).toString(), u"시술1"_s);
}

TEST(RecordGrid, AnOpenGridNeverHoldsAStatementThatBlocksWrites)
{
    test::TempHome home;
    auto db = home.Open();
    // Two full pages and ten more rows, so the last rows lie on a third page.
    AddClinicStyles(*db.dm, SchemaTableModel::PageSize * 2 + 10);
    db.dm->Run(u"CREATE TABLE Scratch (x INTEGER)"_s);

    RecordGrid grid(*db.dm);
    grid.SetSource(ClinicStyleCatalog::Rows());
    ASSERT_EQ(grid.RowCount(), SchemaTableModel::PageSize) << "the first page only";
    // A statement left open on the connection makes this fail ("database table is locked").
    EXPECT_NO_THROW(db.dm->Run(u"DROP TABLE Scratch"_s));

    // Going to a far row reads the pages it needs.
    const int wanted = SchemaTableModel::PageSize * 2 + 5;
    // The first key is 1, so the key 1 + wanted sits at row index wanted. That is the sixth row of
    // the third page, which has not been read yet.
    ASSERT_TRUE(grid.SelectKey(grid.Model()->KeyAt(0).toInt() + wanted));
    EXPECT_EQ(grid.CurrentValue(u"code"_s).toInt(), wanted + 1);
}

TEST(RecordGrid, FollowsCommittedChangesKeepingTheCurrentRow)
{
    test::TempHome home;
    auto db = home.Open();
    AddClinicStyles(*db.dm, 3);
    RecordGrid grid(*db.dm);
    grid.SetSource(RowSource(u"Clinicstyle"_s, {u"code"_s, u"Name"_s}).OrderBy({"code", {{"code"}}}));
    // Row 1 is code 2. The insert below sorts ahead of it and moves it to row 2, so the name check
    // tells whether the record or just the position was kept.
    grid.SelectRow(1);

    db.dm->Run(u"INSERT INTO Clinicstyle (code, Name) VALUES (0, ?)"_s, {u"맨앞"_s});
    db.dm->NotifyTableChanged(u"Clinicstyle"_s);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.CurrentValue(u"Name"_s).toString(), u"시술2"_s);

    db.dm->Run(u"DELETE FROM Clinicstyle WHERE code = 2"_s);
    db.dm->NotifyTableChanged(u"Clinicstyle"_s);
    EXPECT_EQ(grid.RowCount(), 3);
    // Codes 0, 1 and 3 remain. The deleted record stood at index 2, where code 3 has moved up.
    EXPECT_EQ(grid.CurrentRow(), 2) << "the nearest row becomes current";
}

TEST(RecordGrid, AHiddenGridReadsItsLatestSourceWhenShownOrAsked)
{
    test::TempHome home;
    auto db = home.Open();
    AddClinicStyles(*db.dm, 3);
    QWidget page;  // never shown, like a tab behind another
    // The page owns the grid and, being declared after the database, is destroyed before it.
    auto* grid = new RecordGrid(*db.dm, &page);
    grid->SetDeferWhileHidden(true);
    // Gives codes 1 to the argument, so the row count alone tells which source was read.
    const auto upTo = [](int code) {
        return RowSource(u"Clinicstyle"_s, {u"code"_s, u"Name"_s})
            .Between(u"code"_s, 1, code)
            .OrderBy({"code", {{"code"}}});
    };
    grid->SetSource(upTo(1));
    grid->SetSource(upTo(2));
    // The model is asked directly because the grid's own RowCount() counts as asking and would
    // read the pending source.
    EXPECT_EQ(grid->Model()->rowCount(), 0) << "nothing is read while hidden";

    // A change while hidden is seen when the rows are read.
    db.dm->Run(u"UPDATE Clinicstyle SET Name = ? WHERE code = 1"_s, {u"바뀐이름"_s});
    db.dm->NotifyTableChanged(u"Clinicstyle"_s);
    EXPECT_EQ(grid->RowCount(), 2) << "the last source given";
    EXPECT_EQ(grid->CurrentValue(u"Name"_s).toString(), u"바뀐이름"_s);

    // Shown, it reads a pending source at once.
    grid->SetSource(upTo(3));
    page.show();
    EXPECT_EQ(grid->Model()->rowCount(), 3);
    grid->SetSource(upTo(1));
    EXPECT_EQ(grid->Model()->rowCount(), 1) << "a visible grid reads at once";
}

TEST(RecordGrid, ColumnsFitTheirTextWithinACapAndHideWhatMustNotShow)
{
    test::TempHome home;
    auto db = home.Open();
    const QString address = QString(u"서울특별시 강남구 테헤란로 "_s).repeated(4);
    db.dm->Run(u"INSERT INTO Gomast (Gono, Name, Juno, BirthDay, FirstDate, Juso11) VALUES (?, ?, ?, ?, ?, ?)"_s,
               {u"00001"_s, u"김"_s, u"900101-1234567"_s, u"    -  -  "_s, u"2026-10-15"_s, address});
    db.dm->Run(u"INSERT INTO Gomast (Gono, Name, Juno, BirthDay, FirstDate) VALUES (?, ?, ?, ?, ?)"_s,
               {u"00002"_s, u"이"_s, QString(), u" - -"_s, u"2026-10-16"_s});
    RecordGrid grid(*db.dm);
    grid.SetSource(RowSource(u"Gomast"_s, {u"Gono"_s, u"Juno"_s, u"BirthDay"_s, u"FirstDate"_s, u"Juso11"_s}));
    // Reads the text as displayed, which can differ from the stored value that CurrentValue gives.
    auto text = [&grid](int row, int column) { return grid.model()->index(row, column).data().toString(); };

    EXPECT_EQ(text(0, 1), u"900101-1******"_s) << "the full number only in the register form";
    EXPECT_EQ(grid.CurrentValue(u"Juno"_s).toString(), u"900101-1234567"_s) << "the stored value is untouched";
    // Both spellings of a blank date, with padded and with single blanks between the hyphens, are
    // shown as nothing.
    EXPECT_EQ(text(0, 2), QString());
    EXPECT_EQ(text(1, 2), QString());

    const QFontMetrics metrics = grid.fontMetrics();
    for (int column : {1, 3})  // the resident number and a date are never cut
        EXPECT_GE(grid.columnWidth(column), metrics.horizontalAdvance(text(0, column))) << column;
    EXPECT_GE(grid.columnWidth(2), metrics.horizontalAdvance(u"생일"_s)) << "an empty column keeps its caption";
    // The address is repeated four times to make its text wider than the cap.
    EXPECT_EQ(grid.columnWidth(4), GridColumns::MaxWidth) << "a long address stops at the cap";
    EXPECT_LT(grid.columnWidth(0), grid.columnWidth(1)) << "widths follow the content, not one size for all";
}
