#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velmira {

class Dm;

// One attendance row: a member's working day. The number fields are empty
// until the clock-out writes them, and stay empty where no rule applies.
struct InoutChk {
    qint64 no = 0;  // 0 for a row not yet written
    int code = 0;
    QString name{};
    QString gdate{};     // working day "YYYY-MM-DD"
    QString gweek{};     // its weekday letter
    QString gmonth{};    // "YYYY-MM"
    QString gInTime{};   // "yyyy-MM-dd hh:mm:ss"
    QString gOutTime{};  // empty while the member has not clocked out
    std::optional<double> workTime{};
    std::optional<double> workhour{};
    std::optional<double> overhour{};
    std::optional<double> overTime{};
    QString gInStatus{};
    QString gOutStatus{};

    bool IsOpen() const { return gOutTime.trimmed().isEmpty(); }

    // The member's newest row (largest No); nothing when there is none.
    static std::optional<InoutChk> Newest(Dm& dm, int code);
    static std::optional<InoutChk> Load(Dm& dm, qint64 no);
    // Every row of a member, oldest first.
    static std::vector<InoutChk> OfMember(Dm& dm, int code);
    // Appends the row and returns its No. No transaction of its own.
    static qint64 Insert(Dm& dm, const InoutChk& row);
    // Writes every field but No into row.no. No transaction of its own.
    static void Update(Dm& dm, const InoutChk& row);
};

}  // namespace velmira
