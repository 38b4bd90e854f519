#include "core/db/SchemaUpgrade.h"

#include "core/common/AppError.h"
#include "core/common/IniFile.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlRun.h"

#include <QDir>

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

struct TableAdds {
    QString table;
    bool skip;
    QStringList columns;
};

QStringList Statements(const std::vector<TableAdds>& adds)
{
    QStringList out;
    for (const TableAdds& a : adds) {
        if (a.skip || a.columns.isEmpty())
            continue;
        // One column per statement, typed as the schema defines it; the name
        // is spelt as the older releases spelt it.
        const TableDef& table = Schema::Require(a.table);
        for (const QString& column : a.columns)
            out << SqlDialect::AddColumn(a.table, column, SqlDialect::ColumnType(*table.Field(column)));
    }
    return out;
}

// Columns that no version number announces: each is added when the table
// lacks it.
struct LateColumn {
    const char* table;
    const char* column;
};
constexpr LateColumn kLateColumns[] = {
    {"ClinicTemp", "Gono"},
    {"ClinicTemp", "RegistryNo"},
    {"SalesTemp", "Gono"},
};

}  // namespace

QStringList SchemaUpgrade::AddMissingColumns(QSqlDatabase& db)
{
    QStringList ran;
    for (const LateColumn& late : kLateColumns) {
        const TableDef& table = Schema::Require(QString::fromLatin1(late.table));
        const QString column = QString::fromLatin1(late.column);
        bool present = false;
        QSqlQuery q = SqlRun(db, SqlDialect::TableColumns(), {table.Name()});
        while (q.next())
            present = present || q.value(0).toString().compare(column, Qt::CaseInsensitive) == 0;
        q.finish();
        if (present)
            continue;
        const QString sql = SqlDialect::AddColumn(table.Name(), column, SqlDialect::ColumnType(*table.Field(column)));
        SqlRun(db, sql);  // unlike the versioned additions, a failure here stops the start
        ran << sql;
    }
    return ran;
}

QStringList SchemaUpgrade::StatementsFor(int version, const CreatedNow& c)
{
    const QStringList salesCols{u"Gjong"_s, u"Damdang"_s, u"DamdangPay"_s};
    const QStringList salesTempCols{u"Gjong"_s};
    const QString imgpath = u"imgpath"_s;
    switch (version) {
        case 1:
            return Statements({{u"Setup"_s, c.setup, {u"BackupPath"_s, u"Title"_s}},
                               {u"Gomast"_s, c.gomast, {u"IssueCnt"_s, imgpath}},
                               {u"Sales"_s, c.sales, salesCols},
                               {u"SalesTemp"_s, c.salesTemp, salesTempCols}});
        case 2:
            return Statements({{u"Setup"_s, c.setup, {u"Title"_s}},
                               {u"Gomast"_s, c.gomast, {u"IssueCnt"_s, imgpath}},
                               {u"Sales"_s, c.sales, salesCols},
                               {u"SalesTemp"_s, c.salesTemp, salesTempCols}});
        case 3:
            return Statements({{u"Sales"_s, c.sales, salesCols},
                               {u"SalesTemp"_s, c.salesTemp, salesTempCols},
                               {u"Gomast"_s, c.gomast, {imgpath}}});
        case 4:
            return Statements({{u"Gomast"_s, c.gomast, {imgpath}}});
        default:
            return {};
    }
}

QStringList SchemaUpgrade::Upgrade(QSqlDatabase& db, const QString& iniPath, const CreatedNow& created)
{
    IniFile ini(iniPath);
    const int version = ini.IntValue(u"VerInfo"_s, u"Ver"_s, 4);
    const QStringList statements = StatementsFor(version, created);
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        q.exec(sql);  // a column that already exists is the expected failure
    }
    // Lines of the file that cannot be read do not stop the write: only the
    // "Ver" line changes and everything else is kept as it stands.
    if (!ini.SetValue(u"VerInfo"_s, u"Ver"_s, CurrentVersion))
        throw AppError(u"설정 파일을 쓸 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(iniPath)));
    return statements;
}

}  // namespace velmira
