#pragma once

#include "ui/staff/TFrmInoutChkMessage.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QSplitter;
class QTimer;

namespace velmira {

class Dm;
class PictureView;
class RecordGrid;
class TimeSync;
struct AttendanceStep;

// "출퇴근 관리": staff clock in and out. The staff grid with the selected
// member's card and photo, and under them the member's attendance rows;
// the tool bar carries a running clock. Creating the screen asks a time
// server for the time in the background.
class TFrmInoutChk : public QDialog {
    Q_OBJECT

public:
    explicit TFrmInoutChk(Dm& dm, QWidget* parent = nullptr);
    ~TFrmInoutChk() override;

    RecordGrid* StaffGrid() const { return m_staff; }
    RecordGrid* InoutGrid() const { return m_inout; }
    QLabel* ClockLabel() const { return m_clock; }
    PictureView* Photo() const { return m_photo; }
    // The card's value beside a caption ("번호", "성명", "입사일", "퇴사 일",
    // "자택전화", "이동전화", "주 소" and the second address line "").
    QLabel* CardValue(const QString& caption) const;
    QWidget* InoutPanel() const { return m_inoutPanel; }
    TimeSync* TimeSyncer() const { return m_timeSync; }

    // The clock the greeting boxes count down on (tests step their own).
    void SetGreetingClock(TFrmInoutChkMessage::TimeSource clock) { m_greetingClock = std::move(clock); }

public slots:
    void btnCheckInClick();
    void btnCheckOutClick();
    void btnPrintClick();
    void btnBasicClick();
    void btnCloseClick();
    void SpeedButton4Click();  // "사진"
    void SpeedButton5Click();  // "삭제" (the photo)
    // Shows the time of Clock.
    void ClockTimer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The member selected in the staff grid: true with its No and code.
    bool Current(qint64* no, int* code) const;
    void StaffChanged();
    void ShowCard(qint64 no);
    void ShowNewestRow();
    void Follow(const AttendanceStep& step, int code);

    Dm& m_dm;
    QLabel* m_clock;
    QTimer* m_clockTimer;
    RecordGrid* m_staff;
    RecordGrid* m_inout;
    QSplitter* m_split;
    QWidget* m_inoutPanel;
    PictureView* m_photo;
    QList<std::pair<QString, QLabel*>> m_card;
    TimeSync* m_timeSync;
    TFrmInoutChkMessage::TimeSource m_greetingClock;
};

}  // namespace velmira
