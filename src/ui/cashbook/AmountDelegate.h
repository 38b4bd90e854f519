#pragma once

#include <QStyledItemDelegate>

namespace velmira {

// Shows a grid's whole-won column with thousands separators (",0;-,0");
// an empty amount stays empty.
class AmountDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
};

}  // namespace velmira
