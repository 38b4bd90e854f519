#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/TextCodec.h"
#include "core/messaging/EmoticonStore.h"
#include "core/messaging/RecipientList.h"
#include "core/messaging/XroshotBatchBuilder.h"
#include "core/messaging/XroshotListReader.h"
#include "core/messaging/XroshotSendCheck.h"
#include "core/messaging/XroshotText.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// ---- list reading

TEST(XroshotListReaderTest, NumbersKeepTheirDigitsAndOnlyPlausibleOnesSurvive)
{
    struct Case {
        QString tel1, handPhone, telephone, mobile;
    };
    const Case cases[] = {
        {u"02-123-4567"_s, u""_s, u"021234567"_s, u""_s},      // 9 digits from "0": kept
        {u""_s, u"010-1234-5678"_s, u""_s, u"01012345678"_s},  // 11 digits from "01": kept
        {u""_s, u"1234567890"_s, u""_s, u""_s},                // does not start with 01
        {u"02-12-4567"_s, u"010-123-456"_s, u""_s, u""_s},     // 8 and 9 digits: too short
        {u"123456789"_s, u"0212345678"_s, u""_s, u""_s},       // no leading 0 / not 01
        {u"(031) 555 1234"_s, u"011 234 5678"_s, u"0315551234"_s, u"0112345678"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tel1 + u" / "_s + c.handPhone);
        EXPECT_EQ(XroshotListReader::Telephone(c.tel1), c.telephone);
        EXPECT_EQ(XroshotListReader::Mobile(c.handPhone), c.mobile);
    }
}

TEST(XroshotListReaderTest, NamesLoseSeparatorsAndEmptyBecomesNoName)
{
    EXPECT_EQ(XroshotListReader::CleanName(u" 홍 길:동; "_s), u"홍길동"_s);
    EXPECT_EQ(XroshotListReader::CleanName(u" :; "_s), u"성명없음"_s);
    EXPECT_EQ(XroshotListReader::CleanName(u""_s), u"성명없음"_s);
}

TEST(XroshotListReaderTest, ReadsTheListForwardNumberingOnlyPeopleWithANumber)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    Dm& dm = *db.dm;
    const auto add = [&](const QString& gono, const QString& name, const QString& tel, const QString& hp) {
        dm.Run(u"INSERT INTO Gomast (Gono, Name, Tel1, HandPhone) VALUES (?, ?, ?, ?)"_s, {gono, name, tel, hp});
    };
    add(u"1"_s, u"김 가:나"_s, u"02-123-4567"_s, u""_s);
    add(u"2"_s, u"이없음"_s, u"123"_s, u"1234567890"_s);  // no usable number: left out
    add(u"3"_s, u""_s, u""_s, u"010-1234-5678"_s);
    const RecipientList list(dm, u"SELECT %1 FROM Gomast ORDER BY Gono"_s.arg(RecipientList::Columns().join(u", "_s)),
                             {});
    qint64 lastRead = 0, lastCount = 0;
    const QList<XroshotRow> rows = XroshotListReader::Read(list, [&](qint64 read, qint64 count) {
        lastRead = read;
        lastCount = count;
    });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].seq, 1);
    EXPECT_EQ(rows[0].name, u"김가나"_s);
    EXPECT_EQ(rows[0].telephone, u"021234567"_s);
    EXPECT_TRUE(rows[0].mobile.isEmpty());
    EXPECT_TRUE(rows[0].checked);
    EXPECT_EQ(rows[1].seq, 2);
    EXPECT_EQ(rows[1].name, u"성명없음"_s);
    EXPECT_EQ(rows[1].mobile, u"01012345678"_s);
    EXPECT_EQ(lastRead, 3);
    EXPECT_EQ(lastCount, 3);
}

// ---- batches

QList<XroshotRow> People(int n, const QString& name = u"김"_s)
{
    QList<XroshotRow> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append({i + 1, true, name, u"010%1"_s.arg(i, 8, 10, QChar(u'0')), u""_s});
    return rows;
}

QList<int> Counts(const XroshotBatches& b)
{
    QList<int> counts;
    for (const SendList& s : b.batches)
        counts << s.count;
    return counts;
}

