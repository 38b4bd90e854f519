#pragma once

#include "core/reports/ReportItem.h"

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QString>

#include <vector>

namespace velmira {

// The letters of every report: NanumGothic, regular and bold, embedded in
// each PDF. Text is measured here in millimetres, with the same glyph
// advances the painter places, so what the layout fits is what prints.
// Needs a QGuiApplication (an offscreen one does).
class ReportFonts {
public:
    // The fonts of the given files (the bold one may be missing: bold is
    // then drawn from the regular letters). Throws AppError naming the file
    // when the regular font cannot be read, or when the program has no
    // QGuiApplication.
    ReportFonts(const QString& regularFile, const QString& boldFile);

    // NanumGothic as installed, found once. Throws AppError naming the
    // folders searched when it is not installed.
    static const ReportFonts& Default();
    // The first file of that name in the system's font folders; empty when
    // there is none.
    static QString FindFontFile(const QString& fileName);

    static double PointSize(ReportStyle style);
    static bool IsBold(ReportStyle style);

    const QString& Family() const { return m_family; }
    QFont Font(bool bold, double pointSize) const;
    // The font at a device resolution in dots per inch, for glyph runs.
    QRawFont RawFont(bool bold, double pointSize, double dpi) const;
    // False when some character has no glyph in NanumGothic (it is then
    // drawn through Qt's font fallback instead of a glyph run).
    bool HasGlyphs(const QString& text) const;

    double WidthMm(const QString& text, bool bold, double pointSize) const;
    // The advance of every character of text, in mm.
    void AdvancesMm(const QString& text, bool bold, double pointSize, std::vector<double>& out) const;
    double AscentMm(bool bold, double pointSize) const;
    double LineHeightMm(bool bold, double pointSize) const;

private:
    struct Cached {
        bool bold;
        double pointSize;
        double dpi;
        QRawFont raw;
    };
    const QRawFont& Raw(bool bold, double pointSize, double dpi) const;

    QString m_family;
    QImage m_measureDevice;
    mutable std::vector<Cached> m_cache;
};

}  // namespace velmira
