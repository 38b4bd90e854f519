#pragma once

#include "core/visits/TreatmentLine.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace velmira {

class Dm;

// "크리닉": staff and note of a package use. The line and its use are taken
// before the dialog opens; "적용" writes staff and note into it. Any other
// close leaves the line to the caller, which removes it and gives the use back.
class TFrmClinicInput2 : public QDialog {
    Q_OBJECT

public:
    TFrmClinicInput2(Dm& dm, const TreatmentLine& line, QWidget* parent = nullptr);

    QComboBox* DamdangCombo() const { return m_damdang; }
    QLineEdit* BigoEdit() const { return m_bigo; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    TreatmentLine m_line;
    QComboBox* m_damdang;
    QLineEdit* m_bigo;
};

}  // namespace velmira
