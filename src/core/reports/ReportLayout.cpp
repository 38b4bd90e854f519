/*
 * Turns a report definition and a stream of rows into pages of placed items, in millimetres from
 * the paper's top left. Bands are compiled once, which resolves field names and sum slots; then,
 * for each row, ended groups print their footers, new groups print their headers, the totals are
 * updated and the detail is placed. Prepare() builds a band's items and height, Fits() decides on
 * a page break and Place() shifts the items to the current height m_y. Totals, page position and
 * current row are shared state, so the order of these steps decides which values a band prints.
 */
#include "core/reports/ReportLayout.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/DateText.h"
#include "core/common/NumberFormat.h"
#include "core/reports/ReportEan13.h"
#include "core/reports/ReportFonts.h"
#include "core/reports/ReportRow.h"
#include "core/reports/ReportText.h"

#include <QDateTime>
#include <QPageSize>

#include <cmath>
#include <memory>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Sums are kept in ten-thousandths in an integer, so adding many amounts
// of whole won (or hours with two decimals) never drifts.
constexpr double SumScale = 10000.0;

// A band whose item fields are looked up once.
struct CompiledBand {
    // Points into the definition, which must outlive the run.
    const ReportBand* band = nullptr;
    std::vector<int> field;  // per item: the field's index, or -1
    // Per item: its position in m_sumFields, or -1 when it is not a sum.
    std::vector<int> sumSlot;
};

// A band made ready for one row: its height and its items, with y measured
// from the band's top.
struct PreparedBand {
    double height = 0;
    std::vector<PlacedItem> items;
};

// The state of a single layout. Run() moves the result out and leaves the counters used, so each
// layout needs a new object.
class LayoutRun {
public:
    LayoutRun(const ReportDefinition& def, ReportRows& rows, const ReportFonts& fonts)
        : m_def(def),
          m_rows(rows),
          m_fonts(fonts),
          m_text(fonts),
          m_fields(std::make_shared<ReportFields>(rows.Fields()))
    {
        QSizeF size = QPageSize(def.page.size).size(QPageSize::Millimeter);
        if (def.page.orientation == QPageLayout::Landscape)
            size.transpose();
        m_pageHeight = size.height();
        // The lowest point the flowing bands may reach, which is also the footer's top. A 297 mm
        // page with a 10 mm margin and an 8 mm footer gives 279.
        m_bodyBottom = m_pageHeight - def.page.marginsMm.bottom() - def.pageFooter.heightMm;
        // Read once, so all pages carry the same date and time even if the layout is slow.
        m_printed = Clock::Now();
        m_levels = int(def.groups.size());
        m_counts.assign(m_levels + 1, 0);

        m_pageHeader = Compile(def.pageHeader);
        m_titleBand = Compile(def.titleBand);
        m_columnHeader = Compile(def.columnHeader);
        m_detail = Compile(def.detail);
        m_summary = Compile(def.summary);
        m_pageFooter = Compile(def.pageFooter);
        for (const ReportGroup& g : def.groups) {
            const int key = m_fields->IndexOf(g.keyField);
            if (key < 0)
                throw AppError(u"보고서의 묶음 기준 필드가 자료에 없습니다: %1"_s.arg(g.keyField));
            m_groupKeys.push_back(key);
            m_groupHeaders.push_back(Compile(g.header));
            m_groupFooters.push_back(Compile(g.footer));
        }
        // Must follow all the Compile() calls, since they grow m_sumFields and every scope needs
        // one total per slot.
        m_sums.assign(m_levels + 1, std::vector<qint64>(m_sumFields.size(), 0));
    }

