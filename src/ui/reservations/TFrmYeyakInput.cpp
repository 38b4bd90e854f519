/*
 * Edits one reservation in a dialog, as a new one when its no is 0. Show puts a Reservation into
 * the fields, and Collect reads them back over a copy of m_reservation. The customer search goes
 * through both, so what was already typed is carried along. Accepting stores the collected record
 * and closes the dialog only if that succeeded; otherwise it stays open with the input intact,
 * unless the reservation is gone.
 */
#include "ui/reservations/TFrmYeyakInput.h"

#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "core/reservations/ReservationBook.h"
#include "core/reservations/ReservationTime.h"
#include "core/staff/StaffNames.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"
#include "ui/reservations/TFrmYeyakSelect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Takes the input limit from the table definition, so a field cannot accept more than its column
// size. The name must exist in the table, as the result is dereferenced at once.
int FieldSize(const char* field)
{
    return Reservation::Binding().Table().Field(QString::fromLatin1(field))->size;
}

QLineEdit* TextEdit(const char* field, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(FieldSize(field));
    return edit;
}

// Offers the known names but accepts any typed text; NoInsert keeps that text from being added to
// the list on Enter. setEditable must come before lineEdit() is used, because the line edit exists
// only in an editable box.
QComboBox* Choices(const char* field, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->addItems(items);
    box->lineEdit()->setMaxLength(FieldSize(field));
    return box;
}

}  // namespace

