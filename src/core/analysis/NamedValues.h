#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <map>

namespace velmira {

// Statements are written with named values (":sDate", ":cash") and run with
// positional ones: Expand turns each name, wherever and however often it
// stands, into "?" and lists its value in text order. Unknown names throw.
class NamedValues {
public:
    NamedValues& Set(const QString& name, const QVariant& value);
    // The statement with "?" for each name, and the values in order.
    QString Expand(const QString& sql, QVariantList& values) const;

private:
    std::map<QString, QVariant> m_values;
};

}  // namespace velmira
