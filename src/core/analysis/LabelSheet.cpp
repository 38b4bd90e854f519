#include "core/analysis/LabelSheet.h"

#include "core/common/AppError.h"
#include "core/messaging/RecipientList.h"
#include "core/reports/ReportListRows.h"
#include "core/reports/ReportRow.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

constexpr double kLabelHeightMm = 33.9;
constexpr double kSecondColumnMm = 101.5;
const QString kBlank = u"N"_s;  // the number of a label left empty

bool IsBlank(const ReportRow& row)
{
    return row.Text(u"cardno"_s) == kBlank;
}

}  // namespace

PreparedReport LabelSheet::Build(const RecipientList& recipients, int blanks, const Progress& progress)
{
    // The working list: blank labels first, so a partly used sheet is used
    // up, then one label per recipient.
    std::vector<QVariantList> labels;
    for (int i = 0; i < blanks; ++i) {
        labels.push_back({kBlank, QString(), QString(), QString(), QString()});
        if (progress && !progress(i + 1, 0))
            throw AppError(u"취소되었습니다."_s);
    }
    qint64 done = 0;
    const bool complete = recipients.Walk([&](const Recipient& r) {
        // Home address only when asked for; anything else, an empty choice
        // included, goes to work.
        const bool home = r.dmto == u"자택"_s;
        labels.push_back(
            {r.gono, home ? r.juso11 : r.juso21, home ? r.juso12 : r.juso22, r.name, home ? r.post1 : r.post2});
        ++done;
        return !progress || progress(blanks, done);
    });
    if (!complete)
        throw AppError(u"취소되었습니다."_s);

    PreparedReport out;
    ReportDefinition& def = out.definition;
    def.title = u"DM 라벨 출력"_s;
    def.page.size = QPageSize::A4;
    def.page.orientation = QPageLayout::Portrait;
    def.page.marginsMm = QMarginsF(5, 16, 2, 8);
    def.labelColumnsMm = {0, kSecondColumnMm};
    def.detail.heightMm = kLabelHeightMm;
    // Addresses hold up to 60 characters: a line wider than its box is set
    // smaller rather than cut.
    def.detail.items = {
        ReportItem::Field(Mm(10.0, 3.4, 80.0, 5.5), u"juso1"_s).Fitted(ReportFit::Shrink),
        ReportItem::Field(Mm(10.0, 9.9, 80.0, 5.5), u"juso2"_s).Fitted(ReportFit::Shrink),
        ReportItem::Field(Mm(10.4, 17.2, 27.0, 5.0), u"cardno"_s).Styled(ReportStyle::Small),
        ReportItem::Field(Mm(39.5, 17.0, 34.0, 5.5), u"gname"_s)
            .Styled(ReportStyle::Bold)
            .Aligned(ReportAlign::Right)
            .Fitted(ReportFit::Shrink),
        ReportItem::Text(Mm(74.8, 17.2, 12.8, 5.0), u"님 귀하 "_s),
        ReportItem::Field(Mm(52.0, 23.0, 35.6, 6.5), u"zipcode"_s)
            .Styled(ReportStyle::BoldLarger)
            .Aligned(ReportAlign::Right),
    };
    for (ReportItem& item : def.detail.items)
        item.HiddenWhen(&IsBlank);
    out.rows = std::make_unique<ReportListRows>(
        QStringList{u"cardno"_s, u"juso1"_s, u"juso2"_s, u"gname"_s, u"zipcode"_s}, std::move(labels));
    return out;
}

}  // namespace velmira
