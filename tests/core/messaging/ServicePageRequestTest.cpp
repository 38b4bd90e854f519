#include "core/messaging/ServicePageRequest.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

using Page = ServicePageRequest::Page;

namespace {

// A literal with its embedded zero byte kept.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

}  // namespace

TEST(ServicePageRequest, FormBodyKeepsItsShapeAndEncodesEachValue)
{
    struct Case {
        QString userId;
        QByteArray body;
    };
    const Case cases[] = {
        {u"salon01"_s, Bytes("code= 12345678&userid=salon01&domain=a.kr\0")},
        {u"a&b=c d"_s, Bytes("code= 12345678&userid=a%26b%3Dc%20d&domain=a.kr\0")},
        {u"김"_s, Bytes("code= 12345678&userid=%EA%B9%80&domain=a.kr\0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.userId));
        const QByteArray body = ServicePageRequest::FormBody(u"12345678"_s, c.userId, u"a.kr"_s);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(body.back(), '\0');
        EXPECT_EQ(body.count('\0'), 1);
    }
}

TEST(ServicePageRequest, AccountPagesArePostedAndSignUpIsFetched)
{
    struct Case {
        Page page;
        const char* url;
        bool posted;
    };
    const Case cases[] = {
        {Page::Member, "http://127.0.0.1:8080/monocom/htm/member/", true},
        {Page::Result, "http://127.0.0.1:8080/monocom/htm/result/", true},
        {Page::Charge, "http://127.0.0.1:8080/monocom/htm/charge/", true},
        {Page::Register, "http://127.0.0.1:8080/monocom/htm/register/default.jsp?code=12345678", false},
    };
    for (const QString& base : {u"http://127.0.0.1:8080"_s, u"http://127.0.0.1:8080/"_s}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.url);
            const ServicePageRequest r = ServicePageRequest::For(c.page, base, u"12345678"_s, u"a.kr"_s, u"id"_s);
            EXPECT_EQ(r.url.toString(), QString::fromLatin1(c.url));
            EXPECT_EQ(!r.body.isEmpty(), c.posted);
            EXPECT_EQ(r.headerLines, c.posted ? u"Content-Type: application/x-www-form-urlencoded\r\n"_s : QString());
        }
    }
}
