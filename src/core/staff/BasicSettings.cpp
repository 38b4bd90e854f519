/*
 * Reads, checks and stores the four working times of the Basic table. Reading is lenient: a text
 * that cannot be parsed becomes a null time. Saving is strict: Check must accept all four texts
 * before anything is written. ParseClockText is the one judge of what a time is, for stored rows,
 * for this dialog and for the typed moments in Attendance.
 */
#include "core/staff/BasicSettings.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QRegularExpression>

#include <array>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"Basic"_s;
// The position in this list is shared: kLabels, AsArray, the indexes in Load and
// BasicProblem::field use the same order, so a change here must be made in all of them.
const QStringList kFields = {u"FulltimeIn"_s, u"FulltimeOut"_s, u"HalfTimeIn"_s, u"HalfTimeOut"_s};
const std::array<QString, 4> kLabels = {u"평일 출근시간"_s, u"평일 퇴근시간"_s, u"토요일 출근시간"_s,
                                        u"토요일 퇴근시간"_s};

std::array<QString, 4> AsArray(const BasicTexts& t)
{
    return {t.fullTimeIn, t.fullTimeOut, t.halfTimeIn, t.halfTimeOut};
}

// The stored texts, or four empty ones when the table has no row.
std::array<QString, 4> StoredTexts(Dm& dm)
{
    const TableDef& table = Schema::Require(kTable);
    QSqlQuery q = dm.Run(SqlBuilder::Select(table, kFields, {}, SqlDialect::LimitOne()));
    std::array<QString, 4> texts;
    // Without a row the texts stay empty, and Load turns them into null times.
    if (q.next())
        for (int i = 0; i < 4; ++i)
            texts[size_t(i)] = q.value(i).toString();
    q.finish();
    return texts;
}

}  // namespace

std::optional<QTime> BasicSettings::ParseClockText(const QString& text)
{
    // The mask lets the first digit stay blank (" 9:00"); a settings row
    // written elsewhere may carry seconds.
    static const QRegularExpression clock(u"^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"_s);
    const QRegularExpressionMatch m = clock.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int seconds = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), seconds);
    // The pattern checks only the shape, so "25:00" and "12:60" get this far; QTime rejects them
    // by range.
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString BasicSettings::ClockText(const QTime& time)
{
    return time.isValid() ? time.toString(u"hh:mm"_s) : QString();
}

BasicTimes BasicSettings::Load(Dm& dm)
{
    const std::array<QString, 4> texts = StoredTexts(dm);
    // Each time is parsed on its own, so one unreadable text leaves the other three usable.
    auto time = [&texts](int i) { return ParseClockText(texts[size_t(i)]).value_or(QTime()); };
    return {time(0), time(1), time(2), time(3)};
}

BasicTexts BasicSettings::LoadTexts(Dm& dm)
{
    // Going through Load tidies what the dialog shows: a stored "9:00:30" appears as "09:00", and
    // an unreadable text as an empty field.
    const BasicTimes t = Load(dm);
    return {ClockText(t.fullTimeIn), ClockText(t.fullTimeOut), ClockText(t.halfTimeIn), ClockText(t.halfTimeOut)};
}

std::optional<BasicProblem> BasicSettings::Check(const BasicTexts& texts)
{
    const std::array<QString, 4> all = AsArray(texts);
    // Stops at the first refused text, so the operator gets one message and i tells which field it
    // concerns.
    for (int i = 0; i < 4; ++i) {
        const QString& text = all[size_t(i)];
        const QString& label = kLabels[size_t(i)];
        // An empty mask reads as its colon alone.
        if (QString(text).remove(u':').trimmed().isEmpty())
            return BasicProblem{i, u"%1을 입력하세요."_s.arg(label)};
        if (!ParseClockText(text))
            return BasicProblem{i, u"%1이 올바른 시간이 아닙니다: \"%2\"\r(00:00부터 23:59까지, 예: 09:00)"_s.arg(
                                       label, text.trimmed())};
    }
    return std::nullopt;
}

void BasicSettings::Save(Dm& dm, const BasicTexts& texts)
{
    // Checked before the transaction opens, so a refusal leaves the table untouched.
    if (const std::optional<BasicProblem> problem = Check(texts))
        throw AppError(problem->message);
    QVariantList values;
    // The dereference relies on Check having parsed these same texts. Parsing and formatting again
    // stores one form: " 9:00" is written as "09:00".
    for (const QString& text : AsArray(texts))
        values << ClockText(*ParseClockText(text));

    const TableDef& table = Schema::Require(kTable);
    Dm::Transaction t(dm);
    // The count decides between changing the row and adding the first one, so it is taken inside
    // the transaction.
    const qint64 rows = dm.Scalar(SqlBuilder::SelectValue(table, u"count(*)"_s)).toLongLong();
    if (rows > 0)  // the table holds one row; an update without a condition keeps it that way
        dm.Run(SqlBuilder::Update(table, kFields, {}), values);
    else
        dm.Run(SqlBuilder::Insert(table, kFields), values);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

}  // namespace velmira
