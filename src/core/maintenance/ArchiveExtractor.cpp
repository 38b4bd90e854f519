/*
 * Unpacks a zip archive into a folder in two passes. The first reads the entry records, runs names
 * through RefusedName and the type, encryption and size checks, and collects Entry values; the
 * second inflates those entries in the same order and counts the real bytes against the same
 * limits. Declared sizes serve for an early refusal and for the progress total. The zip handle
 * stays open across both passes, because the second opens entries by the index noted in the first.
 */
#include "core/maintenance/ArchiveExtractor.h"

#include "core/common/AppError.h"
#include "core/maintenance/ArchiveWriter.h"

#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStorageInfo>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Discards rather than closes: the archive is only read, so there are no changes to write back,
// and a throw releases it too.
struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// One accepted entry, carried from the vetting pass to the unpacking pass.
struct Entry {
    zip_uint64_t index = 0;
    QString name;      // as in the archive
    QString fileName;  // the bare name
    bool image = false;
    // 0 when the archive states no size; the inflated bytes are still counted.
    qint64 declared = 0;
    std::optional<QDateTime> modified;
};

QString Bytes(qint64 n)
{
    return u"%1 바이트"_s.arg(n);
}

}  // namespace

// Splits at "/" after the character checks. "Images/a.jpg" gives two parts and passes;
// "Images/b/a.jpg" gives three and is refused, as is "b/a.jpg", whose first part is not "Images".
// "Images/" has an empty second part, so Extract steps over that entry before asking.
QString ArchiveExtractor::RefusedName(const QString& name)
{
    if (name.isEmpty())
        return u"이름이 없는 항목"_s;
    if (name.contains(u'\\'))
        return u"역슬래시가 들어 있는 이름"_s;
    if (name.startsWith(u'/'))
        return u"절대 경로"_s;
    if (name.contains(u':'))
        return u"드라이브 문자가 들어 있는 이름"_s;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return u"제어 문자가 들어 있는 이름"_s;
    const QStringList parts = name.split(u'/');
    for (const QString& part : parts)
        if (part == u".."_s || part == u"."_s || part.isEmpty())
            return u"상위 폴더나 빈 폴더가 들어 있는 경로"_s;
    if (parts.size() > 2 || (parts.size() == 2 && parts.first() != u"Images"_s))
        return u"폴더가 들어 있는 경로"_s;
    // SQLite would take a journal or log file lying beside the unpacked database as belonging to
    // it. The database name itself passes, whatever its letter case.
    if (parts.size() == 1 && parts.first().toLower() != u"velmira.db"_s && ArchiveWriter::IsDatabaseFile(parts.first()))
        return u"데이터베이스 로그 파일"_s;
    return {};
}

