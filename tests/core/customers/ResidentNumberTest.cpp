#include "support/core/QStringPrinter.h"

#include "core/customers/ResidentNumber.h"

#include <gtest/gtest.h>

using namespace velmira;
using namespace Qt::StringLiterals;

TEST(MaskJuno, HidesEverythingAfterTheSexDigit)
{
    const struct {
        QString stored, shown;
    } cases[] = {
        {u"900101-1234567"_s, u"900101-1******"_s},
        {u"051231-4000000"_s, u"051231-4******"_s},
        {u"9001011234567"_s, u"900101-1******"_s},  // typed without the hyphen
        {u" 900101-1234567 "_s, u"900101-1******"_s},
        {u""_s, u""_s},
        {u"900101-"_s, u"900101-"_s},  // nothing past the birth date to hide
        {u"900101-1"_s, u"900101-1"_s},
        {u"900101-12"_s, u"900101-1*"_s},
        {u"900101-1234567890"_s, u"900101-1*********"_s},  // too long: still hidden
        {u"90-01-01-1234567"_s, u"90-01-01********"_s},    // malformed: first eight only
        {u"홍길동1234567890"_s, u"홍길동12345*****"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskJuno(c.stored), c.shown) << c.stored.toStdString();
}
