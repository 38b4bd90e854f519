/*
 * Stores and loads attendance rows, driven by two tables that pair column names with members. The
 * field lists, the bound values and the reader all walk these tables, so statement and values stay
 * in the same order. The finders share ReadAll, which turns a result into objects. No transactions
 * or change notices are made here; in Attendance the caller provides both.
 */
#include "core/staff/InoutChk.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The row's fields in one place: the name each is stored under and the
// member it fills. The statements are built from these names through the
// schema, so a misspelt name fails the first read or write.
struct TextField {
    const char* field;
    QString InoutChk::*member;
};
// Optional, because a figure not yet worked out is stored as NULL and must stay distinct from 0
// hours.
struct NumberField {
    const char* field;
    std::optional<double> InoutChk::*member;
};

// The order here sets the order of columns and values alike, so a further text column needs just
// one entry. No and Code are integers and are handled separately.
const TextField kTexts[] = {
    {"Name", &InoutChk::name},           {"Gdate", &InoutChk::gdate},           {"Gweek", &InoutChk::gweek},
    {"GMonth", &InoutChk::gmonth},       {"GInTime", &InoutChk::gInTime},       {"GOutTime", &InoutChk::gOutTime},
    {"GInStatus", &InoutChk::gInStatus}, {"GOutStatus", &InoutChk::gOutStatus},
};
const NumberField kNumbers[] = {
    {"WorkTime", &InoutChk::workTime},
    {"Workhour", &InoutChk::workhour},
    {"Overhour", &InoutChk::overhour},
    {"OverTime", &InoutChk::overTime},
};

const TableDef& Table()
{
    return Schema::Require(u"InoutChk"_s);
}

// Every field but No, in the order Values() gives them.
QStringList WrittenFields()
{
    QStringList names{u"Code"_s};
    for (const TextField& f : kTexts)
        names << QString::fromLatin1(f.field);
    for (const NumberField& f : kNumbers)
        names << QString::fromLatin1(f.field);
    return names;
}

// For reading only: No is left out of what is written, so neither an insert nor an update sets it.
QStringList AllFields()
{
    return QStringList{u"No"_s} + WrittenFields();
}

// Gives the values in the order of WrittenFields: Code, then the texts, then the numbers. A change
// to one function must be matched in the other, or values land in the wrong columns.
QVariantList Values(const InoutChk& row)
{
    QVariantList values{row.code};
    for (const TextField& f : kTexts) {
        const FieldDef* def = Table().Field(QString::fromLatin1(f.field));
        const QString& text = row.*f.member;
        // A null text is bound as an empty one, not as NULL. Longer texts are cut to the column's
        // size in the schema: with a size of 10, the first 10 characters are kept.
        values << (text.isNull() ? u""_s : text.left(def->size));
    }
    for (const NumberField& f : kNumbers) {
        const std::optional<double>& v = row.*f.member;
        // A null that still carries the type double, so the column is bound as NULL.
        values << (v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()));
    }
    return values;
}

InoutChk Read(const QSqlQuery& q)
{
    const QSqlRecord record = q.record();
    // Finds a column by name, so the order of the select list does not matter here. A missing
    // column throws instead of passing as an empty value.
    auto value = [&record](const char* field) {
        const int index = record.indexOf(QString::fromLatin1(field));
        if (index < 0)
            throw AppError(u"InoutChk 테이블을 읽을 수 없습니다: %1 항목이 없습니다."_s.arg(QLatin1String(field)));
        return record.value(index);
    };
    InoutChk row;
    row.no = value("No").toLongLong();
    row.code = value("Code").toInt();
    for (const TextField& f : kTexts)
        row.*f.member = value(f.field).toString();
    for (const NumberField& f : kNumbers) {
        const QVariant v = value(f.field);
        row.*f.member = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
    return row;
}

std::vector<InoutChk> ReadAll(QSqlQuery q)
{
    std::vector<InoutChk> rows;
    while (q.next())
        rows.push_back(Read(q));
    q.finish();
    return rows;
}

}  // namespace

std::optional<InoutChk> InoutChk::Newest(Dm& dm, int code)
{
    // Newest means the highest row number, not the latest date, so a clock-in typed afterwards for
    // an earlier day counts as newest.
    QSqlQuery q = dm.Run(
        SqlBuilder::Select(Table(), AllFields(), SqlBuilder::Equals(Table(), u"Code"_s),
                           u"ORDER BY %1 DESC %2"_s.arg(SqlBuilder::Column(Table(), u"No"_s), SqlDialect::LimitOne())),
        {code});
    std::vector<InoutChk> rows = ReadAll(std::move(q));
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<InoutChk> InoutChk::Load(Dm& dm, qint64 no)
{
    std::vector<InoutChk> rows =
        ReadAll(dm.Run(SqlBuilder::Select(Table(), AllFields(), SqlBuilder::Equals(Table(), u"No"_s)), {no}));
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<InoutChk> InoutChk::OfMember(Dm& dm, int code)
{
    return ReadAll(dm.Run(SqlBuilder::Select(Table(), AllFields(), SqlBuilder::Equals(Table(), u"Code"_s),
                                             u"ORDER BY "_s + SqlBuilder::Column(Table(), u"No"_s)),
                          {code}));
}

qint64 InoutChk::Insert(Dm& dm, const InoutChk& row)
{
    // The database assigns No, and the result is the number the driver reports; 0 when it reports
    // none.
    return dm.Run(SqlBuilder::Insert(Table(), WrittenFields()), Values(row)).lastInsertId().toLongLong();
}

void InoutChk::Update(Dm& dm, const InoutChk& row)
{
    // Writes every field but No, so the row passed in must be a fully loaded one, as in CloseRow;
    // members left at their defaults would overwrite stored values.
    QVariantList values = Values(row);
    // Bound last, because the condition on No follows the assigned columns in the statement.
    values << row.no;
    dm.Run(SqlBuilder::Update(Table(), WrittenFields(), SqlBuilder::Equals(Table(), u"No"_s)), values);
}

}  // namespace velmira