TEST(XroshotBatchBuilderTest, SplitsByPeopleBytesAndBatchCount)
{
    const XroshotBatches shortNames = XroshotBatchBuilder::Build(People(250), XroshotKind::Text);
    ASSERT_TRUE(shortNames.Ok());
    EXPECT_EQ(Counts(shortNames), (QList<int>{100, 100, 50}));
    EXPECT_EQ(shortNames.total, 250);
    EXPECT_TRUE(shortNames.batches[0].text.startsWith(u"김:01000000000;김:01000000001;"_s));

    // 20 syllables + ":" + 11 digits + ";" = 53 bytes but 33 characters:
    // the service counts bytes, so 62 fit in 3,300 and not 100.
    const QString longName = QString(20, QChar(0xAC00));
    const XroshotBatches longNames = XroshotBatchBuilder::Build(People(200, longName), XroshotKind::Text);
    ASSERT_TRUE(longNames.Ok());
    EXPECT_EQ(Counts(longNames), (QList<int>{62, 62, 62, 14}));
    for (const SendList& s : longNames.batches)
        EXPECT_LE(Cp949ByteLength(s.text), XroshotBatches::MaxBatchBytes);

    const XroshotBatches full = XroshotBatchBuilder::Build(People(10000), XroshotKind::Text);
    ASSERT_TRUE(full.Ok());
    EXPECT_EQ(full.batches.size(), 100);
    EXPECT_EQ(full.batches.last().count, 100);

    const XroshotBatches over = XroshotBatchBuilder::Build(People(10001), XroshotKind::Text);
    EXPECT_FALSE(over.Ok());
    EXPECT_EQ(over.error, u"동시 전송할 인원수가 허용범위를 초과하였습니다.\r\r분할하여 발송하시기 바랍니다."_s);
    EXPECT_TRUE(over.batches.isEmpty());
}

TEST(XroshotBatchBuilderTest, NumberByKindAndVoicePreference)
{
    const XroshotRow both{1, true, u"가"_s, u"01011112222"_s, u"0212345678"_s};
    const XroshotRow telOnly{2, true, u"나"_s, u""_s, u"0311234567"_s};
    const XroshotRow mobileOnly{3, true, u"다"_s, u"01033334444"_s, u""_s};
    struct Case {
        XroshotKind kind;
        VoiceNumber preference;
        QString expected;
    };
    const Case cases[] = {
        {XroshotKind::Text, VoiceNumber::Telephone, u"가:01011112222;다:01033334444;"_s},
        {XroshotKind::Voice, VoiceNumber::Telephone, u"가:0212345678;나:0311234567;다:01033334444;"_s},
        {XroshotKind::Voice, VoiceNumber::Mobile, u"가:01011112222;나:0311234567;다:01033334444;"_s},
    };
    for (const Case& c : cases) {
        const XroshotBatches b = XroshotBatchBuilder::Build({both, telOnly, mobileOnly}, c.kind, c.preference);
        ASSERT_EQ(b.batches.size(), 1);
        EXPECT_EQ(b.batches[0].text, c.expected);
        EXPECT_EQ(b.total, b.batches[0].count);
    }
}

TEST(XroshotBatchBuilderTest, UncheckedOrNumberlessPeopleMeanNobodyToSend)
{
    XroshotRow unchecked{1, false, u"가"_s, u"01011112222"_s, u""_s};
    XroshotRow telOnly{2, true, u"나"_s, u""_s, u"0311234567"_s};
    const XroshotBatches b = XroshotBatchBuilder::Build({unchecked, telOnly}, XroshotKind::Text);
    EXPECT_FALSE(b.Ok());
    EXPECT_EQ(b.error, u"전송할 인원이 없습니다."_s);
    EXPECT_EQ(b.total, 0);
}

// ---- text lengths

TEST(XroshotTextTest, SmsCounterCutsAtTheLastWholeCharacter)
{
    const QString forty(40, QChar(0xD55C));  // 한 x 40 = 80 bytes
    XroshotText::SmsEdit ok = XroshotText::EditSms(forty);
    EXPECT_FALSE(ok.cut);
    EXPECT_EQ(ok.counter, u"80/80 Byte"_s);

    // 79 bytes + a syllable: cut back to 79, never half a character.
    const QString odd = u"a"_s + QString(39, QChar(0xD55C)) + QChar(0xD55C);
    XroshotText::SmsEdit cut = XroshotText::EditSms(odd);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.text, u"a"_s + QString(39, QChar(0xD55C)));
    EXPECT_EQ(cut.counter, u"79/80 Byte"_s);

    EXPECT_EQ(XroshotText::VoiceCounter(QString(600, QChar(0xD55C))), u"1,200/1,000 Byte"_s);
    EXPECT_EQ(XroshotText::AppendToSms(QString(39, QChar(0xD55C)), u"*^^*"_s), std::nullopt);
    EXPECT_EQ(XroshotText::AppendToSms(QString(38, QChar(0xD55C)), u"*^^*"_s), QString(38, QChar(0xD55C)) + u"*^^*"_s);
}

// ---- checks and send time

class XroshotSendCheckTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Fix(QDateTime(QDate(2026, 12, 15), QTime(10, 1, 0))); }
    void TearDown() override { Clock::Fix(std::nullopt); }
    static XroshotMessage Message(XroshotKind kind, const QString& text)
    {
        return {kind, u"제목"_s, u"0212345678"_s, text, std::nullopt, 0};
    }
};

TEST_F(XroshotSendCheckTest, SendTimeIsNowPlusLeadOrTheReservedMinute)
{
    XroshotMessage m = Message(XroshotKind::Text, u"안녕"_s);
    EXPECT_EQ(XroshotSendCheck::SendTime(m), u"20261215100519"_s);  // 10:01:00 + 259.2 s
    m.reserved = XroshotReservation{QDate(2026, 12, 24), 7, 30};
    EXPECT_EQ(XroshotSendCheck::SendTime(m), u"20261224073000"_s);
    EXPECT_EQ(XroshotSendCheck::DefaultReservedHour(), 11);  // 72 minutes ahead
}

