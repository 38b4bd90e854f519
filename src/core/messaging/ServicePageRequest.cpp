/*
 * Builds the address, form body and header lines for opening a page of the messaging service.
 * Register carries its code in the query and has no body; the other pages get the form from
 * FormBody.
 */
#include "core/messaging/ServicePageRequest.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace velmira {

QString ServicePageRequest::PathOf(Page page)
{
    switch (page) {
        case Page::Member:
            return u"/monocom/htm/member/"_s;
        case Page::Result:
            return u"/monocom/htm/result/"_s;
        case Page::Charge:
            return u"/monocom/htm/charge/"_s;
        case Page::Register:
            return u"/monocom/htm/register/default.jsp"_s;
    }
    return {};
}

QByteArray ServicePageRequest::FormBody(const QString& partnerCode, const QString& userId, const QString& domain)
{
    QByteArray body = "code= " + QUrl::toPercentEncoding(partnerCode);
    body += "&userid=" + QUrl::toPercentEncoding(userId);
    body += "&domain=" + QUrl::toPercentEncoding(domain);
    // The zero byte is part of the posted data and counts in body.size(). A user id a&b stands
    // before it as a%26b.
    body += '\0';
    return body;
}

ServicePageRequest ServicePageRequest::For(Page page, const QString& webBase, const QString& partnerCode,
                                           const QString& domain, const QString& userId)
{
    // Paths from PathOf begin with a slash, so those ending the base are removed to avoid a double
    // one.
    QString base = webBase.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    ServicePageRequest request;
    request.url = QUrl(base + PathOf(page));
    if (page == Page::Register) {
        QUrlQuery query;
        query.addQueryItem(u"code"_s, partnerCode);
        request.url.setQuery(query);
        return request;
    }
    request.body = FormBody(partnerCode, userId, domain);
    request.headerLines = u"Content-Type: application/x-www-form-urlencoded\r\n"_s;
    return request;
}

}  // namespace velmira
