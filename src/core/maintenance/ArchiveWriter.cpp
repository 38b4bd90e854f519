/*
 * Packs a database copy and the files around it into one zip archive. Write takes a snapshot
 * through a connection of its own, lists it and the folder files as Item values, and registers a
 * FileSource for each with libzip. Their contents are not read at that point: zip_close calls
 * FileSourceCallback to open, read and close the files, and those calls drive the gauges through
 * the shared Progress. PutInPlace then moves the finished file to its real name. The trash
 * function is global to the process, so it has to be set before Write runs.
 */
#include "core/maintenance/ArchiveWriter.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/db/SqlDialect.h"

#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <vector>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Gives each snapshot connection its own name, since Qt's connection names are shared by the whole
// process and Write may run on several threads.
std::atomic<int> g_snapshotSerial{0};
std::function<bool(const QString&)> g_trash;

bool MoveToTrash(const QString& path)
{
    return g_trash ? g_trash(path) : QFile::moveToTrash(path);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

struct Item {
    QString source;
    QString entry;
    qint64 size = 0;
    QDateTime modified;
    bool store = false;
};

// Shared by the sources of one archive: the totals behind the gauges.
struct Progress {
    const ArchiveEvents* events = nullptr;
    qint64 total = 0;
    qint64 done = 0;
    qint64 reported = -1;
    int filesLeft = 0;

    // Reports about 200 times an archive at most. With a total of 1,000,000 bytes the step is
    // 5,000, so reads of 2,000 report after the third (6,000 + 1). Small totals use a step of 1,
    // and reaching the total is reported whatever the step.
    void Advance(qint64 bytes)
    {
        done += bytes;
        if (events->archiveProgress && (done - reported >= std::max<qint64>(1, total / 200) || done == total)) {
            reported = done;
            events->archiveProgress(done, total);
        }
    }
};

// A file read for libzip, reporting as it goes.
struct FileSource {
    Item item;
    Progress* progress = nullptr;
    QFile file;
    qint64 read = 0;
    // Starting at -1 makes an empty file report 0 of 0 once: 0 - (-1) reaches the smallest step,
    // 1.
    qint64 reported = -1;
    zip_error_t error;
};

// Runs for the most part inside zip_close, on the thread that called Write. An open or read that
// fails notes its cause in s->error and returns -1; libzip then fetches the cause with
// ZIP_SOURCE_ERROR.
zip_int64_t FileSourceCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* s = static_cast<FileSource*>(userdata);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            s->file.setFileName(s->item.source);
            if (!s->file.open(QIODevice::ReadOnly)) {
                zip_error_set(&s->error, ZIP_ER_OPEN, errno);
                return -1;
            }
            s->read = 0;
            if (s->progress->events->fileStarted)
                s->progress->events->fileStarted(s->item.entry);
            return 0;
        case ZIP_SOURCE_READ: {
            const qint64 n = s->file.read(static_cast<char*>(data), qint64(len));
            if (n < 0) {
                zip_error_set(&s->error, ZIP_ER_READ, errno);
                return -1;
            }
            s->read += n;
            const ArchiveEvents& ev = *s->progress->events;
            // The second condition covers the end of the file: when the step left the last bytes
            // unreported, the read returning 0 reports them.
            if (ev.fileProgress && (s->read - s->reported >= std::max<qint64>(1, s->item.size / 100) ||
                                    (n == 0 && s->reported != s->read))) {
                s->reported = s->read;
                ev.fileProgress(s->read, s->item.size);
            }
            s->progress->Advance(n);
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            s->file.close();
            // With three files the count goes 3, 2, 1, 0, and saving fires as the last is closed,
            // while zip_close still has the zip directory to write.
            if (--s->progress->filesLeft == 0 && s->progress->events->saving)
                s->progress->events->saving();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(s->item.size);
            st->mtime = time_t(s->item.modified.toSecsSinceEpoch());
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, len);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&s->error);
            // The source owns its FileSource, so libzip's free command is where it ends.
            delete s;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The list ends at -1. No seek command is offered, so libzip reads the file from front
            // to back.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// A consistent copy of what is committed, through a connection of our own.
void Snapshot(const QString& database, const QString& into)
{
    if (!QFileInfo(database).isFile())
        throw AppError(u"데이터베이스 파일이 없습니다: %1"_s.arg(Native(database)));
    const QString name = u"velmira-snapshot-%1"_s.arg(g_snapshotSerial.fetch_add(1));
    QString failure;
    {
        // The connection and the query must be gone before removeDatabase, so they live in this
        // block, and a failure is kept as text instead of thrown from here.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(database);
        // Waits up to 5000 ms for another connection's lock instead of failing at once.
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.prepare(SqlDialect::SnapshotInto()))
                failure = q.lastError().text();
            else {
                q.addBindValue(into);
                if (!q.exec())
                    failure = q.lastError().text();
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw AppError(u"데이터베이스를 복사할 수 없습니다: %1 (%2)"_s.arg(Native(database), failure));
}

// The files directly in folder, without the live database.
void AddFolderFiles(const QString& folder, const QString& prefix, std::vector<Item>& items)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& f : files) {
        // Links are left out, and so is the database, which is already listed as its snapshot.
        if (f.isSymLink() || ArchiveWriter::IsDatabaseFile(f.fileName()))
            continue;
        items.push_back({f.absoluteFilePath(), prefix + f.fileName(), f.size(), f.lastModified(),
                         ArchiveWriter::IsArchiveName(f.fileName())});
    }
}

QString ZipCause(zip_t* za)
{
    return QString::fromLocal8Bit(zip_strerror(za));
}

