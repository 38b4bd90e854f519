/*
 * Writes analysis values as text by the kind of their column, and masks resident numbers in a
 * separate step that DisplayText does not call.
 */
#include "core/analysis/AnalysisColumn.h"

#include "core/common/NumberFormat.h"

#include <QRegularExpression>

namespace velmira {

using namespace Qt::StringLiterals;

QString AnalysisColumn::DisplayText(const QVariant& value) const
{
    if (value.isNull())
        return {};
    switch (kind) {
        case ColumnKind::Numeric: {
            // A value that does not convert is shown as it stands, not as 0.
            bool ok = false;
            const double d = value.toDouble(&ok);
            return ok ? FormatQueryNumber(d) : value.toString();
        }
        case ColumnKind::Boolean:
            return value.toBool() ? u"True"_s : u"False"_s;
        case ColumnKind::Text:
            break;
    }
    return value.toString();
}

QString MaskResidentNumber(const QString& number)
{
    const QString t = number.trimmed();
    if (t.isEmpty())
        return {};
    // "000000-1000000" and "0000001000000" both become "000000-1******"; with twelve digits
    // nothing matches and no digit is shown.
    static const QRegularExpression kWhole(u"^(\\d{6})-?(\\d)\\d{6}$"_s);
    const QRegularExpressionMatch m = kWhole.match(t);
    if (!m.hasMatch())
        return u"******-*******"_s;
    return m.captured(1) + u'-' + m.captured(2) + u"******"_s;
}

}  // namespace velmira
