// velmira-admin report: lists the reports, and writes one as a PDF so any
// report can be scheduled and checked without a window.

#include "app/admin/AdminCommand.h"
#include "app/admin/AdminReport.h"
#include "app/admin/ExistingHome.h"

#include "core/common/AppError.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPdf.h"

#include <QDir>
#include <QRegularExpression>

using namespace velmira;
using namespace Qt::StringLiterals;

std::map<QString, AdminReportInfo>& AdminReports::All()
{
    // A local static is created on the first call, so registrars in other source files can add
    // themselves during start-up whatever order those files are initialised in. The map sorts by
    // name, which gives the listing its order.
    static std::map<QString, AdminReportInfo> reports;
    return reports;
}

namespace {

// Must be defined before reportCommand, which copies it during static initialisation.
const QString Usage =
    u"report [NAME --out FILE.pdf [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--date YYYY-MM-DD] "
    "[--staff NAME] [--blank N] [--set ITEM]]"_s;

struct OptionName {
    const char16_t* flag;
    ReportOptions::Option bit;
};
// Serves both parsing and the listing, where options appear in this order. --out is absent because
// every report needs it and no mask bit stands for it.
constexpr OptionName OptionNames[] = {
    {u"--from", ReportOptions::From},   {u"--to", ReportOptions::To},       {u"--date", ReportOptions::Date},
    {u"--staff", ReportOptions::Staff}, {u"--blank", ReportOptions::Blank}, {u"--set", ReportOptions::Set},
};

QString OptionsText(unsigned bits)
{
    // Keyed by option bit. A new option needs an entry here, one in OptionNames and a case in
    // RunReport; without this entry the listing would show the flag with no value name.
    static const QHash<unsigned, QString> values{
        {ReportOptions::From, u"YYYY-MM-DD"_s}, {ReportOptions::To, u"YYYY-MM-DD"_s},
        {ReportOptions::Date, u"YYYY-MM-DD"_s}, {ReportOptions::Staff, u"NAME"_s},
        {ReportOptions::Blank, u"N"_s},         {ReportOptions::Set, u"ITEM"_s},
    };
    QStringList parts;
    for (const OptionName& o : OptionNames) {
        // For attendance-person the mask is Date (4) | Staff (8) = 12, which yields "[--date
        // YYYY-MM-DD] [--staff NAME]".
        if (bits & o.bit)
            parts << u"[%1 %2]"_s.arg(QString::fromUtf16(o.flag), values.value(o.bit));
    }
    return parts.join(u' ');
}

int ListReports(AdminContext& ctx)
{
    for (const auto& [name, info] : AdminReports::All()) {
        ctx.out << name << " --out FILE.pdf";
        const QString options = OptionsText(info.options);
        if (!options.isEmpty())
            ctx.out << ' ' << options;
        ctx.out << "\n      " << info.summary << "\n";
    }
    return 0;
}

// Wrong usage: the message and exit code 2, nothing written.
int UsageError(AdminContext& ctx, const QString& message)
{
    ctx.err << message << "\n사용법: velmira-admin [--home DIR] " << Usage << "\n";
    return 2;
}

// Empty both for text of another shape and for a day the calendar lacks, such as 2023-02-30; the
// caller reports the two alike.
std::optional<QDate> ParseDate(const QString& text)
{
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Exit codes: 2 for a wrong command line, 1 for an AppError while opening, building or writing, 0
// on success or after the listing.
int RunReport(AdminContext& ctx)
{
    // The bare command lists the reports without opening a home.
    if (ctx.args.isEmpty())
        return ListReports(ctx);
    const QString name = ctx.args.first();
    const auto report = AdminReports::All().find(name);
    if (report == AdminReports::All().end())
        return UsageError(ctx, u"알 수 없는 보고서입니다: %1 (목록: velmira-admin report)"_s.arg(name));

    QString out;
    ReportOptions options;
    // Starts after NAME and reads pairs. The word after a flag is taken as its value whatever it
    // looks like, so "--out --from" names a file "--from". A repeated flag overrides the earlier
    // value.
    for (qsizetype i = 1; i < ctx.args.size(); i += 2) {
        const QString flag = ctx.args.at(i);
        if (i + 1 >= ctx.args.size())
            return UsageError(ctx, u"%1에 값을 지정하십시오."_s.arg(flag));
        const QString value = ctx.args.at(i + 1);
        if (flag == u"--out"_s) {
            out = value;
            continue;
        }
        // The comparison is exact: neither another case nor "--from=2024-01-01" matches a flag.
        const auto known = std::find_if(std::begin(OptionNames), std::end(OptionNames),
                                        [&](const OptionName& o) { return flag == QString::fromUtf16(o.flag); });
        if (known == std::end(OptionNames))
            return UsageError(ctx, u"알 수 없는 옵션입니다: %1"_s.arg(flag));
        // Every flag in OptionNames has its case here; an option added there without one would be
        // accepted and its value dropped.
        switch (known->bit) {
            case ReportOptions::From:
            case ReportOptions::To:
            case ReportOptions::Date: {
                // The three date flags share one parser, and the nested conditional below picks
                // the member to assign. Members left unset let the report choose its own default.
                const std::optional<QDate> date = ParseDate(value);
                if (!date)
                    return UsageError(ctx, u"%1의 날짜가 올바르지 않습니다 (YYYY-MM-DD): %2"_s.arg(flag, value));
                (known->bit == ReportOptions::From ? options.from
                 : known->bit == ReportOptions::To ? options.to
                                                   : options.date) = date;
                break;
            }
            case ReportOptions::Blank: {
                bool ok = false;
                const int n = value.toInt(&ok);
                // Text that is not a number or overflows int clears ok. Zero is allowed and means
                // no blank labels.
                if (!ok || n < 0)
                    return UsageError(ctx, u"--blank에는 0 이상의 정수를 지정하십시오: %1"_s.arg(value));
                options.blank = n;
                break;
            }
            case ReportOptions::Staff:
                options.staff = value;
                break;
            case ReportOptions::Set:
                options.set = value;
                break;
        }
        // A malformed value is named first, whichever report it was for.
        if (!(report->second.options & known->bit))
            return UsageError(ctx, u"%1 보고서는 %2 옵션을 받지 않습니다."_s.arg(name, flag));
    }
    // Catches both a missing --out and an empty value, before the home is opened.
    if (out.isEmpty())
        return UsageError(ctx, u"--out에 PDF 파일을 지정하십시오."_s);

    // The order matters: the report is built and laid out in full before the PDF is written, so a
    // refusal such as "정보가 없습니다." leaves the output file untouched. db stays open for the whole
    // block, since the rows may still be read during layout.
    try {
        const OpenedDatabase db = OpenExistingHome(ctx.home);
        PreparedReport prepared = report->second.build(*db.dm, options);
        const LaidOutReport laid = ReportLayout::Run(prepared.definition, *prepared.rows);
        ReportPdf::Write(laid, out);
        ctx.out << "pages: " << laid.pages.size() << "\nrows: " << laid.rows << "\n";
        return 0;
    } catch (const AppError& e) {
        // The text the form would show, as it stands.
        ctx.err << e.message() << "\n";
        return 1;
    }
}

// The final true sets gui, because measuring and painting text in Qt needs a QGuiApplication. It
// holds for the plain listing too, as the flag belongs to the command.
const AdminCommandRegistrar reportCommand(u"report"_s, Usage,
                                          u"보고서 목록과 각 보고서의 옵션을 보여주고, NAME을 주면 그 보고서를 "
                                          "PDF로 씁니다 (pages: N, rows: N)."_s,
                                          &RunReport, true);

}  // namespace
