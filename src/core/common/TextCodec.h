#pragma once

#include <QByteArray>
#include <QString>

namespace velmira {

// Text is UTF-8 inside the program; CP949 only where bytes are counted
// (message limits) or sent to devices. A character CP949 cannot hold
// becomes "?".
QByteArray ToCp949(const QString& text);
QString FromCp949(const QByteArray& bytes);
int Cp949ByteLength(const QString& text);

// Cut a text so that its CP949 form is at most maxBytes long, never
// splitting a double-byte character.
QString TruncateCp949(const QString& text, int maxBytes);

}  // namespace velmira