    LaidOutReport Run()
    {
        m_out.title = m_def.title;
        m_out.page = m_def.page;
        QVariantList previous, current;
        bool havePrevious = false;
        // Opens before any row is read, so the first page's header bands see no row. It also means
        // a report without rows still gets a page.
        NewPage();
        while (m_rows.Next(current)) {
            m_row = &current;
            // The first row has nothing to compare with and opens every group.
            int firstNew = 0;
            if (havePrevious) {
                firstNew = m_levels;
                // The outermost changed key decides, and the levels inside it restart even if
                // their own keys are equal. With two levels, going from (A, 1) to (B, 1) gives
                // firstNew 0, so both groups close and reopen. An unchanged row leaves firstNew at
                // m_levels and touches no group.
                for (int level = 0; level < m_levels; ++level) {
                    const int key = m_groupKeys[size_t(level)];
                    if (current.value(key) != previous.value(key)) {
                        firstNew = level;
                        break;
                    }
                }
                // Footers belong to the group that ends: they print its last row, innermost level
                // first, and must come before the new row is counted or the totals are reset.
                m_row = &previous;
                for (int level = m_levels - 1; level >= firstNew; --level)
                    Flow(m_groupFooters[size_t(level)]);
                m_row = &current;
            }
            StartGroups(firstNew);
            Count(current);
            Detail();
            ++m_out.rows;
            // Keeps the row for the next comparison without copying it. m_row still points at
            // current, which now holds older values, so it is set again before another band
            // prints.
            std::swap(previous, current);
            havePrevious = true;
        }
        // The remaining groups close on the last row. Without rows there are no group footers, and
        // the summary prints with no row.
        m_row = havePrevious ? &previous : nullptr;
        if (havePrevious) {
            for (int level = m_levels - 1; level >= 0; --level)
                Flow(m_groupFooters[size_t(level)]);
        }
        Flow(m_summary);
        // NewPage() closes the page before it, so only the last page needs closing here.
        ClosePage();
        return std::move(m_out);
    }

private:
    // Unknown fields and wrong scopes throw here, before any page is made.
    CompiledBand Compile(const ReportBand& band)
    {
        CompiledBand c;
        c.band = &band;
        for (const ReportItem& item : band.items) {
            int index = -1, slot = -1;
            if (item.kind == ReportItemKind::Field || item.kind == ReportItemKind::Sum ||
                item.kind == ReportItemKind::Ean13) {
                index = m_fields->IndexOf(item.field);
                if (index < 0)
                    throw AppError(u"보고서 항목의 필드가 자료에 없습니다: %1"_s.arg(item.field));
            }
            if (item.kind == ReportItemKind::Counter || item.kind == ReportItemKind::Sum) {
                // With two groups the valid scopes are -1, 0 and 1.
                if (item.scope < ReportWide || item.scope >= int(m_def.groups.size()))
                    throw AppError(u"보고서 합계의 묶음 수준이 잘못되었습니다: %1"_s.arg(item.scope));
            }
            if (item.kind == ReportItemKind::Sum) {
                // Sums of the same field share a slot, whatever their scope: field indexes 4, 7, 4
                // get slots 0, 1, 0.
                const auto it = std::find(m_sumFields.begin(), m_sumFields.end(), index);
                slot = int(it - m_sumFields.begin());
                if (it == m_sumFields.end())
                    m_sumFields.push_back(index);
            }
            c.field.push_back(index);
            c.sumSlot.push_back(slot);
        }
        return c;
    }

    // Group headers from level first on, kept together with the first
    // detail so no header stands alone at a page foot.
    void StartGroups(int first)
    {
        if (first >= m_levels)
            return;
        // Prepared rather than read from heightMm, so that growth from wrapped text counts. A 6 mm
        // detail under two 8 mm headers needs 22 mm.
        double needed = Prepare(m_detail, 0).height;
        for (int level = first; level < m_levels; ++level)
            needed += Prepare(m_groupHeaders[size_t(level)], 0).height;
        // Has to come before Fits(), because closing an unfinished label row moves m_y down.
        FinishLabelRow();
        if (!Fits(needed))
            NewPage();
        for (int level = first; level < m_levels; ++level) {
            // Clears this level's scope and those inside it; scope 0, the whole report, is never
            // cleared. With three levels, a start at level 1 clears scopes 2 and 3. The header
            // flows afterwards, so its own group's counter shows 0.
            for (int scope = level + 1; scope <= m_levels; ++scope) {
                m_counts[size_t(scope)] = 0;
                std::fill(m_sums[size_t(scope)].begin(), m_sums[size_t(scope)].end(), 0);
            }
            Flow(m_groupHeaders[size_t(level)]);
        }
    }

    // Runs after the headers and before the detail, so a counter in the first detail of a group
    // already shows 1.
    void Count(const QVariantList& row)
    {
        for (int scope = 0; scope <= m_levels; ++scope) {
            ++m_counts[size_t(scope)];
            // Each amount is rounded to the integer scale before it is added: 12.5 is stored as
            // 125000.
            for (size_t slot = 0; slot < m_sumFields.size(); ++slot)
                m_sums[size_t(scope)][slot] +=
                    std::llround(ReportText::Number(row.value(m_sumFields[slot])) * SumScale);
        }
    }

    void Detail()
    {
        const auto& columns = m_def.labelColumnsMm;
        if (columns.size() <= 1) {
            Flow(m_detail);
            return;
        }
        // Labels fill a row from left to right, sharing one m_y. Room is checked only at the first
        // column, so a row of labels is not split between pages.
        const double offset = columns[m_labelColumn];
        PreparedBand band = Prepare(m_detail, offset);
        if (m_labelColumn == 0 && !Fits(m_def.detail.heightMm)) {
            NewPage();
            band = Prepare(m_detail, offset);
        }
        Place(band);
        m_atTop = false;
        // Only the last column moves down, and by the defined height rather than the prepared one,
        // which keeps the labels on a fixed pitch.
        if (++m_labelColumn == columns.size()) {
            m_labelColumn = 0;
            m_y += m_def.detail.heightMm;
        }
    }

