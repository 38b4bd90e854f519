/*
 * Turns the stock-in working list into rows of the label queue. Refill checks the blank count,
 * reads the whole working list into memory, then replaces the queue inside one transaction: blanks
 * first, then the products' labels in line order. Inserted rows get their print order from that
 * sequence, so the blanks take the first places on the sheet. Listeners are told of the change
 * only after the commit.
 */
#include "core/inventory/BarcodeLabelQueue.h"

#include "core/common/AppError.h"
#include "core/common/Won.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/inventory/BarcodeLabel.h"
#include "core/inventory/BarcodeLabelSheet.h"

#include <vector>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The part of a stock-in working line that labels are made from.
struct LabelLine {
    qint64 no = 0;
    QString barCode{};
    QString name{};
    int su = 0;
    Won salePay{};
    bool prnStatus = false;

    static const RowBinding<LabelLine>& Binding()
    {
        static const RowBinding<LabelLine> binding("SangpumInTmp", {
                                                                       {"No", &LabelLine::no},
                                                                       {"BarCode", &LabelLine::barCode},
                                                                       {"Name", &LabelLine::name},
                                                                       {"Su", &LabelLine::su},
                                                                       {"SalePay", &LabelLine::salePay},
                                                                       {"prnstatus", &LabelLine::prnStatus},
                                                                   });
        return binding;
    }
};

std::vector<LabelLine> WorkingLines(Dm& dm)
{
    const auto& b = LabelLine::Binding();
    // Sorted by No, which gives the labels the order in which the lines were entered.
    QSqlQuery q = dm.Run(
        SqlBuilder::Select(b.Table(), RowStore<LabelLine>::Fields(b), {}, u"ORDER BY "_s + SqlDialect::Quote(u"No"_s)));
    std::vector<LabelLine> lines = RowStore<LabelLine>::ReadAll(q);
    return lines;
}

}  // namespace

QString BarcodeLabelQueue::EmptyListMessage()
{
    return u"인쇄할 상품이 없습니다."_s;
}

QString BarcodeLabelQueue::BlanksRangeMessage()
{
    return u"라벨 공란수는 0부터 %1까지 입력하세요."_s.arg(MaxBlanks);
}

bool BarcodeLabelQueue::HasWorkingLines(Dm& dm)
{
    const TableDef& table = Schema::Require(u"SangpumInTmp"_s);
    return dm.Scalar(SqlBuilder::SelectValue(table, u"count(*)"_s)).toLongLong() > 0;
}

BarcodeLabelRefill BarcodeLabelQueue::Refill(Dm& dm, int blanks, const Progress& progress)
{
    // Both checks come before the delete, so a refused call leaves the old queue untouched.
    if (blanks < 0 || blanks > MaxBlanks)
        throw AppError(BlanksRangeMessage());
    const std::vector<LabelLine> lines = WorkingLines(dm);
    if (lines.empty())
        throw AppError(EmptyListMessage());

    BarcodeLabelRefill result;
    const TableDef& queue = BarcodeLabel::Binding().Table();
    Dm::Transaction transaction(dm);
    dm.Run(SqlBuilder::Delete(queue, {}));
    // One label object serves every insert; the blanks need only the barcode set, and each product
    // line below overwrites all three texts.
    BarcodeLabel label;
    label.barcode = BarcodeLabel::BlankBarcode;
    for (int i = 0; i < blanks; ++i)
        RowStore<BarcodeLabel>::Insert(dm, label);
    result.blanks = blanks;

    const int lineCount = int(lines.size());
    for (int n = 0; n < lineCount; ++n) {
        const LabelLine& line = lines[size_t(n)];
        // A line that fails any of the three conditions counts as 0 labels. With 3 blanks, a
        // marked line of quantity 2 and an unmarked one of quantity 4, the queue gets 3 + 2 rows.
        const int count = line.su > 0 && line.prnStatus && !line.barCode.isEmpty() ? line.su : 0;
        if (count > 0 && !BarcodeLabelSheet::GetsBars(line.barCode)) {
            const QString product = u"%1 (%2)"_s.arg(line.name, line.barCode);
            // The same product may stand on several working lines but is listed once.
            if (!result.withoutBars.contains(product))
                result.withoutBars << product;
        }
        label.barcode = line.barCode;
        label.sangpumName = line.name;
        label.danga = QString::number(line.salePay.Value());
        for (int k = 1; k <= count; ++k) {
            RowStore<BarcodeLabel>::Insert(dm, label);
            ++result.labels;
            if (progress)
                progress(n + 1, lineCount, k, count);
        }
        // A line without labels still reports once, with 0 of 0, so the progress reaches the last
        // line. In the example above the calls are (1, 2, 1, 2), (1, 2, 2, 2) and (2, 2, 0, 0).
        if (count == 0 && progress)
            progress(n + 1, lineCount, 0, 0);
    }
    transaction.Commit();
    dm.NotifyTableChanged(queue.Name());
    return result;
}

QString BarcodeLabelQueue::WithoutBarsMessage(const QStringList& products)
{
    return u"바코드가 올바르지 않아 막대 없이 인쇄됩니다:\r"_s + products.join(u'\r');
}

}  // namespace velmira
