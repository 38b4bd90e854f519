#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmira {

class Dm;

// What a refill of the label queue put in it.
struct BarcodeLabelRefill {
    int blanks = 0;
    int labels = 0;  // labels with a product on them
    // "name (barcode)" of each product whose barcode is no valid EAN-13:
    // its labels print the name, the price and the barcode text, no bars.
    QStringList withoutBars;
};

// The label queue (the Barcode table), refilled from the stock-in working
// list (SangpumInTmp) before every print of the label sheet.
class BarcodeLabelQueue {
public:
    // One label sheet less one: more blanks than that would leave a whole
    // sheet empty.
    static constexpr int MaxBlanks = 64;

    // Called after each label written: the working line (from 1) of lines,
    // and the label (from 1) of that line's labels.
    using Progress = std::function<void(int line, int lines, int label, int labels)>;

    static QString EmptyListMessage();    // "인쇄할 상품이 없습니다."
    static QString BlanksRangeMessage();  // blanks outside 0 to MaxBlanks

    // True when the stock-in working list has a line.
    static bool HasWorkingLines(Dm& dm);

    // Empties the queue and fills it again in one transaction: blanks blank
    // labels, then for each working line in entry order whose quantity is
    // above 0, whose print mark is set and whose barcode is not empty, as
    // many labels as its quantity (barcode, name, sale price as a whole
    // number). Throws AppError with EmptyListMessage when the working list
    // is empty, BlanksRangeMessage for blanks outside 0 to MaxBlanks, and
    // the cause when writing fails; the queue is then left as it was.
    static BarcodeLabelRefill Refill(Dm& dm, int blanks, const Progress& progress = {});

    // The message shown before the sheet when some labels get no bars:
    // "바코드가 올바르지 않아 막대 없이 인쇄됩니다:" and one product a line.
    static QString WithoutBarsMessage(const QStringList& products);
};

}  // namespace velmira
