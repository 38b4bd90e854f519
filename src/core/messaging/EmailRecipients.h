#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace velmira {

class RecipientList;

// One person of the e-mail list.
struct EmailRecipient {
    QString name;
    QString email;
};

// The people of a recipient list who have a usable e-mail address, in the
// list's order; a missing name reads "없음".
class EmailRecipients {
public:
    // progress(done, total) is called now and then while reading.
    static std::vector<EmailRecipient> Read(const RecipientList& list,
                                            const std::function<void(qint64, qint64)>& progress = {});
};

}  // namespace velmira
