/*
 * Swaps the data files for those of an archive, mostly by renaming, so that each step can be taken
 * back. Prepare leaves a checked, unpacked folder in m_unpacked and its file lists in m_contents;
 * Apply needs both. Apply moves the old files into a second temporary folder, moves the new ones
 * in and reopens the database. Moves records the renames, and a failure in either the swap or the
 * reopening plays them backwards before the old data is opened again.
 */
#include "core/maintenance/DataRestore.h"

#include "core/common/AppError.h"
#include "core/db/Database.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <utility>
#include <vector>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Qt connection names are shared by the whole process, and adding a name already in use replaces
// that connection. The serial gives each check a name of its own, even when checks run on
// different threads.
std::atomic<int> g_checkSerial{0};

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A working folder beside the data folder, so files move in by renaming.
std::unique_ptr<QTemporaryDir> FolderBeside(const QString& dataDir, const QString& purpose)
{
    // Without cleaning, the trailing "/" would make absolutePath return the data folder itself:
    // "/shop/data/" must first become "/shop/data" to give "/shop".
    const QString parent = QFileInfo(QDir::cleanPath(dataDir)).absolutePath();
    auto dir = std::make_unique<QTemporaryDir>(QDir(parent).filePath(u".velmira-%1-XXXXXX"_s.arg(purpose)));
    if (!dir->isValid())
        throw AppError(u"작업 폴더를 만들 수 없습니다: %1 (%2)"_s.arg(Native(parent), dir->errorString()));
    return dir;
}

// The unpacked database must be a sound SQLite file whose tables read.
// Returns the cause when it is not.
QString CheckDatabase(const QString& path)
{
    QFile file(path);
    // The header is 16 bytes with its closing zero, hence the explicit length. SQLite would open
    // an empty file as a new database, so this test has to come before opening.
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16))
        return u"SQLite 데이터베이스 파일이 아닙니다"_s;
    file.close();

    const QString name = u"velmira-restore-check-%1"_s.arg(g_checkSerial.fetch_add(1));
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(SqlDialect::QuickCheck())) {
                failure = q.lastError().text();
            } else {
                QStringList problems;
                // A sound database answers with the single row "ok", which leaves the list and so
                // the cause empty. Otherwise up to three problems are kept for the message.
                while (q.next() && problems.size() < 3)
                    if (const QString row = q.value(0).toString(); row != u"ok"_s)
                        problems << row;
                failure = problems.join(u"; "_s);
            }
            q.finish();
            // Names are held in lower case because SQLite ignores the case of table names.
            QStringList present;
            if (failure.isEmpty() && q.prepare(SqlDialect::ListObjects())) {
                q.addBindValue(u"table"_s);
                if (q.exec())
                    while (q.next())
                        present << q.value(0).toString().toLower();
                q.finish();
            }
            for (const TableDef& t : Schema::Tables()) {
                if (!failure.isEmpty())
                    break;
                if (!present.contains(t.Name().toLower()))
                    continue;  // an older archive: the table is created on reopening
                if (!q.exec(u"SELECT * FROM %1%2"_s.arg(Schema::Quote(t.Name()), SqlDialect::LimitOne())))
                    failure = u"%1: %2"_s.arg(t.Name(), q.lastError().text());
                q.finish();
            }
            db.close();
        }
    }
    // The block above has ended, so the query and the connection object are gone; Qt requires that
    // before a connection name is removed.
    QSqlDatabase::removeDatabase(name);
    return failure;
}

// Renames done so far, undone in reverse order when a later step fails.
class Moves {
public:
    // QFile::rename does not overwrite, so the target is removed first. The pair is recorded only
    // after the rename has succeeded, so UndoAll touches finished moves only.
    void Move(const QString& from, const QString& to)
    {
        QFile::remove(to);
        if (!QFile::rename(from, to))
            throw AppError(u"파일을 옮길 수 없습니다: %1 → %2"_s.arg(Native(from), Native(to)));
        m_done.emplace_back(from, to);
    }
    void UndoAll()
    {
        // The order matters because a name can be moved twice: the old velmira.db goes aside, then
        // the new one takes its place. Going backwards, the new file leaves before the old one
        // returns.
        for (auto it = m_done.rbegin(); it != m_done.rend(); ++it) {
            QFile::remove(it->first);
            QFile::rename(it->second, it->first);
        }
        m_done.clear();
    }

private:
    std::vector<std::pair<QString, QString>> m_done;
};

QStringList DatabaseFileNames()
{
    return {u"velmira.db"_s, u"velmira.db-wal"_s, u"velmira.db-shm"_s, u"velmira.db-journal"_s};
}

}  // namespace

DataRestore::DataRestore(DataFolders folders, ExtractLimits limits) : m_folders(std::move(folders)), m_limits(limits) {}

DataRestore::~DataRestore() = default;

QString DataRestore::ReopenFailedText()
{
    return u"복구한 자료에 문제가 있거나, 프로그램 버전과 맞지 않습니다.\r\r구입처에 문의하세요"_s;
}

