// velmira-admin backup, restore and repair: the data maintenance of the
// "자료관리" menu for scheduled jobs, printing what the forms show.

#include "app/admin/AdminCommand.h"
#include "app/admin/ExistingHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/maintenance/ArchiveWriter.h"
#include "core/maintenance/BackupFolder.h"
#include "core/maintenance/DataRestore.h"
#include "core/maintenance/TableRepair.h"
#include "core/shell/InstanceGuard.h"

#include <QDir>
#include <QFileInfo>

using namespace velmira;
using namespace Qt::StringLiterals;

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Restore and repair replace or rewrite the file under the program's feet:
// they run only while no copy of the program holds the home.
void HoldHome(InstanceGuard& guard, const QString& home)
{
    // The folder is tested before the guard is acquired, so a mistyped --home is reported as
    // missing and not as in use.
    if (!QFileInfo(home).isDir())
        throw AppError(u"홈 폴더가 없습니다: %1"_s.arg(Native(QFileInfo(home).absoluteFilePath())));
    // Only AlreadyRunning is refused; any other outcome lets the command go on. The guard belongs
    // to the caller, which keeps it for the whole operation.
    if (guard.Acquire() == InstanceGuard::Outcome::AlreadyRunning)
        throw AppError(u"프로그램이 이 홈을 사용하고 있습니다: %1. 프로그램을 닫고 다시 실행하십시오."_s.arg(
            Native(QFileInfo(home).absoluteFilePath())));
}

int RunBackup(AdminContext& ctx)
{
    if (ctx.args.size() > 1)
        throw AppError(u"사용법: velmira-admin [--home DIR] backup [FILE]"_s);
    const OpenedDatabase db = OpenExistingHome(ctx.home);
    // Without FILE the name comes from today's date in the folder that BackupFolder::Ensure gives
    // for this database. A relative FILE is resolved against the working directory, not the home,
    // and Ensure is then not called.
    const QString target = ctx.args.isEmpty()
                               ? QDir(BackupFolder::Ensure(*db.dm)).filePath(BackupFolder::DailyName(Clock::Today()))
                               : QFileInfo(ctx.args.first()).absoluteFilePath();
    const ArchiveResult r = ArchiveWriter::Write(DataFolders::OfHome(), target);
    ctx.out << "저장경로: " << Native(r.path) << "\n";
    // Set only when an earlier backup was kept under another name, which the user then needs to
    // know.
    if (!r.earlierKeptAs.isEmpty())
        ctx.out << "이전 백업: " << Native(r.earlierKeptAs) << "\n";
    ctx.out << r.files << " 개의 파일을 압축하였습니다.\n";
    return 0;
}

int RunRestore(AdminContext& ctx)
{
    if (ctx.args.size() != 1)
        throw AppError(u"사용법: velmira-admin [--home DIR] restore FILE"_s);
    const QString archive = QFileInfo(ctx.args.first()).absoluteFilePath();
    // Declared before db on purpose: locals are destroyed in reverse order, so the database handle
    // goes before the guard does.
    InstanceGuard guard(ctx.home);
    HoldHome(guard, ctx.home);
    const OpenedDatabase db = OpenExistingHome(ctx.home);

    DataRestore restore(DataFolders::OfHome());
    // Prepare comes first, so an archive it throws on ends the command before the safety copy is
    // written and before Apply touches the current data.
    const ExtractedArchive contents = restore.Prepare(archive);
    const QString safety = QDir(BackupFolder::Ensure(*db.dm)).filePath(BackupFolder::AutoName(Clock::Today()));
    // The current data must be saved before Apply. If this throws, Apply is not reached; if Apply
    // fails later, saved.path tells the user where the data is.
    const ArchiveResult saved = restore.WriteSafetyArchive(safety);
    ctx.out << "현재 자료 저장: " << Native(saved.path) << "\n";
    const DataRestore::Outcome outcome = restore.Apply(*db.dm);
    // Any outcome but Restored exits with 1 and prints the reason for the failed reopening. Only
    // Lost adds the path of the safety copy, as the earlier data cannot be opened either.
    if (outcome != DataRestore::Outcome::Restored) {
        // The text separates its lines with carriage returns, which a console would not show as
        // new lines.
        ctx.err << QString(DataRestore::ReopenFailedText()).replace(u'\r', u'\n') << "\n"
                << "(" << restore.ReopenFailure() << ")\n";
        if (outcome == DataRestore::Outcome::Lost)
            ctx.err << "이전 자료도 열 수 없습니다. 현재 자료는 " << Native(saved.path) << "에 있습니다.\n";
        return 1;
    }
    ctx.out << "압축 풀기 완료 : " << contents.Count() << "\n";
    return 0;
}

int RunRepair(AdminContext& ctx)
{
    if (!ctx.args.isEmpty())
        throw AppError(u"사용법: velmira-admin [--home DIR] repair"_s);
    InstanceGuard guard(ctx.home);
    HoldHome(guard, ctx.home);
    const OpenedDatabase db = OpenExistingHome(ctx.home);
    // Sound() decides both the stream the message goes to and the exit code. The sizes are printed
    // whenever the file was compacted, whatever Sound() says.
    const TableRepairResult r = TableRepair::Run(*db.dm);
    QString message = r.Message();
    message.replace(u'\r', u'\n');
    (r.Sound() ? ctx.out : ctx.err) << message << "\n";
    if (r.compacted)
        ctx.out << "파일 크기: " << r.sizeBefore << " → " << r.sizeAfter << " 바이트\n";
    return r.Sound() ? 0 : 1;
}

const AdminCommandRegistrar backupCommand(
    u"backup"_s, u"backup [FILE]"_s, u"자료를 압축 파일로 저장합니다 (FILE이 없으면 백업 폴더의 오늘 날짜 파일)."_s,
    &RunBackup);
const AdminCommandRegistrar restoreCommand(
    u"restore"_s, u"restore FILE"_s,
    u"압축 파일의 자료로 복구합니다. 현재 자료는 먼저 Auto_ 파일로 저장합니다. 프로그램이 실행 중이면 거절합니다."_s,
    &RunRestore);
const AdminCommandRegistrar repairCommand(u"repair"_s, u"repair"_s,
                                          u"모든 테이블의 인덱스를 다시 만들고 검사한 뒤 파일을 최적화합니다."_s,
                                          &RunRepair);

}  // namespace
