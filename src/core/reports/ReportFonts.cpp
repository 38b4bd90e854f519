/*
 * Locates the report typeface on disk, registers it with Qt and turns text into millimetre widths
 * and heights. Default() searches the folders once and builds a shared instance; the constructor
 * registers the files and keeps the family name that later fonts are made from. Each measurement
 * goes through Raw(), which caches one QRawFont per weight, size and resolution, except for text
 * with characters the regular face lacks, which is measured through QFontMetricsF instead. The
 * measuring functions are const but may add to that cache.
 */
#include "core/reports/ReportFonts.h"

#include "core/common/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStandardPaths>

#include <memory>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Layout measures at the resolution the PDF is written with, where hinting
// no longer bends the advances.
constexpr double MeasureDpi = 1200.0;

// The order is the search priority: removeDuplicates keeps the first occurrence, so the nanum
// folder stays in front of whatever Qt reports.
QStringList FontFolders()
{
    QStringList folders{u"/usr/share/fonts/truetype/nanum"_s};
    folders << QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << u"/usr/share/fonts"_s << u"/usr/local/share/fonts"_s;
    folders.removeDuplicates();
    return folders;
}

}  // namespace

QString ReportFonts::FindFontFile(const QString& fileName)
{
    // A direct look in each folder comes first because it costs one file test per folder; the
    // recursive walk below runs only when that finds nothing.
    for (const QString& folder : FontFolders()) {
        if (QFileInfo(QDir(folder).filePath(fileName)).isFile())
            return QDir(folder).filePath(fileName);
    }
    for (const QString& folder : FontFolders()) {
        QDirIterator it(folder, {fileName}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            return it.next();
    }
    return {};
}

const ReportFonts& ReportFonts::Default()
{
    static std::unique_ptr<ReportFonts> fonts;
    // Stored only once construction succeeds, so after an AppError the next call searches again. A
    // missing bold file arrives as an empty path, which the constructor accepts.
    if (!fonts) {
        const QString regular = FindFontFile(u"NanumGothic.ttf"_s);
        if (regular.isEmpty())
            throw AppError(
                u"보고서 글꼴 NanumGothic(NanumGothic.ttf)을 찾을 수 없습니다. fonts-nanum 패키지를 설치하십시오. "
                "찾아본 폴더: %1"_s.arg(FontFolders().join(u", "_s)));
        fonts = std::make_unique<ReportFonts>(regular, FindFontFile(u"NanumGothicBold.ttf"_s));
    }
    return *fonts;
}

ReportFonts::ReportFonts(const QString& regularFile, const QString& boldFile)
{
    // The cast also yields null when there is no application object at all, so both cases end here
    // before the font database is touched.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw AppError(u"보고서를 만들려면 그래픽 응용 프로그램(QGuiApplication)이 필요합니다."_s);
    const int id = QFontDatabase::addApplicationFont(regularFile);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw AppError(u"보고서 글꼴 파일을 읽을 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(regularFile)));
    m_family = families.first();
    // Only the regular file's family name is kept. Font() asks for that family with the bold flag,
    // so the bold face is used only if it registers under the same name.
    if (!boldFile.isEmpty())
        QFontDatabase::addApplicationFont(boldFile);
    m_measureDevice = QImage(1, 1, QImage::Format_RGB32);
    // QImage takes dots per metre: 1200 / 0.0254 rounds to 47244.
    const int dotsPerMeter = qRound(MeasureDpi / 0.0254);
    m_measureDevice.setDotsPerMeterX(dotsPerMeter);
    m_measureDevice.setDotsPerMeterY(dotsPerMeter);
}

double ReportFonts::PointSize(ReportStyle style)
{
    switch (style) {
        case ReportStyle::Small:
            return 8;
        case ReportStyle::Larger:
        case ReportStyle::BoldLarger:
            return 12;
        case ReportStyle::Title:
            return 16;
        case ReportStyle::Normal:
        case ReportStyle::Bold:
            break;
    }
    return 10;
}

bool ReportFonts::IsBold(ReportStyle style)
{
    return style == ReportStyle::Bold || style == ReportStyle::BoldLarger || style == ReportStyle::Title;
}

QFont ReportFonts::Font(bool bold, double pointSize) const
{
    QFont font(m_family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setKerning(false);  // glyph runs place plain advances
    return font;
}

// Returns a reference into m_cache, which the next miss may move when the vector grows. Use it
// before calling Raw() again, or take the copy RawFont() gives.
const QRawFont& ReportFonts::Raw(bool bold, double pointSize, double dpi) const
{
    for (const Cached& c : m_cache) {
        if (c.bold == bold && c.pointSize == pointSize && c.dpi == dpi)
            return c.raw;
    }
    QRawFont raw = QRawFont::fromFont(Font(bold, pointSize));
    // Points become device pixels: 10 pt at 1200 dpi is 10 * 1200 / 72, about 166.7 pixels.
    raw.setPixelSize(pointSize * dpi / 72.0);
    m_cache.push_back({bold, pointSize, dpi, raw});
    return m_cache.back().raw;
}

QRawFont ReportFonts::RawFont(bool bold, double pointSize, double dpi) const
{
    return Raw(bold, pointSize, dpi);
}

bool ReportFonts::HasGlyphs(const QString& text) const
{
    // Size does not change which glyphs a face has, so one fixed size serves every query. The
    // regular face answers for bold text too.
    const QRawFont& raw = Raw(false, 10, MeasureDpi);
    for (const QChar c : text) {
        if (c.isSurrogate() || (!c.isSpace() && !raw.supportsCharacter(c)))
            return false;
    }
    return true;
}

void ReportFonts::AdvancesMm(const QString& text, bool bold, double pointSize, std::vector<double>& out) const
{
    out.resize(text.size());
    if (!HasGlyphs(text)) {
        const QFontMetricsF metrics(Font(bold, pointSize), &m_measureDevice);
        // Each character is measured alone, so out keeps one entry per QChar. A surrogate pair
        // puts its whole width on the high half and 0 on the low half, which keeps the sum right.
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] =
                text.at(i).isLowSurrogate()
                    ? 0.0
                    : metrics.horizontalAdvance(text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1)) * 25.4 / MeasureDpi;
        return;
    }
    const QRawFont& raw = Raw(bold, pointSize, MeasureDpi);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    // Pixels at 1200 dpi become millimetres: an advance of 600 pixels is 600 * 25.4 / 1200 = 12.7
    // mm.
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = i < advances.size() ? advances.at(i).x() * 25.4 / MeasureDpi : 0.0;
}

double ReportFonts::WidthMm(const QString& text, bool bold, double pointSize) const
{
    // Kept between calls so that measuring many short texts does not allocate each time;
    // AdvancesMm resizes and overwrites it.
    thread_local std::vector<double> advances;
    AdvancesMm(text, bold, pointSize, advances);
    double width = 0;
    for (double a : advances)
        width += a;
    return width;
}

double ReportFonts::AscentMm(bool bold, double pointSize) const
{
    return Raw(bold, pointSize, MeasureDpi).ascent() * 25.4 / MeasureDpi;
}

double ReportFonts::LineHeightMm(bool bold, double pointSize) const
{
    const QRawFont& raw = Raw(bold, pointSize, MeasureDpi);
    return (raw.ascent() + raw.descent() + raw.leading()) * 25.4 / MeasureDpi;
}

}  // namespace velmira
