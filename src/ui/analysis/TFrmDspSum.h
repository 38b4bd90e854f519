#pragma once

#include <QDialog>

class QLineEdit;

namespace velmira {

// "필드명[caption]": the sum and the average of one column, read-only,
// shown as "###,##0". Centred on the screen; Enter or Esc closes it.
class TFrmDspSum : public QDialog {
    Q_OBJECT

public:
    TFrmDspSum(const QString& columnCaption, double sum, double average, QWidget* parent = nullptr);

    QString SumText() const;
    QString AverageText() const;

private:
    QLineEdit* m_sum;
    QLineEdit* m_average;
};

}  // namespace velmira
