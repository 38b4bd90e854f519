#pragma once

#include "core/staff/StaffMember.h"

#include <QDialog>

class QLineEdit;

namespace velmira {

class Dm;

// "담당자 등록": one staff member. "적용" adds or updates the member and
// closes; "취소" writes nothing. Enter moves to the next field, Up and Down
// to the previous and next one.
class TFrmDamdangInput : public QDialog {
    Q_OBJECT

public:
    // member.no == 0 adds a new member.
    TFrmDamdangInput(Dm& dm, const StaffMember& member, QWidget* parent = nullptr);

    // The member as posted (its No and code filled in).
    const StaffMember& Member() const { return m_member; }

    QLineEdit* CodeEdit() const { return m_code; }
    // The typed fields in their order: 성명, 입사일, 퇴사일, 자택전화,
    // 이동전화 and the two address lines.
    const QList<QLineEdit*>& Fields() const { return m_fields; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    StaffMember m_member;
    QLineEdit* m_code;
    QList<QLineEdit*> m_fields;
};

}  // namespace velmira
