/*
 * Converts between QString and CP949 with UTF-8 as the step between, all through the iconv loop in
 * Convert. The strict functions pass Refuse and hand on its empty optional; the others pick a
 * question-mark mode and dereference the result directly. Cp949ByteLength and TruncateCp949
 * measure by really converting, so their counts include the "?" replacements.
 */
#include "core/common/TextCodec.h"

#include <QStringDecoder>

#include <iconv.h>
#include <cerrno>

namespace velmira {

namespace {

int Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // A stray continuation byte counts as one, so the loop in Convert still moves forward.
    return 1;
}

// What a conversion does with an input sequence that does not convert.
enum class Unconvertible {
    Refuse,              // no result at all
    QuestionMarkUtf8,    // '?' for one UTF-8 sequence
    QuestionMarkDouble,  // '?' for one double-byte character (or a single byte)
};

// Converts with iconv.
std::optional<QByteArray> Convert(const char* to, const char* from, const QByteArray& input, Unconvertible bad)
{
    iconv_t cd = iconv_open(to, from);
    // The question-mark modes must return a value even here, because ToCp949 and FromCp949
    // dereference the result unchecked.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return bad == Unconvertible::Refuse ? std::nullopt : std::optional<QByteArray>(QByteArray());
    QByteArray out;
    out.resize(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    bool refused = false;
    while (inLeft > 0) {
        // iconv moves the pointers past whatever it converted, so after an error "in" stands at
        // the sequence that failed.
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        if (rc != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL) {
            refused = bad == Unconvertible::Refuse;
            break;  // E2BIG cannot happen with the size reserved above
        }
        if (bad == Unconvertible::Refuse) {
            refused = true;
            break;
        }
        size_t skip = 1;
        // Skipping the whole sequence gives one "?" per character: the four bytes of U+1F600
        // become a single "?", not four.
        if (bad == Unconvertible::QuestionMarkUtf8)
            skip = size_t(Utf8SequenceLength(static_cast<unsigned char>(*in)));
        else if (static_cast<unsigned char>(*in) >= 0x80 && inLeft >= 2)
            skip = 2;
        // A character cut off at the end may claim more bytes than remain; without this limit
        // inLeft would wrap around.
        skip = std::min(skip, inLeft);
        in += skip;
        inLeft -= skip;
        if (outLeft == 0)
            break;
        *outPtr++ = '?';
        --outLeft;
    }
    // Writes out anything the converter still holds, so it has to come before iconv_close and
    // before the size is taken from outPtr.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1) && bad == Unconvertible::Refuse)
        refused = true;
    iconv_close(cd);
    if (refused)
        return std::nullopt;
    out.resize(outPtr - out.data());
    return out;
}

}  // namespace

std::optional<QString> FromCp949Strict(const QByteArray& bytes)
{
    const std::optional<QByteArray> utf8 = Convert("UTF-8", "CP949", bytes, Unconvertible::Refuse);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

std::optional<QByteArray> ToCp949Strict(const QString& text)
{
    return Convert("CP949", "UTF-8", text.toUtf8(), Unconvertible::Refuse);
}

bool IsValidUtf8(const QByteArray& bytes)
{
    // Stateless makes an incomplete sequence at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs when the result becomes a QString, so this must precede hasError even
    // though the text is not used.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QByteArray ToCp949(const QString& text)
{
    return *Convert("CP949", "UTF-8", text.toUtf8(), Unconvertible::QuestionMarkUtf8);
}

QString FromCp949(const QByteArray& bytes)
{
    return QString::fromUtf8(*Convert("UTF-8", "CP949", bytes, Unconvertible::QuestionMarkDouble));
}

int Cp949ByteLength(const QString& text)
{
    return int(ToCp949(text).size());
}

QString TruncateCp949(const QString& text, int maxBytes)
{
    QString out;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and cut as one piece.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, len);
        const int bytes = Cp949ByteLength(piece);
        // Stops at the first piece that does not fit, so the result is a prefix: U+AC00 twice with
        // maxBytes 3 keeps one syllable, 2 bytes.
        if (used + bytes > maxBytes)
            break;
        out += piece;
        used += bytes;
        i += len;
    }
    return out;
}

}  // namespace velmira
