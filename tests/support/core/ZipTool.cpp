/*
 * Lists, reads and crafts zip archives by running one embedded Python script in a python3 child
 * process. The script's first argument picks the command. Listings come back as JSON on stdout,
 * while entry bytes and the plan for a new archive pass through files in a temporary folder that
 * is gone when the helper returns.
 */
#include "support/core/ZipTool.h"

#include "support/core/TempHome.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace velmira::test {

namespace {

// For make, zipfile first writes a valid archive, then the script patches its bytes. It finds the
// end record, walks the central headers (46 bytes plus name, extra and comment) and follows each
// to its local header. The encrypted flag and the declared size go into both headers, while the
// data stays plain and of its real length. Entries sharing a name share their patches. A declared
// size is packed as unsigned 32 bits, so it must stay below 4 GiB. A nonzero zeros replaces data.
const char* const kScript = R"PY(
import base64, json, struct, sys, zipfile
cmd = sys.argv[1]
if cmd == 'list':
    z = zipfile.ZipFile(sys.argv[2])
    print(json.dumps([{'name': i.filename, 'method': i.compress_type, 'date': list(i.date_time),
                       'size': i.file_size} for i in z.infolist()]))
elif cmd == 'read':
    z = zipfile.ZipFile(sys.argv[2])
    open(sys.argv[4], 'wb').write(z.read(sys.argv[3]))
elif cmd == 'make':
    plan = json.load(open(sys.argv[3]))
    with zipfile.ZipFile(sys.argv[2], 'w') as z:
        for e in plan:
            data = base64.b64decode(e['data']) if e['zeros'] == 0 else b'\0' * e['zeros']
            zi = zipfile.ZipInfo(e['name'], date_time=(2024, 1, 2, 3, 4, 6))
            zi.compress_type = zipfile.ZIP_DEFLATED
            if e['symlink']:
                zi.create_system = 3
                zi.external_attr = 0o120777 << 16
            z.writestr(zi, data)
        infos = z.infolist()
    raw = bytearray(open(sys.argv[2], 'rb').read())
    # The headers of each entry: the local one and the central one.
    central = {}
    pos = raw.rfind(b'PK\x05\x06')
    count, start = struct.unpack_from('<H', raw, pos + 10)[0], struct.unpack_from('<I', raw, pos + 16)[0]
    p = start
    for _ in range(count):
        n, x, c = struct.unpack_from('<HHH', raw, p + 28)
        central.setdefault(raw[p + 46:p + 46 + n].decode('utf-8'), []).append(p)
        p += 46 + n + x + c
    for e, info in zip(plan, infos):
        for cp in central[e['name']]:
            lp = struct.unpack_from('<I', raw, cp + 42)[0]
            if e['encrypted']:
                struct.pack_into('<H', raw, lp + 6, struct.unpack_from('<H', raw, lp + 6)[0] | 1)
                struct.pack_into('<H', raw, cp + 8, struct.unpack_from('<H', raw, cp + 8)[0] | 1)
            if e['declared'] >= 0:
                struct.pack_into('<I', raw, lp + 22, e['declared'])
                struct.pack_into('<I', raw, cp + 24, e['declared'])
    open(sys.argv[2], 'wb').write(raw)
)PY";

// With -c the script sees the first element of args as sys.argv[1], the command.
ProcessResult Python(const QStringList& args)
{
    return RunProgram(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(kScript)} + args);
}

}  // namespace

std::vector<ZipEntryInfo> ListZip(const QString& archive)
{
    const ProcessResult r = Python({QStringLiteral("list"), archive});
    // ASSERT cannot be used in a function that returns a value. When the script fails to open the
    // archive there is no JSON, and the list comes back empty.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<ZipEntryInfo> entries;
    const QJsonArray list = QJsonDocument::fromJson(r.out.toUtf8()).array();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        const QJsonArray d = o.value(QStringLiteral("date")).toArray();
        // The date is six numbers: 2024, 1, 2, 3, 4, 6 becomes 2024-01-02 03:04:06.
        entries.push_back({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("method")).toInt(),
                           QDateTime(QDate(d[0].toInt(), d[1].toInt(), d[2].toInt()),
                                     QTime(d[3].toInt(), d[4].toInt(), d[5].toInt())),
                           qint64(o.value(QStringLiteral("size")).toDouble())});
    }
    return entries;
}

QStringList ZipNames(const QString& archive)
{
    QStringList names;
    for (const ZipEntryInfo& e : ListZip(archive))
        names << e.name;
    // Sorted, so callers compare names whatever the order in the archive; duplicates stay.
    names.sort();
    return names;
}

QByteArray ReadZipEntry(const QString& archive, const QString& name)
{
    // The entry travels through a file because RunProgram decodes stdout as UTF-8, which would
    // damage binary data.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("entry"));
    const ProcessResult r = Python({QStringLiteral("read"), archive, name, out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return ReadFileBytes(out);
}

void MakeZip(const QString& archive, const std::vector<CraftedEntry>& entries)
{
    QJsonArray plan;
    for (const CraftedEntry& e : entries)
        plan.append(QJsonObject{{QStringLiteral("name"), e.name},
                                {QStringLiteral("data"), QString::fromLatin1(e.data.toBase64())},
                                {QStringLiteral("zeros"), double(e.zeros)},
                                {QStringLiteral("symlink"), e.symlink},
                                {QStringLiteral("encrypted"), e.encrypted},
                                {QStringLiteral("declared"), double(e.declaredSize)}});
    QTemporaryDir dir;
    const QString planPath = dir.filePath(QStringLiteral("plan.json"));
    WriteFileBytes(planPath, QJsonDocument(plan).toJson());
    const ProcessResult r = Python({QStringLiteral("make"), archive, planPath});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
}

}  // namespace velmira::test
