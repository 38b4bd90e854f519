// Exports read back: CSV by an RFC 4180 reader, xlsx by openpyxl (a reader
// that shares nothing with the writer), htm and rtf by their escaping.

#include "AnalysisFixture.h"

#include "core/analysis/AnalysisExport.h"
#include "core/analysis/XlsxExportWriter.h"
#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// RFC 4180: fields split at commas outside quotes, "" inside quotes is a
// quote, records end at CRLF outside quotes.
std::vector<QStringList> ReadCsv(const QString& text)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // The doubled quote is tested before the single one, or the first of the pair would
            // end the field. The extra step skips the second quote, so "a""b" reads as a"b.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            // A record is stored only at its CRLF. A last line without one is not returned, so the
            // record count in the test also proves that the file ends properly.
            record << field;
            records.push_back(record);
            record.clear();
            field.clear();
            ++i;
        } else {
            // A lone CR or LF outside quotes is kept as text, because only the pair ends a record.
            field += c;
        }
    }
    return records;
}

// Every sheet's cells as openpyxl reads them: [[sheet name, [[cell, …], …]], …],
// numbers as JSON numbers, texts as strings.
QJsonArray ReadXlsx(const QString& path)
{
    const QString script =
        u"import json, sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
        "print(json.dumps([[ws.title, [[c for c in row] for row in ws.iter_rows(values_only=True)]] "
        "for ws in wb.worksheets], ensure_ascii=False))\n"_s;
    // The system's Python, where the distribution's openpyxl is installed.
    const QString python = QFileInfo::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
    const ProcessResult r = RunProgram(python, {u"-c"_s, script, path});
    // EXPECT and not ASSERT, as ASSERT needs a function that returns nothing. If Python fails, the
    // output does not parse, the array is empty and the caller's size check fails too.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

// Exports the customer data set with one awkward row added and reads the files back. Gono order
// puts 00005 last, so with the head at index 0 the awkward row is at index 5 in each format.
class AnalysisExportTest : public AnalysisFixture {
protected:
    void SetUp() override
    {
        // Comes first because it prepares the database that the insert below writes to.
        AnalysisFixture::SetUp();
        // Texts that quoting and escaping must carry through.
        InsertRow(dm(), u"Gomast"_s,
                  {{u"Gono"_s, u"00005"_s},
                   {u"Name"_s, u"쉼표, \"따옴표\"\r\n줄바꿈"_s},
                   {u"Juso11"_s, u"<b>&{\\}</b>"_s},
                   {u"Email"_s, u"=1+2"_s},
                   {u"Juno"_s, u"850505-1234567"_s},
                   {u"Outpay"_s, 1234567.0},
                   {u"Nai"_s, 41}});
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Write(ExportFormat format, const QString& name, const QStringList& fields = kFields)
    {
        const QString path = Path(name);
        // Write returns false when it is cancelled and throws when it fails, so true means that
        // the file is complete.
        EXPECT_TRUE(AnalysisExport::Write(AnalysisRows(dm(), Request(0)), fields, path, format));
        return path;
    }

    // The order here is the column order in the file, and the tests rely on it: 2 is the amount, 3
    // the resident number, 5 the text that looks like a formula.
    static inline const QStringList kFields{u"Gono"_s, u"Name"_s, u"Outpay"_s, u"Juno"_s, u"Juso11"_s, u"Email"_s};
    QTemporaryDir dir;
};

TEST_F(AnalysisExportTest, CsvStartsWithTheBomAndRoundTripsItsTexts)
{
    const QByteArray bytes = ReadFileBytes(Write(ExportFormat::Csv, u"list.csv"_s));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\r\n"));
    // Cuts off the three bytes of the mark, which would otherwise become part of the first
    // caption.
    const std::vector<QStringList> csv = ReadCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(csv.size(), 6u);
    EXPECT_EQ(csv[0],
              (QStringList{u"고객번호"_s, u"성명"_s, u"매출금액"_s, u"주민등록번호"_s, u"자택주소1"_s, u"이메일"_s}));
    EXPECT_EQ(csv[1].at(0), u"00001"_s);
    EXPECT_EQ(csv[1].at(2), u"1000"_s);  // a number, without separators
    EXPECT_EQ(csv[4].at(2), QString());  // an empty amount stays empty
    const QStringList& odd = csv[5];
    EXPECT_EQ(odd.at(1), u"쉼표, \"따옴표\"\r\n줄바꿈"_s);
    EXPECT_EQ(odd.at(2), u"1234567"_s);
    EXPECT_EQ(odd.at(3), u"850505-1******"_s);
    EXPECT_EQ(odd.at(4), u"<b>&{\\}</b>"_s);
    // CSV has no cell types, so a leading apostrophe keeps a spreadsheet from calculating the
    // value.
    EXPECT_EQ(odd.at(5), u"'=1+2"_s);  // never a formula
}

TEST_F(AnalysisExportTest, XlsxIsARealWorkbookWithNumbersAsNumbers)
{
    const QJsonArray sheets = ReadXlsx(Write(ExportFormat::Xlsx, u"list.xlsx"_s));
    ASSERT_EQ(sheets.size(), 1);
    // Each sheet is a pair of name and rows, so index 1 holds the rows.
    const QJsonArray rows = sheets.at(0).toArray().at(1).toArray();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.at(0).toArray().at(1).toString(), u"성명"_s);
    const QJsonArray first = rows.at(1).toArray();
    EXPECT_TRUE(first.at(0).isString());  // "00001" keeps its zeros
    EXPECT_EQ(first.at(0).toString(), u"00001"_s);
    ASSERT_TRUE(first.at(2).isDouble());
    EXPECT_EQ(first.at(2).toDouble(), 1000);
    const QJsonArray odd = rows.at(5).toArray();
    EXPECT_EQ(odd.at(1).toString(), u"쉼표, \"따옴표\"\n줄바꿈"_s);  // a cell's line break
    EXPECT_EQ(odd.at(2).toDouble(), 1234567);
    EXPECT_EQ(odd.at(3).toString(), u"850505-1******"_s);
    // Cells have a type in xlsx, so no apostrophe is needed here, unlike in CSV.
    EXPECT_EQ(odd.at(5).toString(), u"=1+2"_s);  // stored as text, not as a formula
    // Customer 00004 has no amount. Its cell stays empty and must not turn into 0.
    EXPECT_TRUE(rows.at(4).toArray().at(2).isNull());
}

TEST_F(AnalysisExportTest, RowsPastASheetsLimitContinueOnTheNextSheetWithTheHead)
{
    const QString path = Path(u"small.xlsx"_s);
    {
        // Five rows at two a sheet give 1 and 2, then 3 and 4, then 5 alone, so three sheets. The
        // inner block ends the writer before Python opens the file.
        XlsxExportWriter w(path, 3);  // the head and two rows a sheet
        w.Header({{u"n"_s, u"번호"_s, ColumnKind::Numeric}, {u"t"_s, u"글"_s, ColumnKind::Text}});
        for (int i = 1; i <= 5; ++i)
            w.Row({i, u"행%1"_s.arg(i)});
        w.Finish();
    }
    const QJsonArray sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 3);
    const QJsonArray third = sheets.at(2).toArray().at(1).toArray();
    ASSERT_EQ(third.size(), 2);
    EXPECT_EQ(third.at(0).toArray().at(0).toString(), u"번호"_s);
    EXPECT_EQ(third.at(1).toArray().at(0).toDouble(), 5);
    // On the second sheet index 0 is the repeated head and index 1 is row 3, so index 2 is row 4.
    EXPECT_EQ(sheets.at(1).toArray().at(1).toArray().at(2).toArray().at(1).toString(), u"행4"_s);
}

