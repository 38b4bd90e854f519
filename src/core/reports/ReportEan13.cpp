#include "core/reports/ReportEan13.h"

#include "core/reports/ReportFonts.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace velmira {

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;
// zint draws one module as one vector unit at this scale.
constexpr float UnitPerModule = 0.5f;
constexpr float DefaultBarModules = 50.0f;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

bool ReportEan13::Encodable(const QString& digits)
{
    if (digits.size() != 13)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < 13; ++i) {
        const QChar c = digits.at(i);
        if (c < u'0' || c > u'9')
            return false;
        if (i < 12)
            sum += (c.unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    return (10 - sum % 10) % 10 == digits.at(12).unicode() - u'0';
}

bool ReportEan13::Place(const QRectF& box, const QString& digits, const ReportFonts& fonts,
                        std::vector<PlacedItem>& out)
{
    // zint would pad a short text or read five digits as an add-on; only a
    // complete code is handed to it.
    if (!Encodable(digits))
        return false;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return false;
    symbol->symbology = BARCODE_EANX_CHK;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->scale = UnitPerModule;
    symbol->height = DefaultBarModules;
    const QByteArray data = digits.toLatin1();
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) !=
            0 ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) != 0 || !symbol->vector || symbol->vector->width <= 0)
        return false;
    const zint_vector& vector = *symbol->vector;

    const double module = std::max(MinModuleMm, box.width() / vector.width);
    const double left = box.x() + (box.width() - vector.width * module) / 2;
    // Below the bars zint keeps the guard bars' descent and the digits; that
    // part keeps its proportions and the bars take the rest of the box.
    const double bars = symbol->height;
    const double below = vector.height - bars;
    const double stretchedBars = std::max(box.height() / module - below, below);
    const auto y = [&](double units) {
        const double modules = units <= bars ? units * stretchedBars / bars : stretchedBars + (units - bars);
        return box.y() + modules * module;
    };

    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
        if (r->colour != -1)
            continue;  // only the foreground is painted
        PlacedItem bar;
        bar.kind = PlacedItem::Kind::Fill;
        bar.mm = QRectF(QPointF(left + r->x * module, y(r->y)),
                        QPointF(left + (r->x + r->width) * module, y(r->y + r->height)));
        out.push_back(std::move(bar));
    }
    for (const zint_vector_string* s = vector.strings; s; s = s->next) {
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(s->text), s->length);
        // zint's letter size, made smaller when our letters are wider than
        // the room zint leaves for them.
        double pointSize = s->fsize * module / MmPerPoint;
        double width = fonts.WidthMm(text, false, pointSize);
        // A digit set beside the bars stays inside the quiet zone.
        double roomModules = s->width;
        if (s->halign == 2)
            roomModules = std::min<double>(roomModules, s->x);
        else if (s->halign == 1)
            roomModules = std::min<double>(roomModules, vector.width - s->x);
        const double room = roomModules * module;
        if (room > 0 && width > room) {
            pointSize *= room / width;
            width = room;
        }
        const double anchor = left + s->x * module;
        PlacedItem item;
        item.kind = PlacedItem::Kind::Text;
        item.text = text;
        item.pointSize = pointSize;
        const double x = s->halign == 1 ? anchor : s->halign == 2 ? anchor - width : anchor - width / 2;
        item.mm = QRectF(x, y(s->y), width, 0);
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace velmira
