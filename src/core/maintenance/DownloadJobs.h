#pragma once

#include <QString>

namespace velmira {

class Dm;
class HttpDownload;

// What a download form shows when a download ends: one message box, or
// nothing after a cancel.
struct DownloadReport {
    enum class Kind { Done, Failed, Cancelled };
    Kind kind = Kind::Failed;
    QString title;  // "Status Message", or "Exception!" for a redirect
    QString text;

    bool Ok() const { return kind == Kind::Done; }
};

// The three files of the download server. Each streams the body into a
// temporary file beside its place and puts it in place only when the whole
// file arrived and passed its check, so a failed or cancelled download
// leaves every file as it was.
class DownloadJobs {
public:
    // "/help/velmira.pdf" to ProgramDir + "velmira.pdf".
    static DownloadReport HelpFile(HttpDownload& http, const QString& server);

    // "/upfile/velmirautil" to ProgramDir + "velmirautil", checked against
    // the SHA-256 digest the server publishes beside it ("/upfile/velmirautil.sha256",
    // hex as sha256sum writes it). Without a digest, or with another one, the
    // file is thrown away; only a checked file is made executable.
    static DownloadReport Utility(HttpDownload& http, const QString& server);

    // "/zipcode/Zipcode.csv", loaded into the zip-code book in one go; a file
    // the book refuses changes nothing and its reason is shown.
    static DownloadReport Zipcodes(Dm& dm, HttpDownload& http, const QString& server);

    static QString HelpFileName() { return QStringLiteral("velmira.pdf"); }
    static QString UtilityName() { return QStringLiteral("velmirautil"); }
    static QString DoneText() { return QStringLiteral("받기가  완료 되었습니다."); }
    static QString FailedText() { return QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다."); }
    static QString ZipcodeFailedText()
    {
        return QStringLiteral("서버에 파일[Zipcode.csv]이 없거나, 서버에 연결할 수 없습니다.");
    }
    static QString StatusTitle() { return QStringLiteral("Status Message"); }
    static QString ExceptionTitle() { return QStringLiteral("Exception!"); }

    // The hex digest of a .sha256 file ("<64 hex>  name"), lower case;
    // empty when the text holds none.
    static QString DigestOf(const QByteArray& text);
};

}  // namespace velmira
