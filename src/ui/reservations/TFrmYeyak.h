#pragma once

#include <QDialog>
#include <QHash>

class QDate;
class QPushButton;

namespace velmira {

class DateEdit;
class Dm;
class RecordGrid;

// "예약": the reservations of a period (both days included) by day and
// time, with booking, editing and cancelling. Opens maximised and lists at
// once; Insert books, Enter or F1 edits, Delete cancels, Space finds and
// Esc closes.
class TFrmYeyak : public QDialog {
    Q_OBJECT

public:
    // The period starts as today to today.
    explicit TFrmYeyak(Dm& dm, QWidget* parent = nullptr);

    void SetPeriod(const QDate& from, const QDate& to);

    DateEdit* SDate() const { return m_sDate; }
    DateEdit* EDate() const { return m_eDate; }
    RecordGrid* Grid() const { return m_grid; }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }

    void btnFindClick();
    void btnNewClick();
    void btnEditClick();
    void btnCancelClick();
    void btnPrintClick();    // previews the list of the period
    void btnMessageClick();  // the message form on the people of the period
    void btnCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dm& m_dm;
    DateEdit* m_sDate;
    DateEdit* m_eDate;
    RecordGrid* m_grid;
    QHash<QString, QPushButton*> m_buttons;
};

}  // namespace velmira