TEST_F(AnalysisExportTest, TextHtmlAndRtfEscapeAndMask)
{
    const QString txt = QString::fromUtf8(ReadFileBytes(Write(ExportFormat::Txt, u"list.txt"_s)));
    const QStringList lines = txt.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 7);                                 // head, five rows, the empty end
    EXPECT_EQ(lines.at(5).split(u'\t').at(2), u"1,234,567"_s);  // display texts
    // CR and LF each become a blank. Left as they were, the name would split its row in two and
    // the line count above would be 8.
    EXPECT_EQ(lines.at(5).split(u'\t').at(1), u"쉼표, \"따옴표\"  줄바꿈"_s);
    EXPECT_EQ(lines.at(5).split(u'\t').at(3), u"850505-1******"_s);

    const QString htm = QString::fromUtf8(ReadFileBytes(Write(ExportFormat::Htm, u"list.htm"_s)));
    EXPECT_TRUE(htm.contains(u"<meta charset=\"utf-8\">"_s));
    EXPECT_TRUE(htm.contains(u"<td>&lt;b&gt;&amp;{\\}&lt;/b&gt;</td>"_s)) << htm.toStdString();
    EXPECT_TRUE(htm.contains(u"쉼표, &quot;따옴표&quot;<br>줄바꿈"_s));
    EXPECT_TRUE(htm.contains(u"850505-1******"_s));
    // The amount is shown as 1,234,567, so these digits in one run could only come from an
    // unmasked resident number.
    EXPECT_FALSE(htm.contains(u"1234567"_s));

    const QByteArray rtf = ReadFileBytes(Write(ExportFormat::Rtf, u"list.rtf"_s));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
    // The cast is needed because char may be signed: a UTF-8 byte would then be negative and pass
    // the test. ASSERT stops at the first bad byte and avoids a failure for every one.
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "only ASCII";
    // Without the C++ escapes the expected text is <b>&\{\\\}</b>, with a backslash in front of
    // each of the three special characters.
    EXPECT_TRUE(rtf.contains("<b>&\\{\\\\\\}</b>"));                             // \ { } escaped
    // RTF takes the code unit as a signed 16-bit number, so 49788 is written as -15748. The
    // question mark is what a reader without Unicode shows in its place.
    EXPECT_TRUE(rtf.contains("\\u" + QByteArray::number(qint16(u'쉼')) + "?"));  // Korean as \uN
    EXPECT_TRUE(rtf.contains("\\line "));
    EXPECT_TRUE(rtf.contains("850505-1******"));
}