// The archive complete under its temporary name: the earlier one of the
// same name makes room, then the new one takes its name.
QString PutInPlace(const QString& partial, const QString& target)
{
    QString keptAs;
    // QFile::rename doesn't overwrite, so the target name has to be free first. Without a trash,
    // 2024-05-01.zip becomes 2024-05-01-1.zip, or -2 when that name is taken.
    if (QFileInfo::exists(target) && !MoveToTrash(target)) {
        const QFileInfo t(target);
        for (int n = 1; keptAs.isEmpty(); ++n) {
            const QString candidate = t.dir().filePath(u"%1-%2.%3"_s.arg(t.completeBaseName()).arg(n).arg(t.suffix()));
            if (!QFileInfo::exists(candidate))
                keptAs = candidate;
        }
        if (!QFile::rename(target, keptAs)) {
            QFile::remove(partial);
            throw AppError(u"이전 백업 파일을 옮길 수 없습니다: %1"_s.arg(Native(target)));
        }
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw AppError(u"백업 파일을 저장할 수 없습니다: %1"_s.arg(Native(target)));
    }
    // Empty when there was no earlier archive or the trash took it.
    return keptAs;
}

}  // namespace

void ArchiveWriter::SetTrash(std::function<bool(const QString&)> moveToTrash)
{
    g_trash = std::move(moveToTrash);
}

bool ArchiveWriter::IsArchiveName(const QString& fileName)
{
    static const QStringList suffixes{u"zip"_s, u"rar"_s, u"cab"_s, u"gz"_s, u"arj"_s, u"lzh"_s};
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

bool ArchiveWriter::IsDatabaseFile(const QString& fileName)
{
    static const QStringList names{u"velmira.db"_s, u"velmira.db-wal"_s, u"velmira.db-shm"_s, u"velmira.db-journal"_s};
    return names.contains(fileName.toLower());
}

ArchiveResult ArchiveWriter::Write(const DataFolders& folders, const QString& target, const ArchiveEvents& events)
{
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    HomeFolders::MakeFolder(folder);

    // Proves the folder can be written before any work is done.
    QTemporaryFile snapshot(QDir(folder).filePath(u".velmira-snapshot-XXXXXX.db"_s));
    if (!snapshot.open())
        throw AppError(u"백업 폴더에 쓸 수 없습니다: %1 (%2)"_s.arg(Native(folder), snapshot.errorString()));
    snapshot.close();  // the copy wants an empty file
    // The temporary file deletes itself when snapshot goes out of scope, so it has to stay in
    // Write, alive until zip_close has read it.
    Snapshot(folders.DatabasePath(), snapshot.fileName());

    std::vector<Item> items;
    // The database's date is that of its last commit, which may still sit in the log.
    QDateTime dbDate = QFileInfo(folders.DatabasePath()).lastModified();
    const QFileInfo wal(folders.DatabasePath() + u"-wal"_s);
    if (wal.exists() && wal.lastModified() > dbDate)
        dbDate = wal.lastModified();
    items.push_back({snapshot.fileName(), u"velmira.db"_s, QFileInfo(snapshot.fileName()).size(), dbDate, false});
    AddFolderFiles(folders.dataDir, QString(), items);
    if (folders.ImagesApart() && QFileInfo(folders.imagesDir).isDir())
        AddFolderFiles(folders.imagesDir, u"Images/"_s, items);

    Progress progress;
    progress.events = &events;
    progress.filesLeft = int(items.size());
    for (const Item& item : items)
        progress.total += item.size;

    const QString partial = targetInfo.absoluteFilePath() + u".part"_s;
    QFile::remove(partial);
    int errorCode = 0;
    zip_t* za = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString cause = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw AppError(u"백업 파일을 만들 수 없습니다: %1 (%2)"_s.arg(Native(target), cause));
    }
    // The cause is read before zip_discard frees za. The lambda ends by throwing, so nothing after
    // a call to it runs.
    const auto fail = [&](const QString& what) {
        const QString cause = ZipCause(za);
        zip_discard(za);
        QFile::remove(partial);
        throw AppError(u"%1: %2 (%3)"_s.arg(what, Native(target), cause));
    };
    for (const Item& item : items) {
        auto* state = new FileSource;
        state->item = item;
        state->progress = &progress;
        zip_error_init(&state->error);
        // Ownership moves in steps: if this fails the state is deleted here, afterwards the source
        // deletes it through ZIP_SOURCE_FREE, and once zip_file_add succeeds the archive owns the
        // source and zip_discard frees both.
        zip_source_t* source = zip_source_function(za, &FileSourceCallback, state);
        if (!source) {
            zip_error_fini(&state->error);
            delete state;
            fail(u"백업 파일을 만들 수 없습니다"_s);
        }
        const zip_int64_t index = zip_file_add(za, item.entry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail(u"백업 파일을 만들 수 없습니다"_s);
        }
        const zip_uint64_t i = zip_uint64_t(index);
        if (zip_set_file_compression(za, i, item.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     item.store ? 0 : CompressionLevel) < 0 ||
            zip_file_set_mtime(za, i, time_t(item.modified.toSecsSinceEpoch()), 0) < 0)
            fail(u"백업 파일을 만들 수 없습니다"_s);
    }
    // The files are read and compressed here. When it fails za is still open, so fail can take its
    // error and discard it; when it succeeds za is gone.
    if (zip_close(za) < 0)
        fail(u"백업 파일을 저장할 수 없습니다"_s);

    ArchiveResult result;
    result.path = targetInfo.absoluteFilePath();
    result.files = int(items.size());
    result.earlierKeptAs = PutInPlace(partial, result.path);
    return result;
}

}  // namespace velmira
