/*
 * Draws text that parses as a whole number as a won amount and leaves everything else, an empty
 * cell included, to the default display.
 */
#include "ui/cashbook/AmountDelegate.h"

#include "core/common/Won.h"

namespace velmira {

QString AmountDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    bool ok = false;
    const qint64 won = value.toString().toLongLong(&ok);
    if (!ok)
        return QStyledItemDelegate::displayText(value, locale);
    return Won(won).Text();
}

}  // namespace velmira