// The ending is compared without regard to case, and a fitting name is kept as typed. "a.xls" does
// not end in .xlsx, so it becomes "a.xls.xlsx" and the name agrees with the real format.
TEST(AnalysisExportNames, TheExtensionIsAddedUnlessTheNameEndsInIt)
{
    struct Case {
        const char* chosen;
        ExportFormat format;
        const char* written;
    } cases[] = {
        {"list", ExportFormat::Csv, "list.csv"},         {"LIST.CSV", ExportFormat::Csv, "LIST.CSV"},
        {"a.XLSX", ExportFormat::Xlsx, "a.XLSX"},        {"a.xls", ExportFormat::Xlsx, "a.xls.xlsx"},
        {"보고서.htm", ExportFormat::Htm, "보고서.htm"}, {"note.txt", ExportFormat::Rtf, "note.txt.rtf"},
        {"x.Txt", ExportFormat::Txt, "x.Txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalysisExport::FileName(QString::fromUtf8(c.chosen), c.format), QString::fromUtf8(c.written));
    EXPECT_EQ(AnalysisExport::FileTypes().last(), u"Microsoft Excel Workbook (*.xlsx)"_s);
}

TEST_F(AnalysisExportTest, AFailureOrACancelLeavesNoFileAndAnOldOneUntouched)
{
    // An unwritable place: the message names the path, nothing is left.
    const QString blocked = Path(u"no-such-folder/list.csv"_s);
    try {
        AnalysisExport::Write(AnalysisRows(dm(), Request(0)), kFields, blocked, ExportFormat::Csv);
        ADD_FAILURE() << "written";
    } catch (const AppError& e) {
        // The path is shown with the platform's own separators, so the expected text is converted
        // the same way.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(blocked))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(blocked));

    // Cancelled after the first progress: the old file stays as it was.
    {
        Dm::Transaction tx(dm());
        // Together with the five rows already there this makes 2500, enough for a second progress
        // report if the cancel were ignored.
        for (int i = 6; i <= 2500; ++i)
            InsertRow(dm(), u"Gomast"_s, {{u"Gono"_s, QString::number(i).rightJustified(5, u'0')}});
        tx.Commit();
    }
    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx}) {
        const QString path = Path(u"old."_s + AnalysisExport::Extension(format));
        // The target exists beforehand, so the test can tell an untouched file from one that was
        // emptied, replaced or removed.
        WriteFileBytes(path, "old contents");
        int calls = 0;
        EXPECT_FALSE(AnalysisExport::Write(AnalysisRows(dm(), Request(0)), kFields, path, format,
                                           [&](qint64 done, qint64 total) {
                                               EXPECT_EQ(total, 2500);
                                               EXPECT_EQ(done, 1000);
                                               // The first call returns false, which cancels. A
                                               // further call would return true and raise the count
                                               // to 2, which the check below would catch.
                                               return ++calls > 1;
                                           }));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ReadFileBytes(path), QByteArray("old contents"));
        // The unfinished output must be gone as well. Hidden files are listed too, so a leftover
        // with .export in its name cannot escape notice.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(u".export"_s), QStringList());
    }
    // Unknown columns are refused.
    EXPECT_THROW(
        AnalysisExport::Write(AnalysisRows(dm(), Request(0)), {u"Nope"_s}, Path(u"x.csv"_s), ExportFormat::Csv),
        AppError);
}

}  // namespace
