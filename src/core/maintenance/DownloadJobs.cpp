/*
 * Fetches the help file, the utility program and the zip-code table from the download server, and
 * turns every ending into a DownloadReport. A job builds its URL, opens a temporary file, and lets
 * HttpDownload stream blocks into it through the sink from WriteTo. Only after the fetch reports
 * Ok is the file committed, or handed to ZipcodeBook. An earlier return destroys the file object,
 * which discards the partial data.
 */
#include "core/maintenance/DownloadJobs.h"

#include "core/common/AppError.h"
#include "core/common/HomeFolders.h"
#include "core/customers/ZipcodeBook.h"
#include "core/maintenance/DownloadSettings.h"
#include "core/maintenance/HttpDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// A digest file is one line; anything longer is not one.
constexpr qint64 kMaxDigestBytes = 4096;

DownloadReport Done()
{
    return {DownloadReport::Kind::Done, DownloadJobs::StatusTitle(), DownloadJobs::DoneText()};
}

DownloadReport Failed(const QString& text)
{
    return {DownloadReport::Kind::Failed, DownloadJobs::StatusTitle(), text};
}

// The report of a transfer that did not end well. A redirect is shown as the
// server's own status line: it names where the file went, which the general
// message would hide.
DownloadReport TransferFailed(const HttpDownload::Result& result, const QString& failedText)
{
    if (result.outcome == HttpDownload::Outcome::Cancelled)
        return {DownloadReport::Kind::Cancelled, {}, {}};
    // The text matched is the status line HttpDownload builds, such as "HTTP/1.1 302 Found". Other
    // redirect codes, 301 for instance, get the general text below.
    if (result.error.contains(u"302 Found"_s))
        return {DownloadReport::Kind::Failed, DownloadJobs::ExceptionTitle(), result.error};
    return Failed(failedText);
}

// The sink keeps a reference to the file and the bare hash pointer, so both must outlive the Fetch
// it is passed to. A short write returns false, which makes Fetch abort with WriteError.
HttpDownload::Sink WriteTo(QFileDevice& file, QCryptographicHash* hash = nullptr)
{
    return [&file, hash](QByteArrayView block) {
        if (hash)
            hash->addData(block);
        return file.write(block.data(), block.size()) == block.size();
    };
}

}  // namespace

QString DownloadJobs::DigestOf(const QByteArray& text)
{
    // sha256sum puts a backslash before the digest when it had to escape the file name, hence the
    // optional one. The 64 digits must be followed by white space or the end, so a run of 65 hex
    // digits does not match.
    static const QRegularExpression digest(u"^\\s*\\\\?([0-9A-Fa-f]{64})(\\s|$)"_s);
    const QRegularExpressionMatch m = digest.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

DownloadReport DownloadJobs::HelpFile(HttpDownload& http, const QString& server)
{
    const QUrl url = DownloadSettings::FileUrl(server, u"/help/velmira.pdf"_s);
    if (url.isEmpty())
        return Failed(FailedText());
    QSaveFile file(QDir(HomeFolders::ProgramDir()).filePath(HelpFileName()));
    if (!file.open(QIODevice::WriteOnly))
        return Failed(FailedText());
    const HttpDownload::Result result = http.Fetch(url, WriteTo(file));
    if (!result.Ok())
        return TransferFailed(result, FailedText());
    if (!file.commit())
        return Failed(FailedText());
    return Done();
}

DownloadReport DownloadJobs::Utility(HttpDownload& http, const QString& server)
{
    const QUrl url = DownloadSettings::FileUrl(server, u"/upfile/velmirautil"_s);
    const QUrl digestUrl = DownloadSettings::FileUrl(server, u"/upfile/velmirautil.sha256"_s);
    if (url.isEmpty() || digestUrl.isEmpty())
        return Failed(FailedText());
    QSaveFile file(QDir(HomeFolders::ProgramDir()).filePath(UtilityName()));
    if (!file.open(QIODevice::WriteOnly))
        return Failed(FailedText());
    // Fed with the same blocks as the file, so the digest is ready at the end without reading the
    // file again.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const HttpDownload::Result result = http.Fetch(url, WriteTo(file, &hash));
    if (!result.Ok())
        return TransferFailed(result, FailedText());

    QByteArray published;
    const HttpDownload::Result digestResult = http.Fetch(digestUrl, [&published](QByteArrayView block) {
        // Tested before appending: with 4000 bytes held, a block of 97 would make 4097 and is
        // refused, which ends the fetch as a failure.
        if (published.size() + block.size() > kMaxDigestBytes)
            return false;
        published.append(block);
        return true;
    });
    if (!digestResult.Ok())
        return TransferFailed(digestResult, FailedText());
    const QString expected = DigestOf(published);
    // toHex() writes lower case, as DigestOf returns, so a plain comparison is enough.
    if (expected.isEmpty() || expected != QString::fromLatin1(hash.result().toHex()))
        return Failed(FailedText());  // the save file is dropped unwritten

    // Set on the temporary file, so the program appears executable or not at all.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::ExeOther);
    if (!file.commit())
        return Failed(FailedText());
    return Done();
}

DownloadReport DownloadJobs::Zipcodes(Dm& dm, HttpDownload& http, const QString& server)
{
    const QUrl url = DownloadSettings::FileUrl(server, u"/zipcode/Zipcode.csv"_s);
    if (url.isEmpty())
        return Failed(ZipcodeFailedText());
    // The X's become a unique name, and the file is deleted when this object leaves scope, whether
    // or not the load worked.
    QTemporaryFile file(QDir(HomeFolders::DataDir()).filePath(u"Zipcode-XXXXXX.csv"_s));
    if (!file.open())
        return Failed(ZipcodeFailedText());
    const HttpDownload::Result result = http.Fetch(url, WriteTo(file));
    if (!result.Ok())
        return TransferFailed(result, ZipcodeFailedText());
    // LoadCsv gets only the file name, so bytes still in this object's buffer must reach the file
    // first.
    if (!file.flush())
        return Failed(ZipcodeFailedText());
    try {
        ZipcodeBook::LoadCsv(dm, file.fileName());
    } catch (const AppError& e) {
        return Failed(e.message());
    }
    return Done();
}

}  // namespace velmira
