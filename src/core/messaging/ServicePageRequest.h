#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace velmira {

// One of the messaging service's web pages, as the web page viewer is told
// to open it: the address, and for the account pages a posted form.
//
// The account pages read a form body of a fixed shape: "code=", one space,
// the partner code, "&userid=", the user id, "&domain=", the domain, then one
// zero byte. The service expects exactly that shape, so it is kept; every
// value is percent-encoded so that an id holding "&" or "=" arrives whole.
struct ServicePageRequest {
    enum class Page { Member, Result, Charge, Register };

    QUrl url;
    QByteArray body;      // empty: the page is fetched, not posted
    QString headerLines;  // "Name: value" lines, each ended by CR LF

    // webBase: the service's web address (scheme, host, port; a path and a
    // trailing slash are allowed). userId is not used for Page::Register.
    static ServicePageRequest For(Page page, const QString& webBase, const QString& partnerCode, const QString& domain,
                                  const QString& userId);

    static QByteArray FormBody(const QString& partnerCode, const QString& userId, const QString& domain);
    // The page's path below the web base address.
    static QString PathOf(Page page);
};

}  // namespace velmira
