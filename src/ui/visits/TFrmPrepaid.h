#pragma once

#include "core/visits/Package.h"
#include "core/visits/VisitResult.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QStackedWidget;

namespace velmira {

class DateEdit;
class Dm;
class NumberEdit;
class RecordGrid;

// "크리닉 등록" / "크리닉 수정": a prepaid package of the customer. Page
// "main" holds the package's fields; page "clinicstyle" the treatment
// catalogue, shown when "크리닉명" is left empty: Enter there takes the
// treatment's course, Esc goes back. Nothing is written before "등록";
// every other way out leaves the package and the customer as they were.
class TFrmPrepaid : public QDialog {
    Q_OBJECT

public:
    // registryNo 0 registers a new package dated today; otherwise that
    // package of the customer is edited, its treatment, name and price
    // read-only.
    TFrmPrepaid(Dm& dm, qint64 customerNo, qint64 registryNo = 0, QWidget* parent = nullptr);

    // What the form wrote; visitPosted is false unless "등록" succeeded.
    const VisitResult& Result() const { return m_result; }

    QStackedWidget* Pages() const { return m_pages; }
    RecordGrid* CatalogueGrid() const { return m_catalogue; }
    QLineEdit* GonoEdit() const { return m_gono; }
    DateEdit* DateEdit1() const { return m_date; }
    QLineEdit* CodeEdit() const { return m_code; }
    QLineEdit* ClinicNameEdit() const { return m_clinicName; }
    NumberEdit* OutPayEdit() const { return m_outPay; }
    NumberEdit* OutCntEdit() const { return m_outCnt; }
    NumberEdit* JanCntEdit() const { return m_janCnt; }
    NumberEdit* InPayEdit() const { return m_inPay; }
    QComboBox* KindBox() const { return m_kind; }
    QComboBox* StaffBox() const { return m_staff; }
    NumberEdit* IncentiveEdit() const { return m_incentive; }

public slots:
    // "등록": checks the kind, the date and the numbers, then saves.
    void accept() override;
    // Enter on the catalogue: the current treatment's course.
    void TakeTreatment();
    // Esc on the catalogue.
    void BackToMain();

private:
    void ShowCatalogue();
    void Show(const Package& package);
    bool Collect(Package& package);

    Dm& m_dm;
    qint64 m_customerNo;
    qint64 m_registryNo;
    Package m_package;
    VisitResult m_result;
    QStackedWidget* m_pages;
    QWidget* m_main;
    RecordGrid* m_catalogue;
    QLineEdit* m_gono;
    DateEdit* m_date;
    QLineEdit* m_code;
    QLineEdit* m_clinicName;
    NumberEdit* m_outPay;
    NumberEdit* m_outCnt;
    NumberEdit* m_janCnt;
    NumberEdit* m_inPay;
    QComboBox* m_kind;
    QComboBox* m_staff;
    NumberEdit* m_incentive;
};

}  // namespace velmira