// The members are set only after all checks have passed. Until then the temporary folder belongs
// to a local pointer, so an exception deletes it with its contents.
ExtractedArchive DataRestore::Prepare(const QString& archive, const ArchiveEvents& events)
{
    // An earlier preparation is dropped first, so after a failed Prepare, Apply refuses instead of
    // using the previous archive.
    m_unpacked.reset();
    m_contents = {};
    if (!QFileInfo(archive).isFile())
        throw AppError(u"압축 파일이 없습니다: %1"_s.arg(Native(archive)));
    auto unpacked = FolderBeside(m_folders.dataDir, u"restore"_s);
    ExtractedArchive contents = ArchiveExtractor::Extract(archive, unpacked->path(), m_limits, events);
    // With a shared folder both lists land in the same place, and Move would delete the first file
    // of a name to make room for the second.
    if (!m_folders.ImagesApart())
        for (const QString& image : std::as_const(contents.images))
            if (contents.dataFiles.contains(image))
                throw AppError(u"복구할 수 없는 압축 파일입니다: %1 (%2: 같은 이름이 두 번 들어 있습니다)"_s.arg(
                    Native(archive), image));
    if (const QString cause = CheckDatabase(QDir(unpacked->path()).filePath(u"velmira.db"_s)); !cause.isEmpty())
        throw AppError(u"압축 파일의 데이터베이스를 쓸 수 없습니다: %1 (%2)"_s.arg(Native(archive), cause));
    m_archive = archive;
    m_unpacked = std::move(unpacked);
    m_contents = contents;
    return m_contents;
}

ArchiveResult DataRestore::WriteSafetyArchive(const QString& target, const ArchiveEvents& events) const
{
    return ArchiveWriter::Write(m_folders, target, events);
}

DataRestore::Outcome DataRestore::Apply(Dm& dm)
{
    return Apply(dm, &ReopenHomeDatabase);
}

DataRestore::Outcome DataRestore::Apply(Dm& dm, const Reopen& reopen)
{
    if (!m_unpacked)
        throw AppError(u"복구할 자료가 준비되지 않았습니다."_s);
    const QDir unpacked(m_unpacked->path());
    const QDir data(m_folders.dataDir);
    const QDir images(m_folders.ImagesApart() ? m_folders.imagesDir : m_folders.dataDir);
    // Done while the tables are still open and no file has moved, so this failure needs no
    // undoing.
    if (!m_contents.images.isEmpty() && !images.mkpath(u"."_s))
        throw AppError(u"폴더를 만들 수 없습니다: %1"_s.arg(Native(images.path())));
    // Holds the old files until the outcome is known. It is deleted when Apply returns, so on
    // success the old files go with it.
    auto aside = FolderBeside(m_folders.dataDir, u"aside"_s);
    const QDir asideData(aside->path());
    QDir(aside->path()).mkdir(u"Images"_s);
    const QDir asideImages(asideData.filePath(u"Images"_s));

    dm.CloseAllTables();
    Moves moves;
    try {
        // The old database goes with its log files, so no stale log is
        // ever replayed onto the restored file.
        QStringList replaced = DatabaseFileNames();
        replaced << m_contents.dataFiles;
        replaced.removeDuplicates();
        // Names without a file are skipped, since Move throws when there is nothing to rename; the
        // log files, for example, need not exist.
        for (const QString& name : std::as_const(replaced))
            if (QFileInfo::exists(data.filePath(name)))
                moves.Move(data.filePath(name), asideData.filePath(name));
        for (const QString& name : std::as_const(m_contents.images))
            if (QFileInfo::exists(images.filePath(name)))
                moves.Move(images.filePath(name), asideImages.filePath(name));
        for (const QString& name : std::as_const(m_contents.dataFiles))
            moves.Move(unpacked.filePath(name), data.filePath(name));
        for (const QString& name : std::as_const(m_contents.images))
            moves.Move(unpacked.filePath(u"Images/"_s + name), images.filePath(name));
    } catch (const AppError&) {
        // The tables were closed before the swap, so the old files must be back in place and
        // reopened before the caller sees the exception.
        moves.UndoAll();
        reopen(dm);
        throw;
    }

    try {
        reopen(dm);
    } catch (const AppError& e) {
        // Kept from the first failure; if the old data does not open either, ReopenFailure still
        // tells why the restored data was refused.
        m_reopenFailure = e.message();
        dm.CloseAllTables();
        for (const QString& name : DatabaseFileNames())
            QFile::remove(data.filePath(name));  // what the failed opening made of the restored file
        moves.UndoAll();
        try {
            reopen(dm);
        } catch (const AppError&) {
            return Outcome::Lost;
        }
        return Outcome::RolledBack;
    }
    // Deletes the unpacking folder; another Apply needs a new Prepare.
    m_unpacked.reset();
    for (const TableDef& t : Schema::Tables())
        dm.NotifyTableChanged(t.Name());
    return Outcome::Restored;
}

}  // namespace velmira
