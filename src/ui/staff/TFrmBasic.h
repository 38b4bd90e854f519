#pragma once

#include <QDialog>

class QLineEdit;

namespace velmira {

class Dm;

// "근태관리 기초 설정": the start and end of a weekday and of a Saturday.
// "적   용" writes them when every one is a time of day; otherwise the
// first wrong one is named, gets the focus and nothing is written.
class TFrmBasic : public QDialog {
    Q_OBJECT

public:
    explicit TFrmBasic(Dm& dm, QWidget* parent = nullptr);

    // 평일 출근시간, 평일 퇴근시간, 토요일 출근시간, 토요일 퇴근시간.
    const QList<QLineEdit*>& Fields() const { return m_fields; }

public slots:
    void btnOkClick();

private:
    Dm& m_dm;
    QList<QLineEdit*> m_fields;
};

}  // namespace velmira
