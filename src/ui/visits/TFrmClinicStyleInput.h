#pragma once

#include "core/visits/ClinicStyleCatalog.h"

#include <QDialog>

class QLineEdit;

namespace velmira {

class Dm;
class NumberEdit;

// "클리닉  종류 등록": one treatment of the catalogue. "적용" checks the
// numbers, adds or updates the treatment and closes; "취소" writes nothing.
class TFrmClinicStyleInput : public QDialog {
    Q_OBJECT

public:
    // entry.no == 0 adds a new treatment.
    TFrmClinicStyleInput(Dm& dm, const ClinicStyle& entry, QWidget* parent = nullptr);

    // The treatment as posted (its No and code filled in).
    const ClinicStyle& Entry() const { return m_entry; }

    QLineEdit* CodeEdit() const { return m_code; }
    QLineEdit* NameEdit() const { return m_name; }
    NumberEdit* PayEdit() const { return m_pay; }
    NumberEdit* SuEdit() const { return m_su; }
    NumberEdit* SetPayEdit() const { return m_setPay; }
    NumberEdit* DamdangEdit() const { return m_damdang; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    ClinicStyle m_entry;
    QLineEdit* m_code;
    QLineEdit* m_name;
    NumberEdit* m_pay;
    NumberEdit* m_su;
    NumberEdit* m_setPay;
    NumberEdit* m_damdang;
};

}  // namespace velmira
