/*
 * Reads a PDF back by running the poppler command line tools through RunProgram and parsing what
 * they print. A non-zero exit code is recorded with EXPECT, which does not stop the test, so
 * callers still get whatever could be parsed.
 */
#include "support/core/PdfText.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace velmira::test {

using namespace Qt::StringLiterals;

QStringList PdfPages(const QString& pdf, bool layout)
{
    QStringList args;
    if (layout)
        args << u"-layout"_s;
    args << pdf << u"-"_s;
    const ProcessResult r = RunProgram(u"pdftotext"_s, args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // pdftotext ends each page with a form feed, so two pages "a\fb\f" split into "a", "b" and an
    // empty rest. Only that last piece is dropped; a blank page in the middle stays, which keeps
    // list index and page number in step.
    QStringList pages = r.out.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::vector<PdfWord> PdfWords(const QString& pdf)
{
    const ProcessResult r = RunProgram(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    static const QRegularExpression pageTag(u"<page "_s);
    static const QRegularExpression word(
        u"<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"_s);
    // A point is 1/72 inch, so a width of 595 points becomes about 209.9 mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    std::vector<PdfWord> words;
    // The first page tag raises this to 0, and words take the number of the latest tag above them.
    int page = -1;
    for (const QString& line : r.out.split(u'\n')) {
        if (line.contains(pageTag)) {
            ++page;
            continue;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch())
            words.push_back({page, m.captured(5), m.captured(1).toDouble() * mmPerPoint,
                             m.captured(2).toDouble() * mmPerPoint, m.captured(3).toDouble() * mmPerPoint,
                             m.captured(4).toDouble() * mmPerPoint});
    }
    return words;
}

QString PdfFonts(const QString& pdf)
{
    const ProcessResult r = RunProgram(u"pdffonts"_s, {pdf});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
}

}  // namespace velmira::test
