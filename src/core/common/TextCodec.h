#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmira {

// Text is UTF-8 inside the program; CP949 only where bytes are counted
// (message limits) or sent to devices. A character CP949 cannot hold
// becomes "?".
QByteArray ToCp949(const QString& text);
QString FromCp949(const QByteArray& bytes);
int Cp949ByteLength(const QString& text);

// Strict forms for files brought over from other computers: nothing is
// replaced, a byte sequence (or character) that does not convert gives no
// result at all.
std::optional<QString> FromCp949Strict(const QByteArray& bytes);
std::optional<QByteArray> ToCp949Strict(const QString& text);
bool IsValidUtf8(const QByteArray& bytes);

// Cut a text so that its CP949 form is at most maxBytes long, never
// splitting a double-byte character.
QString TruncateCp949(const QString& text, int maxBytes);

}  // namespace velmira
