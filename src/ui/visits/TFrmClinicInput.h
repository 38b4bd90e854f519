#pragma once

#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/TreatmentLine.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace velmira {

class Dm;

// "크리닉": the kind, staff and note of a treatment line taken from the
// catalogue. "적용" adds the line to gono's visit and closes; "취소", Esc
// or the title bar's close adds nothing. The price is the catalogue's and
// cannot be changed here.
class TFrmClinicInput : public QDialog {
    Q_OBJECT

public:
    TFrmClinicInput(Dm& dm, const QString& gono, const ClinicStyle& treatment, QWidget* parent = nullptr);

    // The line as added (no == 0 until "적용" succeeded).
    const TreatmentLine& Line() const { return m_line; }

    QComboBox* GjongCombo() const { return m_gjong; }
    QComboBox* DamdangCombo() const { return m_damdang; }
    QLineEdit* BigoEdit() const { return m_bigo; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    QString m_gono;
    ClinicStyle m_treatment;
    TreatmentLine m_line;
    QComboBox* m_gjong;
    QComboBox* m_damdang;
    QLineEdit* m_bigo;
};

}  // namespace velmira