    // Closes a label row that is only partly filled, so that the next band starts beneath the
    // labels and not across them. Does nothing when no row is open.
    void FinishLabelRow()
    {
        if (m_labelColumn != 0) {
            m_labelColumn = 0;
            m_y += m_def.detail.heightMm;
        }
    }

    // The first band after the page's headers always fits. Without that, a band taller than the
    // body would find no page to go on. The small tolerance absorbs rounding from adding up
    // heights.
    bool Fits(double height) const { return m_atTop || m_y + height <= m_bodyBottom + 1e-6; }

    // A band in the flow of the page: on the next page when it does not fit.
    void Flow(const CompiledBand& band)
    {
        // Returns before the label row is closed, so an empty band leaves the labels' flow
        // undisturbed.
        if (band.band->IsEmpty())
            return;
        FinishLabelRow();
        PreparedBand prepared = Prepare(band, 0);
        if (!Fits(prepared.height)) {
            NewPage();
            // Prepared again because values such as the page number change with the new page.
            prepared = Prepare(band, 0);
        }
        Place(prepared);
        m_y += prepared.height;
        m_atTop = false;
    }

    // Shifts the items from band coordinates to page coordinates. It does not advance m_y; callers
    // do that, since labels in one row share the same height.
    void Place(const PreparedBand& band)
    {
        std::vector<PlacedItem>& items = m_out.pages.back().items;
        const double left = m_def.page.marginsMm.left();
        for (const PlacedItem& item : band.items) {
            items.push_back(item);
            items.back().mm.translate(left, m_y);
        }
    }

    void NewPage()
    {
        // The footer goes on while the old page is still the last one, so it lands there and
        // prints that page's number.
        if (!m_out.pages.empty())
            ClosePage();
        m_out.pages.emplace_back();
        m_y = m_def.page.marginsMm.top();
        m_labelColumn = 0;
        m_atTop = false;
        // The title comes between page header and column header, on the first page only. These
        // bands are placed without Fits(), so they cannot trigger another page.
        for (const CompiledBand* band :
             {&m_pageHeader, m_out.pages.size() == 1 ? &m_titleBand : nullptr, &m_columnHeader}) {
            if (!band || band->band->IsEmpty())
                continue;
            const PreparedBand prepared = Prepare(*band, 0);
            Place(prepared);
            m_y += prepared.height;
        }
        m_atTop = true;
    }

    void ClosePage()
    {
        if (m_pageFooter.band->IsEmpty())
            return;
        // m_y can be overwritten because the page's body is finished; NewPage() sets it again.
        m_y = m_pageHeight - m_def.page.marginsMm.bottom() - m_def.pageFooter.heightMm;
        Place(Prepare(m_pageFooter, 0));
    }

    // Changes no totals or position, so a band may be prepared just to learn its height. The
    // hideWhen and compute functions can therefore run several times for one row.
    PreparedBand Prepare(const CompiledBand& band, double xOffset)
    {
        PreparedBand out;
        out.height = band.band->heightMm;
        const ReportRow view(m_fields, m_row);
        std::vector<size_t> stretched;
        const auto& items = band.band->items;
        for (size_t i = 0; i < items.size(); ++i) {
            const ReportItem& item = items[i];
            if (item.hideWhen && item.hideWhen(view))
                continue;
            QRectF box = item.mm.translated(xOffset, 0);
            switch (item.kind) {
                case ReportItemKind::Line:
                case ReportItemKind::Frame: {
                    PlacedItem placed;
                    placed.kind = item.kind == ReportItemKind::Line ? PlacedItem::Kind::Line : PlacedItem::Kind::Frame;
                    placed.mm = box;
                    placed.penMm = item.penMm;
                    // Remembers the position in out.items, not the item's index i: hidden items
                    // add nothing, and out.items may move in memory as it grows.
                    if (item.stretch)
                        stretched.push_back(out.items.size());
                    out.items.push_back(std::move(placed));
                    break;
                }
                case ReportItemKind::Drawn: {
                    PlacedItem placed;
                    placed.kind = PlacedItem::Kind::Drawn;
                    placed.mm = box;
                    // Painting happens after the layout has moved on to other rows, so the closure
                    // owns copies of the function and the row's values and shares the field list.
                    placed.draw = [draw = item.draw, fields = m_fields, values = m_row ? *m_row : QVariantList()](
                                      QPainter& p, const QRectF& rect) { draw(p, rect, ReportRow(fields, &values)); };
                    out.items.push_back(std::move(placed));
                    break;
                }
                case ReportItemKind::Ean13: {
                    const QString digits = m_row ? m_row->value(band.field[i]).toString() : QString();
                    // Refused digits fall through to ordinary text, which may then wrap and raise
                    // the band.
                    if (ReportEan13::Place(box, digits, m_fonts, out.items))
                        break;
                    const double bottom = m_text.Place(item, box, digits, out.items);
                    if (item.fit == ReportFit::Wrap)
                        out.height = std::max(out.height, bottom);
                    break;
                }
                default: {
                    const QString text = ValueText(item, band.field[i], band.sumSlot[i], view);
                    const double bottom = m_text.Place(item, box, text, out.items);
                    if (item.fit == ReportFit::Wrap)
                        out.height = std::max(out.height, bottom);
                    break;
                }
            }
        }
        // Waits until all items are in, when the height is final. In a 5 mm band grown to 9 mm, a
        // stretched frame ending at 5 now ends at 9; one that already reaches lower keeps its
        // bottom.
        for (size_t index : stretched) {
            QRectF& r = out.items[index].mm;
            r.setBottom(std::max(r.bottom(), out.height));
        }
        return out;
    }

