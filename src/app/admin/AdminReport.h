#pragma once

#include "core/reports/PreparedReport.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace velmira {

class Dm;

// The options of "velmira-admin report NAME"; a report says which it takes
// and refuses the others. Omitted dates are for the report to default, as
// its form does when it opens.
struct ReportOptions {
    enum Option : unsigned {
        From = 1u << 0,   // --from YYYY-MM-DD
        To = 1u << 1,     // --to YYYY-MM-DD
        Date = 1u << 2,   // --date YYYY-MM-DD
        Staff = 1u << 3,  // --staff NAME
        Blank = 1u << 4,  // --blank N (blank labels before the first)
        Set = 1u << 5,    // --set ITEM
    };
    std::optional<QDate> from, to, date;
    std::optional<QString> staff;
    std::optional<int> blank;
    std::optional<QString> set;
};

// Builds a report from a home's data. Throws AppError with the text the
// form would show when it refuses ("정보가 없습니다.").
using AdminReportBuilder = std::function<PreparedReport(Dm& dm, const ReportOptions& options)>;

struct AdminReportInfo {
    unsigned options = 0;  // ReportOptions::Option bits it takes
    QString summary;
    AdminReportBuilder build;
};

// Reports add themselves from their own source file in src/app/admin:
//   static const AdminReportRegistrar reg(u"reservations"_s, ReportOptions::From | ReportOptions::To,
//                                         u"예약자 명단"_s, &BuildReservations);
class AdminReports {
public:
    static std::map<QString, AdminReportInfo>& All();
};

struct AdminReportRegistrar {
    AdminReportRegistrar(const QString& name, unsigned options, const QString& summary, AdminReportBuilder build)
    {
        AdminReports::All()[name] = AdminReportInfo{options, summary, std::move(build)};
    }
};

}  // namespace velmira
