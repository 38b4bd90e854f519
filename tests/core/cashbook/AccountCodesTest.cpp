// Account codes: numbering, the entry form's code lookup, validation.

#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/cashbook/AccountCodes.h"
#include "core/cashbook/CashBook.h"
#include "core/common/AppError.h"
#include "core/common/Clock.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// googletest builds a new fixture for each test, so each one opens its own database and starts
// without account codes.
class AccountCodesTest : public ::testing::Test {
protected:
    void SetUp() override { db = home.Open(); }
    Dm& dm() { return *db.dm; }
    // Inserts straight into the table, past the numbering and checks of AccountCodes, so a test
    // can store codes out of order or ones that are no number. Returns the id of the new row.
    qint64 AddRaw(const QString& code, const QString& name = u"항목"_s, const QString& kind = u"수입"_s)
    {
        return dm()
            .Run(u"INSERT INTO GAEJUNG (GaejungCode, GaejungName, InorOut) VALUES (?, ?, ?)"_s, {code, name, kind})
            .lastInsertId()
            .toLongLong();
    }
    int Count() { return dm().Scalar(u"SELECT count(*) FROM GAEJUNG"_s).toInt(); }

    // Declared before db, so it is destroyed after the database that was opened from it.
    TempHome home;
    OpenedDatabase db;
};

TEST_F(AccountCodesTest, NewCodesCountOnFromTheLastOne)
{
    // Each code is saved before the next is requested, because the number comes from the last
    // stored row.
    for (int i = 1; i <= 10; ++i) {
        AccountCode code = AccountCodes::NewCode(dm());
        EXPECT_EQ(code.gaejungCode, u"%1"_s.arg(i, 4, 10, QLatin1Char('0')));
        code.gaejungName = u"항목 %1"_s.arg(i);
        AccountCodes::Save(dm(), code);
    }
    EXPECT_EQ(AccountCodes::NextCode(dm()), u"0011"_s);
    // The last row made counts, not the largest code.
    AddRaw(u"0005"_s);
    // 0005 was added last, so the next is 5 + 1, even though 0010 is in the table.
    EXPECT_EQ(AccountCodes::NextCode(dm()), u"0006"_s);
}

TEST_F(AccountCodesTest, ALastCodeThatIsNoNumberGivesAMessageAndAddsNothing)
{
    AddRaw(u"0001"_s);
    AddRaw(u"A1"_s);
    // Caught by hand rather than with EXPECT_THROW because the text matters too: it has to say
    // that a number is needed and name the code in the way.
    try {
        AccountCodes::NewCode(dm());
        ADD_FAILURE() << "a code was made";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(u"숫자"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"A1"_s));
    }
    EXPECT_EQ(Count(), 2);
    AddRaw(u"9999"_s);
    // 9999 is a number again, but 10000 would need a fifth digit.
    EXPECT_THROW(AccountCodes::NextCode(dm()), AppError);
}

TEST_F(AccountCodesTest, ATypedNumberFindsTheNearestCodeAtOrAfterIt)
{
    // Inserted out of order, so that neither the lookup nor the list can pass by following the row
    // order.
    AddRaw(u"0010"_s, u"급여"_s, u"지출"_s);
    AddRaw(u"0001"_s, u"매출"_s);
    AddRaw(u"0003"_s, u"재료비"_s, u"지출"_s);
    // A number is padded to four digits and finds itself or the next higher code: 2 leads to 0003.
    // Beyond the end, 99 falls back to the last code, 0010. Text, an empty field and a negative
    // number have no formatted code and lead to the first one.
    const struct {
        QString typed, formatted, found;
    } cases[] = {
        {u"3"_s, u"0003"_s, u"0003"_s},    {u"2"_s, u"0002"_s, u"0003"_s},  {u"0004"_s, u"0004"_s, u"0010"_s},
        {u" 10 "_s, u"0010"_s, u"0010"_s}, {u"99"_s, u"0099"_s, u"0010"_s}, {u"abc"_s, u""_s, u"0001"_s},
        {u""_s, u""_s, u"0001"_s},         {u"-2"_s, u""_s, u"0001"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(AccountCodes::TypedCode(c.typed), c.formatted);
        const std::optional<AccountCode> found = AccountCodes::NearestAtOrAfter(dm(), c.typed);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->gaejungCode, c.found);
    }
    std::vector<QString> listed;
    for (const AccountCode& c : AccountCodes::List(dm()))
        listed.push_back(c.gaejungCode);
    EXPECT_EQ(listed, (std::vector<QString>{u"0001"_s, u"0003"_s, u"0010"_s}));
}

// Both fallbacks, to the last code and to the first, need at least one row. Without any the result
// is empty, so callers have to check it.
TEST_F(AccountCodesTest, NoCodesNothingFound)
{
    EXPECT_FALSE(AccountCodes::NearestAtOrAfter(dm(), u"1"_s).has_value());
    EXPECT_FALSE(AccountCodes::NearestAtOrAfter(dm(), u"x"_s).has_value());
}

TEST_F(AccountCodesTest, ACodeNeedsANameAndAKind)
{
    // A name of blanks counts as missing, and a kind is refused when it is empty or a word other
    // than the accepted ones. NewCode already supplies a valid kind, so a form that leaves it
    // alone can still save.
    const struct {
        QString name, kind, message;
    } cases[] = {
        {u"  "_s, u"수입"_s, AccountCodes::NameMessage},
        {u"매출"_s, u""_s, AccountCodes::KindMessage},
        {u"매출"_s, u"입금"_s, AccountCodes::KindMessage},
    };
    for (const auto& c : cases) {
        AccountCode code = AccountCodes::NewCode(dm());
        code.gaejungName = c.name;
        code.inorOut = c.kind;
        try {
            AccountCodes::Save(dm(), code);
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_EQ(Count(), 0);
}

TEST_F(AccountCodesTest, EditingAndDeletingLeaveBookedLinesAlone)
{
    // The fixed time holds for the whole process, so the last line of the test has to release it
    // or later tests would run on this date.
    Clock::Fix(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    AccountCode code = AccountCodes::NewCode(dm());
    code.gaejungName = u"매출"_s;
    AccountCodes::Save(dm(), code);
    CashLine line = CashBook::NewLine();
    line.gaejungCode = code.gaejungCode;
    line.gaejungName = code.gaejungName;
    line.inpay = Won(1000);
    CashBook::SaveCashLine(dm(), line);

    code.gaejungName = u"카드매출"_s;
    code.inorOut = AccountCode::Expense;
    // Save updates the row this time, since code.no is known from the first Save. The count of 0
    // after the single Delete confirms that no second row was made.
    AccountCodes::Save(dm(), code);
    EXPECT_EQ(AccountCodes::Load(dm(), code.no)->gaejungName, u"카드매출"_s);
    EXPECT_EQ(AccountCodes::Load(dm(), code.no)->inorOut, u"지출"_s);
    AccountCodes::Delete(dm(), code.no);
    EXPECT_EQ(Count(), 0);
    // The booked line holds its own copy of code and name, so neither the renaming nor the
    // deletion reaches it.
    EXPECT_EQ(CashBook::Load(dm(), line.no)->gaejungName, u"매출"_s);
    EXPECT_EQ(CashBook::Load(dm(), line.no)->gaejungCode, u"0001"_s);
    EXPECT_THROW(AccountCodes::Delete(dm(), code.no), AppError);
    // Saving a code whose row is gone throws instead of quietly adding it again.
    EXPECT_THROW(AccountCodes::Save(dm(), code), AppError);  // deleted meanwhile
    Clock::Fix(std::nullopt);
}

}  // namespace
