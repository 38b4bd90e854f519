/*
 * Walks a recipient list and keeps the people whose trimmed e-mail address is valid, giving those
 * without a name a placeholder.
 */
#include "core/messaging/EmailRecipients.h"

#include "core/common/TextHelpers.h"
#include "core/messaging/RecipientList.h"

namespace velmira {

using namespace Qt::StringLiterals;

std::vector<EmailRecipient> EmailRecipients::Read(const RecipientList& list,
                                                  const std::function<void(qint64, qint64)>& progress)
{
    std::vector<EmailRecipient> people;
    const qint64 total = progress ? list.Count() : 0;
    qint64 done = 0;
    list.Walk([&](const Recipient& r) {
        const QString email = r.email.trimmed();
        if (IsValidEmail(email))
            people.push_back({r.name.trimmed().isEmpty() ? u"없음"_s : r.name, email});
        // Counts everyone walked, not just those kept: a list of 2500 reports at 1000, 2000 and
        // 2500.
        if (progress && (++done % 1000 == 0 || done == total))
            progress(done, total);
        return true;
    });
    return people;
}

}  // namespace velmira
