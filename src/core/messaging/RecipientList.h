#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace velmira {

class Dm;

// One customer of a recipient list.
struct Recipient {
    QString gono, name, post1, juso11, juso12, post2, juso21, juso22, tel1, handPhone, email, dmto;
};

// The customers a message, an e-mail or a label sheet goes to: a bound
// statement whose columns are Columns(), counted by the database and walked
// forward from the first row; the rows are never all kept.
class RecipientList {
public:
    // sql must return Columns() in order; values are bound in "?" order.
    RecipientList(Dm& dm, QString sql, QVariantList values);

    // Gono, Name, Post1, Juso11, Juso12, Post2, Juso21, Juso22, Tel1,
    // HandPhone, Email, Dmto.
    static const QStringList& Columns();

    // The number of rows, counted without the statement's own order.
    qint64 Count() const;
    bool IsEmpty() const { return Count() == 0; }
    // Every recipient from the first; stops when visit returns false.
    // Returns false when stopped.
    bool Walk(const std::function<bool(const Recipient&)>& visit) const;

    // What Count() runs for sql: sql without a trailing ORDER BY at its top
    // level (sorting every row only to count them costs more than reading
    // them), wrapped in count(*). The order stays when it binds a value or is
    // followed by LIMIT or OFFSET, where it decides which rows there are.
    static QString CountStatement(const QString& sql);

private:
    Dm& m_dm;
    QString m_sql;
    QVariantList m_values;
};

}  // namespace velmira
