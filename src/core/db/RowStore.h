#pragma once

#include "core/db/Dm.h"
#include "core/db/RowBinding.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"

#include <QSqlQuery>

#include <optional>
#include <vector>

namespace velmira {

// Reads and writes one row type through its binding (Row::Binding()):
// statements are built from the table definition, values are bound and
// read back by column name. Texts longer than their field are cut to the
// field's size on the way in. Nothing here opens a transaction or sends a
// change notice; the operation that calls it does both.
template <class Row>
class RowStore {
public:
    using Binding = RowBinding<Row>;
    using Member = typename Binding::Member;

    // The row whose identity (the bound AutoInc field) is key.
    static std::optional<Row> Load(Dm& dm, qint64 key)
    {
        const Binding& b = Row::Binding();
        return ReadOne(dm.Run(SqlBuilder::Select(b.Table(), Fields(b), KeyEquals(b)), {key}));
    }

    // The first row in order of identity: the one row of a settings table.
    static std::optional<Row> First(Dm& dm)
    {
        const Binding& b = Row::Binding();
        const QString key = KeyColumn(b);
        return ReadOne(dm.Run(SqlBuilder::Select(b.Table(), Fields(b), {},
                                                 QStringLiteral("ORDER BY ") + key + u' ' + SqlDialect::LimitOne())));
    }

    // Appends the row (its identity is given by the database) and returns
    // the new identity.
    static qint64 Insert(Dm& dm, const Row& row)
    {
        QSqlQuery q = dm.Run(InsertSql(), InsertValues(row));
        return q.lastInsertId().toLongLong();
    }

    // The insert statement and its values, for a statement prepared once
    // and run for many rows (SqlWrite).
    static QString InsertSql() { return SqlBuilder::Insert(Row::Binding().Table(), Names(InsertColumns())); }
    static QVariantList InsertValues(const Row& row) { return Values(row, InsertColumns()); }

    // Writes every bound field but the identity into the row key.
    static void Update(Dm& dm, qint64 key, const Row& row)
    {
        const Binding& b = Row::Binding();
        std::vector<const typename Binding::Column*> columns;
        for (const auto& c : b.Columns())
            if (c.field->type != FieldType::AutoInc)
                columns.push_back(&c);
        Write(dm, key, row, columns);
    }

    // Writes only the chosen members: Update(dm, no, c, {&Customer::miPay}).
    static void Update(Dm& dm, qint64 key, const Row& row, std::initializer_list<Member> members)
    {
        const Binding& b = Row::Binding();
        std::vector<const typename Binding::Column*> columns;
        for (const Member& m : members)
            columns.push_back(&b.Of(m));
        Write(dm, key, row, columns);
    }

    // Writes every bound field but the identity and the skipped members.
    static void UpdateAllBut(Dm& dm, qint64 key, const Row& row, std::initializer_list<Member> skipped)
    {
        const Binding& b = Row::Binding();
        std::vector<const typename Binding::Column*> columns;
        for (const auto& c : b.Columns()) {
            bool skip = c.field->type == FieldType::AutoInc;
            for (const Member& m : skipped)
                skip = skip || &b.Of(m) == &c;
            if (!skip)
                columns.push_back(&c);
        }
        Write(dm, key, row, columns);
    }

    // The current row of a query that selected the bound fields.
    static Row Read(const QSqlQuery& query)
    {
        Row row;
        Row::Binding().Read(row, query.record());
        return row;
    }

    // Every remaining row of a query that selected the bound fields; the
    // query is finished afterwards.
    static std::vector<Row> ReadAll(QSqlQuery& query)
    {
        const Binding& b = Row::Binding();
        std::vector<Row> rows;
        std::vector<int> positions;
        while (query.next()) {
            if (rows.empty())
                positions = b.Positions(query.record());
            Row row;
            b.Read(row, query, positions);
            rows.push_back(std::move(row));
        }
        query.finish();
        return rows;
    }

    // The bound field names in binding order, for a select of this row type.
    static QStringList Fields(const Binding& b)
    {
        QStringList names;
        for (const auto& c : b.Columns())
            names << c.field->Name();
        return names;
    }

private:
    static QString KeyColumn(const Binding& b)
    {
        using namespace Qt::StringLiterals;
        if (!b.Key())
            throw AppError(u"%1 행에 번호 항목이 연결되지 않았습니다."_s.arg(b.Table().Name()));
        return SqlDialect::Quote(b.Key()->field->Name());
    }
    static QString KeyEquals(const Binding& b) { return KeyColumn(b) + QStringLiteral(" = ?"); }

    static std::optional<Row> ReadOne(QSqlQuery q)
    {
        if (!q.next())
            return std::nullopt;
        Row row = Read(q);
        q.finish();
        return row;
    }

    static std::vector<const typename Binding::Column*> InsertColumns()
    {
        std::vector<const typename Binding::Column*> columns;
        for (const auto& c : Row::Binding().Columns())
            if (c.field->type != FieldType::AutoInc)
                columns.push_back(&c);
        return columns;
    }

    static QStringList Names(const std::vector<const typename Binding::Column*>& columns)
    {
        QStringList names;
        for (const auto* c : columns)
            names << c->field->Name();
        return names;
    }

    static QVariantList Values(const Row& row, const std::vector<const typename Binding::Column*>& columns)
    {
        QVariantList values;
        for (const auto* c : columns) {
            QVariant v = Binding::Get(row, *c);
            if (c->field->type == FieldType::String || c->field->type == FieldType::Memo) {
                // Blank text is stored blank, not NULL, so it compares equal to "".
                QString text = v.toString();
                if (c->field->type == FieldType::String)
                    text = text.left(c->field->size);
                v = text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
            }
            values << v;
        }
        return values;
    }

    static void Write(Dm& dm, qint64 key, const Row& row, const std::vector<const typename Binding::Column*>& columns)
    {
        if (columns.empty())
            return;
        const Binding& b = Row::Binding();
        QVariantList values = Values(row, columns);
        values << key;
        dm.Run(SqlBuilder::Update(b.Table(), Names(columns), KeyEquals(b)), values);
    }
};

}  // namespace velmira