TFrmYeyakInput::TFrmYeyakInput(Dm& dm, const Reservation& reservation, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_reservation(reservation),
      m_gDate(new DateEdit(this)),
      m_yDate(new DateEdit(this)),
      m_yTime(new QLineEdit(this)),
      m_name(TextEdit("Name", this)),
      m_search(new QPushButton(u"검색"_s, this)),
      m_tel(TextEdit("Tel", this)),
      m_handphone(TextEdit("Handphone", this)),
      m_clinic(nullptr),
      m_damdang(nullptr),
      m_bigo(nullptr)
{
    setObjectName(u"FrmYeyakInput"_s);
    setWindowTitle(reservation.no == 0 ? u"예약 추가"_s : u"예약 수정"_s);
    QStringList clinics;
    QStringList staff;
    // A failed read is reported but does not stop the dialog: the lists stay empty and the names
    // can still be typed.
    try {
        clinics = ReservationBook::ClinicNames(dm);
        staff = StaffNames(dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    // Created here and not in the initialiser list because the choices must be read first. The
    // three fields are null until then, so Show may only run after this point.
    m_clinic = Choices("ClinicName", clinics, this);
    m_damdang = Choices("Damdang", staff, this);
    m_bigo = TextEdit("Bigo", this);

    m_gDate->SetCaption(u"접수일"_s);
    m_gDate->setFocusPolicy(Qt::ClickFocus);  // the day the booking is taken: passed over by Tab and Enter
    m_yDate->SetCaption(u"예약일"_s);
    // The first hour digit may stay blank (" 9:30"); the rest is required.
    m_yTime->setInputMask(u"09:99;_"_s);
    m_yTime->setInputMethodHints(Qt::ImhTime);
    connect(m_search, &QPushButton::clicked, this, &TFrmYeyakInput::btnSearchClick);

    auto* fields = new QGridLayout;
    int row = 0;
    // Captures row by reference, so each call fills the next grid line; the name line is added by
    // hand because it holds two controls.
    auto addRow = [&](const QString& caption, QWidget* control) {
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(control, row, 1);
        ++row;
    };
    addRow(u"접수일"_s, m_gDate);
    addRow(u"예약일"_s, m_yDate);
    addRow(u"예약시간"_s, m_yTime);
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(m_name);
    nameLine->addWidget(m_search);
    fields->addWidget(new QLabel(u"예약자 성명"_s, this), row, 0);
    fields->addLayout(nameLine, row, 1);
    ++row;
    auto* note = new QLabel(u"성명을 입력한 후 \n검색을 누르면\n등록된 고객에서\n선택할 수 있습니다."_s, this);
    // Spans four rows, 0 to 3, beside the two dates, the time and the name.
    fields->addWidget(note, 0, 2, 4, 1);
    addRow(u" 전화번호"_s, m_tel);
    addRow(u" 이동전화"_s, m_handphone);
    addRow(u" 크리닉명"_s, m_clinic);
    addRow(u"담당자"_s, m_damdang);
    addRow(u"비고"_s, m_bigo);

    const auto [ok, cancel] = ApplyCancelLayout::Install(this, fields);

    // Enter and the arrows follow the fields top to bottom.
    const QList<QWidget*> order{m_yDate,  m_yTime,   m_name, m_search, m_tel, m_handphone,
                                m_clinic, m_damdang, m_bigo, ok,       cancel};
    // Chains each neighbouring pair, so a new field only needs its place in the list above.
    // m_gDate is left out on purpose.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    new FormKeys(this);

    Show(reservation);
    m_yDate->setFocus();
}

// For the two editable boxes setCurrentText also shows a name that is not among the choices, so an
// old entry is not lost.
void TFrmYeyakInput::Show(const Reservation& r)
{
    m_gDate->SetDateText(r.gDate);
    m_yDate->SetDateText(r.yDate);
    // A time kept with a blank hour digit (" 9:30") would slide into the
    // mask's first place; it is shown as it will be stored.
    m_yTime->setText(ReservationTime::Normalise(r.yTime).value_or(r.yTime));
    m_name->setText(r.name);
    m_tel->setText(r.tel);
    m_handphone->setText(r.handphone);
    m_clinic->setCurrentText(r.clinicName);
    m_damdang->setCurrentText(r.damdang);
    m_bigo->setText(r.bigo);
}

// Starts from m_reservation so that no, and whatever else has no field here, is carried over
// unchanged.
Reservation TFrmYeyakInput::Collect() const
{
    Reservation r = m_reservation;
    r.gDate = m_gDate->DateText();
    r.yDate = m_yDate->DateText();
    r.yTime = m_yTime->displayText();  // with its blanks, which text() would drop
    r.name = m_name->text();
    r.tel = m_tel->text();
    r.handphone = m_handphone->text();
    r.clinicName = m_clinic->currentText();
    r.damdang = m_damdang->currentText();
    r.bigo = m_bigo->text();
    return r;
}

// Opens the picker on the typed name. Collecting first and letting the picker alter that copy
// keeps the date, time and notes typed so far; cancelling changes nothing.
void TFrmYeyakInput::btnSearchClick()
{
    TFrmYeyakSelect picker(m_dm, m_name->text(), this);
    if (picker.exec() != QDialog::Accepted)
        return;
    Reservation r = Collect();
    picker.TakeInto(r);
    Show(r);
    m_tel->setFocus();
}

// Replaces QDialog::accept, so confirming the dialog checks the dates and stores the record before
// it can close.
void TFrmYeyakInput::accept()
{
    if (!DateEdit::CheckAll(this))
        return;
    Reservation r = Collect();
    try {
        // A no of 0 marks a reservation not stored yet; any other value is edited in place.
        if (r.no == 0)
            ReservationBook::Add(m_dm, r);
        else
            ReservationBook::Edit(m_dm, r);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        // The cause is told apart by comparing message texts, so these constants must be the very
        // texts ReservationBook throws. Other errors leave the focus where it was.
        if (e.message() == ReservationBook::GoneMessage)
            reject();  // nothing left to edit
        else if (e.message() == ReservationBook::TimeMessage)
            m_yTime->setFocus();
        else if (e.message() == ReservationBook::DateMessage)
            m_yDate->setFocus();
        return;
    }
    // Kept only after a successful store, so a failed attempt leaves m_reservation as it was for
    // the next Collect.
    m_reservation = r;
    QDialog::accept();
}

}  // namespace velmira
