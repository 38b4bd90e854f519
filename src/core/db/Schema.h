#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmira {

enum class FieldType { String, AutoInc, Float, Integer, Boolean, Blob, Memo };

struct FieldDef {
    const char* name;
    FieldType type;
    int size = 0;                   // characters, for String
    const char* caption = nullptr;  // grid caption (UTF-8); none means hidden in grids
    const char* displayFormat = nullptr;

    QString Name() const { return QString::fromLatin1(name); }
    QString Caption() const { return caption ? QString::fromUtf8(caption) : QString(); }
    QString DisplayFormat() const { return displayFormat ? QString::fromLatin1(displayFormat) : QString(); }
    bool Visible() const { return caption != nullptr; }
    bool IsNumeric() const
    {
        return type == FieldType::Float || type == FieldType::Integer || type == FieldType::AutoInc;
    }
};

struct IndexPart {
    const char* field;
    bool descending = false;
};

struct IndexDef {
    const char* name;
    std::vector<IndexPart> parts;
    QString Name() const { return QString::fromLatin1(name); }
};

struct TableDef {
    const char* name;
    const char* fileName;
    std::vector<FieldDef> fields;
    const char* primaryKey = nullptr;  // none for the one-row tables and Basic
    std::vector<IndexDef> indexes;

    QString Name() const { return QString::fromLatin1(name); }
    const FieldDef* Field(const QString& fieldName) const;  // ignoring letter case
    QStringList FieldNames() const;
    // The name an index has in the database file (index names are global there).
    QString PhysicalIndexName(const IndexDef& index) const;
};

// Every table of the program, in creation order.
class Schema {
public:
    static const std::vector<TableDef>& Tables();
    static const TableDef* Table(const QString& name);    // ignoring letter case; nullptr when unknown
    static const TableDef& Require(const QString& name);  // throws AppError when unknown

    // SQL of one table and of its indexes.
    static QString CreateTableSql(const TableDef& table);
    static QString CreateIndexSql(const TableDef& table, const IndexDef& index);
    static QString SqlType(const FieldDef& field);

    // Quotes an identifier known to the schema.
    static QString Quote(const QString& identifier);
};

}  // namespace velmira
