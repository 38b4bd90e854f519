// velmira-admin report treatments: the treatment catalogue as a list print.

#include "app/admin/AdminReport.h"

#include "core/common/AppError.h"
#include "core/db/Schema.h"
#include "core/reports/ListReport.h"
#include "core/reports/ReportListRows.h"
#include "core/visits/ClinicStyleCatalog.h"

#include <limits>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// Reads the catalogue through the same row source that describes its fields, so the printed
// columns follow that source's order without a second list here.
PreparedReport BuildTreatments(Dm& dm, const ReportOptions&)
{
    const RowSource source = ClinicStyleCatalog::Rows();
    std::vector<QVariantList> rows = source.Read(dm, 0, std::numeric_limits<int>::max());
    // An empty catalogue ends in an AppError instead of a blank sheet; main prints the message and
    // returns 1. The test has to precede the move of rows below.
    if (rows.empty())
        throw AppError(u"정보가 없습니다."_s);
    // "key" takes the first place among the field names but gets no entry in columns, so it is not
    // printed.
    QStringList fields{u"key"_s};
    std::vector<ListColumn> columns;
    for (const FieldDef* f : source.Fields()) {
        fields << f->Name();
        columns.push_back({f->Caption().isEmpty() ? f->Name() : f->Caption(), f->Name(), f->DisplayFormat(),
                           f->IsNumeric() ? ReportAlign::Right : ReportAlign::Left});
    }
    ReportListRows list(fields, std::move(rows));
    return ListReport::Build(u"크리닉 종류"_s, columns, list);
}

const AdminReportRegistrar treatments(u"treatments"_s, 0, u"크리닉 종류 목록 (코드 순)"_s, &BuildTreatments);

}  // namespace
