#pragma once

#include "core/inventory/Company.h"

#include <QDialog>
#include <QHash>

class QLineEdit;

namespace velmira {

class Dm;
class WonEdit;

// "거래처 등록": one supplier, with its balance (an opening balance or a
// correction). "적용" writes it; "취소" writes nothing.
class TFrmCompanyInput : public QDialog {
    Q_OBJECT

public:
    // entry.no == 0 adds a new supplier.
    TFrmCompanyInput(Dm& dm, const Company& entry, QWidget* parent = nullptr);

    const Company& Entry() const { return m_entry; }
    // The text fields by field name: "Code", "Sangho", "SaNo", "Name", "Tel",
    // "Fax", "Damdang", "HandPhone".
    QLineEdit* Field(const QString& name) const { return m_fields.value(name); }
    WonEdit* JanPayEdit() const { return m_janPay; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    Company m_entry;
    QHash<QString, QLineEdit*> m_fields;
    WonEdit* m_janPay;
};

}  // namespace velmira
