/*
 * Makes each send id a random UUID text without braces.
 */
#include "core/messaging/MessageGateway.h"

#include <QUuid>

namespace velmira {

QString MessageGateway::NewSendId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace velmira
