/*
 * Builds report items, one function per kind. Each one starts from Make() and fills only the
 * members its kind reads, so the others keep the struct's defaults until a chained setter changes
 * them. Nothing is checked here: field names and scopes are verified when the layout compiles the
 * band.
 */
#include "core/reports/ReportItem.h"

namespace velmira {

namespace {

// Style, fit, pen and scope stay at their defaults, ReportWide being the default scope.
ReportItem Make(ReportItemKind kind, const QRectF& mm)
{
    ReportItem item;
    item.kind = kind;
    item.mm = mm;
    return item;
}

}  // namespace

ReportItem ReportItem::Text(const QRectF& mm, const QString& text)
{
    ReportItem item = Make(ReportItemKind::Text, mm);
    item.text = text;
    return item;
}

// The item's text stays empty; a caller wanting words around the value sets it afterwards.
ReportItem ReportItem::Field(const QRectF& mm, const QString& field, const QString& format)
{
    ReportItem item = Make(ReportItemKind::Field, mm);
    item.field = field;
    item.format = format;
    return item;
}

// scope is ReportWide (-1) or a group level from 0.
ReportItem ReportItem::Counter(const QRectF& mm, int scope, const QString& text)
{
    ReportItem item = Make(ReportItemKind::Counter, mm);
    item.scope = scope;
    item.text = text;
    return item;
}

ReportItem ReportItem::Sum(const QRectF& mm, const QString& field, int scope, const QString& format,
                           const QString& text)
{
    ReportItem item = Make(ReportItemKind::Sum, mm);
    item.field = field;
    item.scope = scope;
    item.format = format;
    item.text = text;
    return item;
}

ReportItem ReportItem::PageNumber(const QRectF& mm, const QString& text)
{
    ReportItem item = Make(ReportItemKind::PageNumber, mm);
    item.text = text;
    return item;
}

// An empty format makes the layout use yyyy-mm-dd.
ReportItem ReportItem::PrintDate(const QRectF& mm, const QString& text, const QString& format)
{
    ReportItem item = Make(ReportItemKind::PrintDate, mm);
    item.text = text;
    item.format = format;
    return item;
}

ReportItem ReportItem::PrintTime(const QRectF& mm, const QString& text)
{
    ReportItem item = Make(ReportItemKind::PrintTime, mm);
    item.text = text;
    return item;
}

ReportItem ReportItem::Computed(const QRectF& mm, TextFunction compute)
{
    ReportItem item = Make(ReportItemKind::Computed, mm);
    item.compute = std::move(compute);
    return item;
}

ReportItem ReportItem::Line(const QRectF& mm)
{
    return Make(ReportItemKind::Line, mm);
}

ReportItem ReportItem::Frame(const QRectF& mm)
{
    return Make(ReportItemKind::Frame, mm);
}

// The function is kept and called at painting time, after layout has finished.
ReportItem ReportItem::Drawn(const QRectF& mm, DrawFunction draw)
{
    ReportItem item = Make(ReportItemKind::Drawn, mm);
    item.draw = std::move(draw);
    return item;
}

// Alignment, style and fit matter only when the digits are printed as text instead of bars.
ReportItem ReportItem::Ean13(const QRectF& mm, const QString& field)
{
    ReportItem item = Make(ReportItemKind::Ean13, mm);
    item.field = field;
    return item;
}

}  // namespace velmira
