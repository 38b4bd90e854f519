#pragma once

#include "core/common/AppError.h"
#include "core/common/Points.h"
#include "core/common/Won.h"
#include "core/db/Schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

namespace velmira {

// What kind of member a field is bound to; checked against the field type.
enum class MemberKind { Text, Whole, Real, Flag, Money, Points };

// Checks one binding entry against the table's definition and returns the
// field. Throws AppError naming the table and field when the field does not
// exist, is bound twice, or does not fit the member's kind:
//   Text ↔ String, Memo;  Whole ↔ Integer, AutoInc;  Flag ↔ Boolean;
//   Real, Money, Points ↔ Float.
const FieldDef& CheckBoundField(const TableDef& table, const char* field, MemberKind kind,
                                const std::vector<const FieldDef*>& boundSoFar);

// Binds the members of a row struct to the fields of one table, once per
// type. A row type declares
//     static const RowBinding<Customer>& Binding();
// returning a function-local static built from a {field name, member}
// table; the table is checked against the schema when it is first used, so
// a misspelt name or a member of the wrong type fails the first test that
// touches the type (tests/core/db also walks every row type). Reading and
// writing go through RowStore; Get/Set by field name serve forms that keep
// their controls by field name, and throw for a name that is not bound.
template <class Row>
class RowBinding {
public:
    using Member =
        std::variant<QString Row::*, int Row::*, qint64 Row::*, double Row::*, bool Row::*, Won Row::*, Points Row::*>;
    struct Column {
        const FieldDef* field;
        Member member;
    };

    RowBinding(const char* table, std::initializer_list<std::pair<const char*, Member>> columns)
        : m_table(&Schema::Require(QString::fromLatin1(table)))
    {
        std::vector<const FieldDef*> bound;
        for (const auto& [name, member] : columns) {
            const FieldDef& f = CheckBoundField(*m_table, name, KindOf(member), bound);
            bound.push_back(&f);
            m_columns.push_back({&f, member});
        }
    }

    const TableDef& Table() const { return *m_table; }
    const std::vector<Column>& Columns() const { return m_columns; }

    // The row identity (the AutoInc field), or nullptr when it is not bound.
    const Column* Key() const
    {
        for (const Column& c : m_columns)
            if (c.field->type == FieldType::AutoInc)
                return &c;
        return nullptr;
    }

    const Column* Find(const QString& field) const
    {
        for (const Column& c : m_columns)
            if (field.compare(c.field->Name(), Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
    const Column& Require(const QString& field) const
    {
        if (const Column* c = Find(field))
            return *c;
        using namespace Qt::StringLiterals;
        throw AppError(u"%1 행에 없는 항목입니다: %2"_s.arg(m_table->Name(), field));
    }
    const Column& Of(Member member) const
    {
        for (const Column& c : m_columns)
            if (c.member == member)
                return c;
        using namespace Qt::StringLiterals;
        throw AppError(u"%1 행에 연결되지 않은 항목입니다."_s.arg(m_table->Name()));
    }

    // The value as the column stores it (money as the Float column's number).
    static QVariant Get(const Row& row, const Column& column)
    {
        return std::visit(
            [&row](auto member) -> QVariant {
                using T = std::decay_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<T, Won> || std::is_same_v<T, Points>)
                    return (row.*member).ToStored();
                else
                    return QVariant::fromValue(row.*member);
            },
            column.member);
    }
    QVariant Get(const Row& row, const QString& field) const { return Get(row, Require(field)); }

    // Sets a member from a stored value; NULL gives the member's empty value.
    static void Set(Row& row, const Column& column, const QVariant& stored)
    {
        std::visit(
            [&row, &stored](auto member) {
                using T = std::decay_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<T, Won> || std::is_same_v<T, Points>)
                    row.*member = T::FromStored(stored);
                else if constexpr (std::is_same_v<T, QString>)
                    row.*member = stored.toString();
                else
                    row.*member = stored.value<T>();
            },
            column.member);
    }
    void Set(Row& row, const QString& field, const QVariant& stored) const { Set(row, Require(field), stored); }

    // Every bound field from a record, found by column name (letter case
    // ignored: columns added by an upgrade may be spelt in another case).
    // Throws when a bound column is missing from the record.
    void Read(Row& row, const QSqlRecord& record) const
    {
        const std::vector<int> positions = Positions(record);
        for (size_t i = 0; i < m_columns.size(); ++i)
            Set(row, m_columns[i], record.value(positions[i]));
    }

    // Where each bound column sits in a query's records, in binding order:
    // found once per query, so reading many rows costs no name look-ups.
    std::vector<int> Positions(const QSqlRecord& record) const
    {
        using namespace Qt::StringLiterals;
        std::vector<int> positions;
        positions.reserve(m_columns.size());
        for (const Column& c : m_columns) {
            const int index = record.indexOf(c.field->Name());
            if (index < 0)
                throw AppError(
                    u"%1 테이블을 읽을 수 없습니다: %2 항목이 없습니다."_s.arg(m_table->Name(), c.field->Name()));
            positions.push_back(index);
        }
        return positions;
    }

    // The current row of a query whose column positions are known.
    void Read(Row& row, const QSqlQuery& query, const std::vector<int>& positions) const
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            Set(row, m_columns[i], query.value(positions[i]));
    }

private:
    static MemberKind KindOf(const Member& member)
    {
        return std::visit(
            [](auto m) {
                using T = std::decay_t<decltype(std::declval<Row&>().*m)>;
                if constexpr (std::is_same_v<T, QString>)
                    return MemberKind::Text;
                else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint64>)
                    return MemberKind::Whole;
                else if constexpr (std::is_same_v<T, double>)
                    return MemberKind::Real;
                else if constexpr (std::is_same_v<T, bool>)
                    return MemberKind::Flag;
                else if constexpr (std::is_same_v<T, Won>)
                    return MemberKind::Money;
                else
                    return MemberKind::Points;
            },
            member);
    }

    const TableDef* m_table;
    std::vector<Column> m_columns;
};

}  // namespace velmira
