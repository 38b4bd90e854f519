#pragma once

#include "core/messaging/XroshotRow.h"

#include <QList>

#include <functional>
#include <optional>

namespace velmira {

struct Recipient;
class RecipientList;

// Turns the people of a recipient list into grid rows: names lose spaces,
// ":" and ";" (they would break the recipient text) and become "성명없음"
// when empty; numbers keep their digits and only plausible ones survive.
// People without any number are left out.
class XroshotListReader {
public:
    static QString CleanName(const QString& name);
    // Digits of tel1; kept when more than 8 digits starting with "0".
    static QString Telephone(const QString& tel1);
    // Digits of handphone; kept when more than 9 digits starting with "01".
    static QString Mobile(const QString& handPhone);
    // The row for one person (seq is left for the caller), or nothing when
    // no number remains.
    static std::optional<XroshotRow> Row(const Recipient& r);

    // Walks the list forward once; progress gets (rows read, count) now and
    // then. Sequence numbers count the added rows from 1.
    static QList<XroshotRow> Read(const RecipientList& list, const std::function<void(qint64, qint64)>& progress = {});
};

}  // namespace velmira
