#include "core/visits/VisitLines.h"

#include "core/common/AppError.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString VisitLines::OpenVisit(Dm&, const QString&)
{
    return {};
}
TreatmentLine VisitLines::AddTreatmentLine(Dm&, const QString&, const ClinicStyle&, const QString&, const QString&,
                                           const QString&)
{
    throw AppError(u"준비 중입니다."_s);
}
TreatmentLine VisitLines::AddPackageLine(Dm&, const QString&, qint64)
{
    throw AppError(u"준비 중입니다."_s);
}
void VisitLines::ApplyPackageLine(Dm&, qint64, const QString&, const QString&) {}
void VisitLines::RemoveTreatmentLine(Dm&, qint64) {}
ProductLine VisitLines::AddProductLine(Dm&, const QString&, int, const QString&, Won)
{
    throw AppError(u"준비 중입니다."_s);
}
void VisitLines::RemoveProductLine(Dm&, qint64) {}
void VisitLines::DiscardVisit(Dm&) {}
VisitTotals VisitLines::RecalcTotals(Dm&)
{
    return {};
}
RowSource VisitLines::TreatmentRows()
{
    return RowSource(u"ClinicTemp"_s);
}
RowSource VisitLines::ProductRows()
{
    return RowSource(u"SalesTemp"_s);
}

}  // namespace velmira