ExtractedArchive ArchiveExtractor::Extract(const QString& archive, const QString& folder, const ExtractLimits& limits,
                                           const ArchiveEvents& events)
{
    const auto refuse = [&archive](const QString& cause) {
        return AppError(u"복구할 수 없는 압축 파일입니다: %1 (%2)"_s.arg(Native(archive), cause));
    };

    int errorCode = 0;
    std::unique_ptr<zip_t, ZipCloser> za(
        zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode));
    // Without a handle there is no zip_strerror, so the text comes from an error built from the
    // code.
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        // The consistency check finds names given twice before we do.
        const QString cause = errorCode == ZIP_ER_EXISTS ? u"같은 이름이 두 번 들어 있습니다"_s
                                                         : QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw AppError(u"압축 파일을 열 수 없습니다: %1 (%2)"_s.arg(Native(archive), cause));
    }
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count > limits.maxEntries)
        throw refuse(u"항목이 너무 많습니다: %1개, 한도 %2개"_s.arg(count).arg(limits.maxEntries));

    // Every entry is vetted before anything is written.
    std::vector<Entry> entries;
    QSet<QString> seen;
    qint64 declaredTotal = 0;
    bool hasDatabase = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) < 0)
            throw refuse(QString::fromLocal8Bit(zip_strerror(za.get())));
        const char* raw = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const auto refuseEntry = [&](const QString& cause) { return refuse(u"%1: %2"_s.arg(name, cause)); };

        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za.get(), zip_uint64_t(i), 0, &opsys, &attributes) < 0)
            throw refuseEntry(QString::fromLocal8Bit(zip_strerror(za.get())));
        if (opsys == ZIP_OPSYS_UNIX) {
            // Unix writers keep the file mode in the upper 16 bits. 0xA1FF0000 shifts to 0xA1FF,
            // and masking leaves 0xA000, a symbolic link. Type 0 means no type was recorded and
            // passes.
            const unsigned type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK)
                throw refuseEntry(u"심볼릭 링크"_s);
            if (type != 0 && type != S_IFREG && type != S_IFDIR)
                throw refuseEntry(u"일반 파일이 아닌 항목"_s);
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw refuseEntry(u"암호화된 항목"_s);
        if (name == u"Images/"_s)
            continue;  // the photo folder itself
        if (const QString why = RefusedName(name); !why.isEmpty())
            throw refuseEntry(why);
        if (seen.contains(name))
            throw refuseEntry(u"같은 이름이 두 번 들어 있습니다"_s);
        seen.insert(name);

        Entry e;
        e.index = zip_uint64_t(i);
        e.name = name;
        e.image = name.startsWith(u"Images/"_s);
        // "Images/" is 7 characters long, so "Images/a.jpg" becomes "a.jpg".
        e.fileName = e.image ? name.mid(7) : name;
        e.declared = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        if (st.valid & ZIP_STAT_MTIME)
            e.modified = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
        if (e.declared > limits.maxEntryBytes)
            throw refuseEntry(u"항목이 너무 큽니다: %1, 한도 %2"_s.arg(Bytes(e.declared), Bytes(limits.maxEntryBytes)));
        declaredTotal += e.declared;
        hasDatabase = hasDatabase || name == u"velmira.db"_s;
        entries.push_back(e);
    }
    if (!hasDatabase)
        throw refuse(u"velmira.db가 없습니다"_s);
    if (declaredTotal > limits.maxTotalBytes)
        throw refuse(
            u"풀어 낸 크기가 한도를 넘습니다: %1, 한도 %2"_s.arg(Bytes(declaredTotal), Bytes(limits.maxTotalBytes)));
    // Read once, before anything is unpacked, so the running total can be compared with it later.
    // It is negative when the volume can't be queried, and both space checks are then skipped.
    const qint64 available = QStorageInfo(folder).bytesAvailable();
    const auto noSpace = [&](qint64 needed) {
        return AppError(u"디스크 공간이 부족합니다: %1 (필요 %2, 남은 공간 %3)"_s.arg(Native(folder), Bytes(needed),
                                                                                      Bytes(available)));
    };
    if (available >= 0 && declaredTotal > available)
        throw noSpace(declaredTotal);

    ExtractedArchive result;
    QDir target(folder);
    // The subfolder is made just for archives that hold photos.
    if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.image; }) &&
        !target.mkpath(u"Images"_s))
        throw AppError(u"폴더를 만들 수 없습니다: %1"_s.arg(Native(target.filePath(u"Images"_s))));

    std::vector<char> buffer(256 * 1024);
    qint64 written = 0;
    for (const Entry& e : entries) {
        if (events.fileStarted)
            events.fileStarted(e.name);
        std::unique_ptr<zip_file_t, FileCloser> in(zip_fopen_index(za.get(), e.index, 0));
        if (!in)
            throw refuse(u"%1: %2"_s.arg(e.name, QString::fromLocal8Bit(zip_strerror(za.get()))));
        const QString path = target.filePath(e.image ? u"Images/"_s + e.fileName : e.fileName);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw AppError(u"파일을 쓸 수 없습니다: %1 (%2)"_s.arg(Native(path), out.errorString()));
        qint64 entryBytes = 0;
        for (;;) {
            // A negative result covers damaged data too, including a checksum that doesn't match
            // at the end of the entry.
            const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
            if (n < 0)
                throw refuse(u"%1: %2"_s.arg(e.name, QString::fromLocal8Bit(zip_file_strerror(in.get()))));
            if (n == 0)
                break;
            entryBytes += n;
            written += n;
            // The limits are tested before the chunk is written, so a file never grows past them.
            // With an entry limit of 1,000,000 bytes and full chunks of 262,144, the fourth chunk
            // brings the count to 1,048,576 and is refused with 786,432 bytes written.
            if (entryBytes > limits.maxEntryBytes)
                throw refuse(
                    u"%1: 풀어 낸 크기가 한도를 넘습니다 (한도 %2)"_s.arg(e.name, Bytes(limits.maxEntryBytes)));
            if (written > limits.maxTotalBytes)
                throw refuse(u"풀어 낸 크기가 한도를 넘습니다 (한도 %1)"_s.arg(Bytes(limits.maxTotalBytes)));
            if (available >= 0 && written > available)
                throw noSpace(written);
            if (out.write(buffer.data(), n) != n)
                throw AppError(u"파일을 쓸 수 없습니다: %1 (%2)"_s.arg(Native(path), out.errorString()));
            if (events.fileProgress)
                events.fileProgress(entryBytes, e.declared);
            // The total is what the archive declares, while written counts real bytes.
            if (events.archiveProgress)
                events.archiveProgress(written, declaredTotal);
        }
        out.close();
        // The date is set after out is closed, since a later flush would change it again.
        // ReadWrite opens the file without emptying it. If that fails, the file keeps the time of
        // unpacking and extraction goes on.
        if (e.modified) {
            QFile stamp(path);
            if (stamp.open(QIODevice::ReadWrite))
                stamp.setFileTime(*e.modified, QFileDevice::FileModificationTime);
        }
        (e.image ? result.images : result.dataFiles) << e.fileName;
    }
    return result;
}

}  // namespace velmira