    QString ValueText(const ReportItem& item, int field, int sumSlot, const ReportRow& view) const
    {
        // Shifts the scope to an index: ReportWide (-1) becomes 0 and group level 0 becomes 1.
        // Only counters and sums use it, and Compile() has checked theirs.
        const size_t scope = size_t(item.scope + 1);
        switch (item.kind) {
            case ReportItemKind::Text:
                return item.text;
            case ReportItemKind::Field:
                return ReportText::Fill(item.text,
                                        ReportText::Format(m_row ? m_row->value(field) : QVariant(), item.format));
            case ReportItemKind::Counter:
                return ReportText::Fill(item.text, QString::number(m_counts[scope]));
            case ReportItemKind::Sum: {
                const double sum = double(m_sums[scope][size_t(sumSlot)]) / SumScale;
                return ReportText::Fill(item.text,
                                        FormatByDisplayFormat(sum, item.format.isEmpty() ? u",0.##"_s : item.format));
            }
            case ReportItemKind::PageNumber:
                // The pages made so far, which is the current page's number; the final total is
                // not known yet.
                return ReportText::Fill(item.text, QString::number(m_out.pages.size()));
            case ReportItemKind::PrintDate:
                return ReportText::Fill(
                    item.text,
                    FormatDateByDisplayFormat(m_printed.date(), item.format.isEmpty() ? u"yyyy-mm-dd"_s : item.format));
            case ReportItemKind::PrintTime:
                return ReportText::Fill(item.text, m_printed.time().toString(u"hh:mm:ss"_s));
            case ReportItemKind::Computed:
                return item.compute ? item.compute(view) : QString();
            default:
                return {};
        }
    }

    const ReportDefinition& m_def;
    ReportRows& m_rows;
    const ReportFonts& m_fonts;
    ReportText m_text;
    std::shared_ptr<const ReportFields> m_fields;
    LaidOutReport m_out;
    QDateTime m_printed;
    double m_pageHeight = 0;
    double m_bodyBottom = 0;
    // Top of the next band, in mm from the paper's top edge.
    double m_y = 0;
    // True while nothing has been placed below the page's header bands.
    bool m_atTop = false;
    // The column the next label goes to; 0 means no label row is open.
    size_t m_labelColumn = 0;
    int m_levels = 0;
    // The row that bands print from, held in Run()'s local lists; null until the first row is
    // read.
    const QVariantList* m_row = nullptr;

    CompiledBand m_pageHeader, m_titleBand, m_columnHeader, m_detail, m_summary, m_pageFooter;
    std::vector<int> m_groupKeys;
    std::vector<CompiledBand> m_groupHeaders, m_groupFooters;
    // Field indexes in slot order; filled by Compile() and fixed afterwards.
    std::vector<int> m_sumFields;
    std::vector<qint64> m_counts;             // per scope: report, then each group level
    std::vector<std::vector<qint64>> m_sums;  // per scope, per summed field
};

}  // namespace

LaidOutReport ReportLayout::Run(const ReportDefinition& definition, ReportRows& rows)
{
    // Throws AppError when the installed report font cannot be found or loaded.
    return Run(definition, rows, ReportFonts::Default());
}

LaidOutReport ReportLayout::Run(const ReportDefinition& definition, ReportRows& rows, const ReportFonts& fonts)
{
    return LayoutRun(definition, rows, fonts).Run();
}

}  // namespace velmira
