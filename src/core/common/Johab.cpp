/*
 * Recodes CP949 Hangul to Johab through a lookup table. Both ToJohab forms end in the QByteArray
 * one, which turns a Hangul byte pair into an index and reads the code from a table that
 * BuildJohabTable fills on first use with the help of FromCp949. Each branch writes as many bytes
 * as it reads, so the output is as long as the input.
 */
#include "core/common/Johab.h"

#include "core/common/TextCodec.h"

#include <array>

namespace velmira {

namespace {

// Johab code of the index-th KS X 1001 Hangul syllable, computed from the
// syllable's jamo: 1 + 5 bits initial + 5 bits medial + 5 bits final.
std::array<quint16, 2350> BuildJohabTable()
{
    static constexpr int medial[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    std::array<quint16, 2350> table{};
    QByteArray all;
    all.reserve(2350 * 2);
    for (int i = 0; i < 2350; ++i) {
        all.append(char(0xB0 + i / 94));
        all.append(char(0xA1 + i % 94));
    }
    const QString syllables = FromCp949(all);
    for (int i = 0; i < 2350 && i < syllables.size(); ++i) {
        const int s = syllables.at(i).unicode() - 0xAC00;
        const int l = s / (21 * 28), v = (s / 28) % 21, t = s % 28;
        // The final codes skip 18: t = 16 gives 17, t = 17 gives 19.
        const int fin = t == 0 ? 1 : (t <= 16 ? t + 1 : t + 2);
        // For U+AC00, l, v and t are all 0: 0x8000 | 2 << 10 | 3 << 5 | 1 = 0x8861.
        table[size_t(i)] = quint16(0x8000 | ((l + 2) << 10) | (medial[v] << 5) | fin);
    }
    return table;
}

const std::array<quint16, 2350>& JohabTable()
{
    static const std::array<quint16, 2350> table = BuildJohabTable();
    return table;
}

}  // namespace

QByteArray ToJohab(const QByteArray& cp949)
{
    const auto& table = JohabTable();
    QByteArray out;
    out.reserve(cp949.size());
    for (qsizetype i = 0; i < cp949.size(); ++i) {
        const auto b1 = quint8(cp949.at(i));
        // A last byte without a partner is copied alone, which keeps the read of b2 inside the
        // array.
        if (b1 <= 0x87 || i + 1 >= cp949.size()) {
            out.append(char(b1));
            continue;
        }
        const auto b2 = quint8(cp949.at(i + 1));
        ++i;
        if (b1 < 0xA1 && b2 < 0xA1) {
            out.append("  ", 2);
            continue;
        }
        const int index = (int(b1) - 0xB0) * 94 + (int(b2) - 0xA1);
        if (index < 0) {
            out.append(char(b1));
            out.append(char(b2));
        } else if (index >= 2350) {
            out.append("  ", 2);
        } else {
            const quint16 code = table[size_t(index)];
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        }
    }
    return out;
}

QByteArray ToJohab(const QString& text)
{
    return ToJohab(ToCp949(text));
}

}  // namespace velmira
