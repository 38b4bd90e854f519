/*
 * Completes a package line that already exists in the working tables: it starts from the line's
 * own staff and note and writes both back under the line's number. Cancelling changes nothing
 * here; the caller then removes the line.
 */
#include "ui/visits/TFrmClinicInput2.h"

#include "core/common/AppError.h"
#include "core/visits/VisitLines.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/ComboArrows.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"
#include "ui/visits/StaffChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

// The line is copied into m_line, and its staff name is passed to NewStaffChoice so that it comes
// up selected even if the register lacks it.
TFrmClinicInput2::TFrmClinicInput2(Dm& dm, const TreatmentLine& line, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_line(line),
      m_damdang(NewStaffChoice(dm, line.damdang, this)),
      m_bigo(new QLineEdit(line.bigo, this))
{
    setObjectName(u"FrmClinicInput2"_s);
    setWindowTitle(u"크리닉"_s);
    m_bigo->setMaxLength(120);

    auto* fields = new QFormLayout;
    fields->addRow(u"크리닉명"_s, new QLabel(line.clinicName, this));
    fields->addRow(u"담당자"_s, m_damdang);
    fields->addRow(u"비고"_s, m_bigo);

    ApplyCancelLayout::Install(this, fields);

    new FormKeys(this);
    new ComboArrows(m_damdang);
    m_damdang->setFocus();
}

void TFrmClinicInput2::accept()
{
    try {
        VisitLines::ApplyPackageLine(m_dm, m_line.no, m_damdang->currentText(), m_bigo->text());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        // A failed write leaves the dialog open, so the caller does not yet see an accepted
        // result.
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
