/*
 * Asks for the kind, staff and note of a catalogue treatment and adds the line itself. accept()
 * passes the entries with the treatment given to the constructor to VisitLines::AddTreatmentLine
 * and keeps the returned line in m_line, where the caller reads its number after exec().
 */
#include "ui/visits/TFrmClinicInput.h"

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

TFrmClinicInput::TFrmClinicInput(Dm& dm, const QString& gono, const ClinicStyle& treatment, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_gono(gono),
      m_treatment(treatment),
      m_gjong(new QComboBox(this)),
      m_damdang(NewStaffChoice(dm, QString(), this)),
      m_bigo(new QLineEdit(this))
{
    setObjectName(u"FrmClinicInput"_s);
    setWindowTitle(u"크리닉"_s);
    // The chosen text itself, not its index, goes to AddTreatmentLine, so rewording an entry
    // changes what that call receives. The first entry is preselected.
    m_gjong->addItems({u"후불"_s, u"정액"_s, u"서비스"_s});
    m_bigo->setMaxLength(120);

    auto* fields = new QFormLayout;
    fields->addRow(u"크리닉명"_s, new QLabel(treatment.name, this));
    fields->addRow(u"금액"_s, new QLabel(treatment.setPay.Text(), this));
    fields->addRow(u"구분"_s, m_gjong);
    fields->addRow(u"담당자"_s, m_damdang);
    fields->addRow(u"비고"_s, m_bigo);

    ApplyCancelLayout::Install(this, fields);

    new FormKeys(this);
    new ComboArrows(m_gjong);
    new ComboArrows(m_damdang);
    m_gjong->setFocus();
}

void TFrmClinicInput::accept()
{
    try {
        m_line = VisitLines::AddTreatmentLine(m_dm, m_gono, m_treatment, m_gjong->currentText(),
                                              m_damdang->currentText(), m_bigo->text());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        // QDialog::accept() is skipped, so the dialog stays open with its entries and exec() does
        // not report a line that was not added.
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
