#pragma once

#include "core/messaging/XroshotBatches.h"
#include "core/messaging/XroshotRow.h"

#include <QList>
#include <QString>

namespace velmira {

// Splits the ticked grid rows into batches for one kind of message.
class XroshotBatchBuilder {
public:
    // The number a row is sent to for the kind; empty when it has none.
    static QString NumberFor(const XroshotRow& row, XroshotKind kind, VoiceNumber preference);

    static XroshotBatches Build(const QList<XroshotRow>& rows, XroshotKind kind,
                                VoiceNumber preference = VoiceNumber::Telephone);

    static QString TooManyMessage();
    static QString NobodyMessage();
};

}  // namespace velmira
