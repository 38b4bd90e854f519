#pragma once

#include "core/reservations/Reservation.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmira {

class DateEdit;
class Dm;

// "예약 추가" / "예약 수정": one booking. Nothing is written before "적용",
// which checks the day and time and adds or updates the row; a refused
// time keeps the dialog open as typed. "취소" and closing write nothing.
class TFrmYeyakInput : public QDialog {
    Q_OBJECT

public:
    // reservation.no == 0 adds a new booking.
    TFrmYeyakInput(Dm& dm, const Reservation& reservation, QWidget* parent = nullptr);

    // The booking as posted (its No, time and weekday as stored).
    const Reservation& Result() const { return m_reservation; }

    DateEdit* GDateEdit() const { return m_gDate; }
    DateEdit* YDateEdit() const { return m_yDate; }
    QLineEdit* TimeEdit() const { return m_yTime; }
    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* SearchButton() const { return m_search; }
    QLineEdit* TelEdit() const { return m_tel; }
    QLineEdit* HandphoneEdit() const { return m_handphone; }
    QComboBox* ClinicBox() const { return m_clinic; }
    QComboBox* DamdangBox() const { return m_damdang; }
    QLineEdit* BigoEdit() const { return m_bigo; }

    void btnSearchClick();

public slots:
    void accept() override;

private:
    // The booking as the controls hold it now.
    Reservation Collect() const;
    void Show(const Reservation& reservation);

    Dm& m_dm;
    Reservation m_reservation;
    DateEdit* m_gDate;
    DateEdit* m_yDate;
    QLineEdit* m_yTime;
    QLineEdit* m_name;
    QPushButton* m_search;
    QLineEdit* m_tel;
    QLineEdit* m_handphone;
    QComboBox* m_clinic;
    QComboBox* m_damdang;
    QLineEdit* m_bigo;
};

}  // namespace velmira