TEST_F(XroshotSendCheckTest, ChecksInOrderWithEachPagesMessage)
{
    const QDate today(2026, 12, 15);
    const QString eighty(40, QChar(0xD55C));
    struct Case {
        const char* what;
        XroshotKind kind;
        QString subject, callBack, text;
        std::optional<XroshotReservation> reserved;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"reserved this minute", XroshotKind::Text, u"s"_s, u"1"_s, u"t"_s, XroshotReservation{today, 10, 1},
         std::nullopt},
        {"text one minute past, before the field checks", XroshotKind::Text, u""_s, u""_s, u""_s,
         XroshotReservation{today, 10, 0}, u"예약시간을 과거시간으로 지정하셨습니다.\r에약시간을 다시 지정하세요"_s},
        {"voice one minute past", XroshotKind::Voice, u"s"_s, u"1"_s, u"t"_s, XroshotReservation{today, 10, 0},
         u"예약시간이 과거 시간으로 지정 되었습니다.\r예약 시간을  다시 지정하세요"_s},
        {"text subject", XroshotKind::Text, u""_s, u""_s, u""_s, std::nullopt,
         u"문자제목이 입력되지 않았습니다.\r문자제목을 입력하세요"_s},
        {"voice subject", XroshotKind::Voice, u""_s, u""_s, u""_s, std::nullopt,
         u"메세지 제목이 입력되지 않았습니다.\r메세지 제목을 입력하세요"_s},
        {"text call-back", XroshotKind::Text, u"s"_s, u""_s, u""_s, std::nullopt,
         u"회신번호가 입력되지 않았습니다.\r회신번호를 내용를 입력하세요"_s},
        {"voice call-back", XroshotKind::Voice, u"s"_s, u""_s, u""_s, std::nullopt,
         u"회신번호가 입력되지 않았습니다.\r회신번호를 입력하세요"_s},
        {"empty text", XroshotKind::Voice, u"s"_s, u"1"_s, u""_s, std::nullopt,
         u"전송할 내용이 입력되지 않았습니다.\r전송할 내용를 입력하세요"_s},
        {"80 bytes taken", XroshotKind::Text, u"s"_s, u"1"_s, eighty, std::nullopt, std::nullopt},
        {"81 bytes refused", XroshotKind::Text, u"s"_s, u"1"_s, eighty + u"a"_s, std::nullopt,
         u"전송할 내용이 80바이트를 초과 하였습니다.\r전송할 내용의 입력 글자수를 줄이세요"_s},
        {"1,000 bytes of voice taken", XroshotKind::Voice, u"s"_s, u"1"_s, QString(500, QChar(0xD55C)), std::nullopt,
         std::nullopt},
        {"1,001 bytes of voice refused", XroshotKind::Voice, u"s"_s, u"1"_s, QString(500, QChar(0xD55C)) + u"a"_s,
         std::nullopt, u"전송할 내용이 1000바이트를 초과 하였습니다.\r전송할 내용의 입력 글자수를 줄이세요"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XroshotMessage m{c.kind, c.subject, c.callBack, c.text, c.reserved, 0};
        EXPECT_EQ(XroshotSendCheck::Check(m), c.expected);
    }
}

TEST_F(XroshotSendCheckTest, ACharacterTheServiceCannotCarryIsRefusedByName)
{
    const auto refused = XroshotSendCheck::Check(Message(XroshotKind::Text, u"축하 🎉"_s));
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(u"🎉"_s)) << refused->toStdString();
    EXPECT_EQ(XroshotSendCheck::Check(Message(XroshotKind::Text, u"♥ 축하 ☎"_s)), std::nullopt);
}

// ---- saved texts

TEST(EmoticonStoreTest, ListsByThemeSavesAndDeletes)
{
    TempHome home;
    OpenedDatabase db = home.Open();
    EmoticonStore store(*db.dm);
    const int a = store.Save(1, u"사랑해요 ♥"_s);
    store.Save(3, u"생일 축하"_s);
    const int c = store.Save(1, u"'; DROP TABLE Emoticon; --"_s);
    EXPECT_EQ(store.List(0).size(), 3);
    ASSERT_EQ(store.List(1).size(), 2);
    EXPECT_EQ(store.List(1)[0].num, a);
    EXPECT_EQ(store.List(1)[1].text, u"'; DROP TABLE Emoticon; --"_s);
    store.Remove(c);
    EXPECT_EQ(store.List(1).size(), 1);
    EXPECT_EQ(store.List(0).size(), 2);

    const auto refusal = [&](int theme, const QString& text) {
        try {
            store.Save(theme, text);
        } catch (const AppError& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(refusal(2, u""_s), u"저장할 내용이 없습니다."_s);
    EXPECT_EQ(refusal(0, u"x"_s), u"저장할 테마를 선택하세요."_s);
    EXPECT_EQ(store.List(0).size(), 2);
}

}  // namespace
