#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmira::test {

// A PDF read back with pdftotext (poppler-utils): the text of each page
// (pages split at form feeds), and the words with their boxes in mm.
struct PdfWord {
    int page = 0;  // from 0
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;  // mm from the page's top left
};

// The text of every page in reading order ("-layout" keeps a printed line
// on one line). Fails the test when pdftotext cannot read the file.
QStringList PdfPages(const QString& pdf, bool layout = true);
std::vector<PdfWord> PdfWords(const QString& pdf);
// The fonts the PDF names (pdffonts), with whether each is embedded.
QString PdfFonts(const QString& pdf);

}  // namespace velmira::test
