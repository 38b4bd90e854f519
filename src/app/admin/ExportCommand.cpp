// velmira-admin export: writes a data set of the analysis screen to a file,
// as its "저장" does.

#include "app/admin/AdminCommand.h"
#include "app/admin/ExistingHome.h"

#include "core/analysis/AnalysisConditions.h"
#include "core/analysis/AnalysisDataSet.h"
#include "core/analysis/AnalysisExport.h"
#include "core/analysis/AnalysisRows.h"
#include "core/common/AppError.h"
#include "core/common/Clock.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

// This must stay above exportCommand: statics of one source file are set up in order, and the
// registrar copies this text.
const QString Usage =
    u"export ITEM FILE [--from YYYY-MM-DD --to YYYY-MM-DD] [--where FIELD=LOW..HIGH]… [--sort FIELD[:desc]] "
    "[--staff NAME]"_s;

int UsageError(AdminContext& ctx, const QString& message)
{
    ctx.err << message << "\n사용법: velmira-admin [--home DIR] " << Usage << "\n";
    return 2;
}

// The pattern fixes the shape and QDate checks the calendar: 2023-02-30 has the right shape but is
// no day, so it is refused.
bool IsDate(const QString& text)
{
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    return form.match(text).hasMatch() && QDate::fromString(text, u"yyyy-MM-dd"_s).isValid();
}

// Exit codes: 2 for a wrong command line, 1 for an AppError from the conditions, the home or the
// export, 0 once the file is written.
int RunExport(AdminContext& ctx)
{
    if (ctx.args.size() < 2)
        return UsageError(ctx, u"항목과 파일을 지정하십시오."_s);
    AnalysisRequest request;
    request.item = AnalysisDataSets::Find(ctx.args.at(0));
    if (request.item < 0)
        return UsageError(ctx, u"알 수 없는 분석 항목입니다: %1"_s.arg(ctx.args.at(0)));
    const AnalysisDataSet& set = AnalysisDataSets::At(request.item);
    if (set.IsSeparator())
        return UsageError(ctx, u"구분선은 자료가 아닙니다: %1"_s.arg(ctx.args.at(0)));
    const QString file = ctx.args.at(1);
    ExportFormat format;
    if (!AnalysisExport::FormatOfExtension(QFileInfo(file).suffix(), &format))
        return UsageError(ctx, u"파일 형식은 확장자로 정합니다 (txt, csv, htm, rtf, xlsx): %1"_s.arg(file));

    // The default period is the current month, its last day found by stepping back from the next
    // month's first: in February 2024, 2024-02-01 plus a month is 2024-03-01, less a day
    // 2024-02-29.
    const QDate today = Clock::Today();
    const QDate first(today.year(), today.month(), 1);
    request.startDate = first.toString(u"yyyy-MM-dd"_s);
    request.endDate = first.addMonths(1).addDays(-1).toString(u"yyyy-MM-dd"_s);
    // Conditions are kept as text until all options are read, because Make can throw AppError and
    // belongs in the try block below.
    std::vector<std::tuple<QString, QString, QString>> where;
    // Options come as flag and value pairs after ITEM and FILE, hence the start at 2 and the step
    // of 2. A repeated --where adds a condition, while for the other flags the last value wins.
    for (qsizetype i = 2; i < ctx.args.size(); i += 2) {
        const QString flag = ctx.args.at(i);
        if (i + 1 >= ctx.args.size())
            return UsageError(ctx, u"%1에 값을 지정하십시오."_s.arg(flag));
        const QString value = ctx.args.at(i + 1);
        if (flag == u"--from"_s || flag == u"--to"_s) {
            if (!IsDate(value))
                return UsageError(ctx, u"%1의 날짜가 올바르지 않습니다 (YYYY-MM-DD): %2"_s.arg(flag, value));
            (flag == u"--from"_s ? request.startDate : request.endDate) = value;
        } else if (flag == u"--where"_s) {
            // For "age=20..30", eq is 3 and dots is 6, which gives "age", "20" and "30". The dots
            // are sought after the equals sign, so dots in the field name do not split it. An
            // empty field is refused, but an empty bound is passed on to Make.
            const qsizetype eq = value.indexOf(u'='), dots = value.indexOf(u".."_s, eq + 1);
            if (eq <= 0 || dots < 0)
                return UsageError(ctx, u"--where는 FIELD=LOW..HIGH 꼴로 지정하십시오: %1"_s.arg(value));
            where.emplace_back(value.left(eq), value.mid(eq + 1, dots - eq - 1), value.mid(dots + 2));
        } else if (flag == u"--sort"_s) {
            // The 5 chopped off is the length of ":desc", matched in either case; other text stays
            // part of the field name.
            const bool desc = value.endsWith(u":desc"_s, Qt::CaseInsensitive);
            request.sort = AnalysisSort{desc ? value.chopped(5) : value, desc};
        } else if (flag == u"--staff"_s) {
            request.staff = value;
        } else {
            return UsageError(ctx, u"알 수 없는 옵션입니다: %1"_s.arg(flag));
        }
    }

    try {
        // A condition that Make refuses stops the command before the home is opened.
        for (const auto& [field, low, high] : where)
            request.SetCondition(AnalysisConditions::Make(set, field, low, high));
        const OpenedDatabase db = OpenExistingHome(ctx.home);
        const AnalysisRows rows(*db.dm, request);
        // The count is taken before writing but printed after it, so "rows:" appears only when
        // Write has returned.
        const qint64 count = rows.Count();
        AnalysisExport::Write(rows, {}, file, format);
        ctx.out << "rows: " << count << "\n";
        return 0;
    } catch (const AppError& e) {
        ctx.err << e.message() << "\n";
        return 1;
    }
}

const AdminCommandRegistrar exportCommand(u"export"_s, Usage,
                                          u"분석 자료(ITEM: 번호나 항목 이름)를 파일로 저장합니다; 형식은 "
                                          "확장자로 정합니다 (txt, csv, htm, rtf, xlsx)."_s,
                                          &RunExport);

}  // namespace
