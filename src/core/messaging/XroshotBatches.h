#pragma once

#include "core/messaging/SendList.h"

#include <QList>
#include <QString>

namespace velmira {

// The batches of one send, built from the ticked grid rows. A batch holds
// at most MaxPerBatch people and MaxBatchBytes bytes of recipient text in
// CP949 (the service counts bytes); at most MaxBatches batches go out at
// once. When the people do not fit, error holds the message and batches
// is empty: nothing may be sent. Nobody to send to is an error as well.
struct XroshotBatches {
    static constexpr int MaxPerBatch = 100;
    static constexpr int MaxBatchBytes = 3300;
    static constexpr int MaxBatches = 100;

    QList<SendList> batches;
    int total = 0;
    QString error;

    bool Ok() const { return error.isEmpty(); }
};

}  // namespace velmira
