#pragma once

#include <QByteArray>
#include <QString>

namespace velmira {

// CP949 text to the Johab code used by the card printers. Non-Hangul
// double-byte characters become two spaces as the devices expect.
QByteArray ToJohab(const QByteArray& cp949);
QByteArray ToJohab(const QString& text);

}  // namespace velmira
