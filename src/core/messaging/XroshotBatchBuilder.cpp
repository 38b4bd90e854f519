/*
 * Packs the ticked rows that have a usable number into batches, in grid order, and closes a batch
 * when the next entry would break the limit on people or bytes. The result is either all batches
 * or an error with none.
 */
#include "core/messaging/XroshotBatchBuilder.h"

#include "core/common/TextCodec.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString XroshotBatchBuilder::NumberFor(const XroshotRow& row, XroshotKind kind, VoiceNumber preference)
{
    if (kind == XroshotKind::Text)
        return row.mobile;
    if (preference == VoiceNumber::Telephone)
        return row.telephone.isEmpty() ? row.mobile : row.telephone;
    return row.mobile.isEmpty() ? row.telephone : row.mobile;
}

XroshotBatches XroshotBatchBuilder::Build(const QList<XroshotRow>& rows, XroshotKind kind, VoiceNumber preference)
{
    XroshotBatches out;
    SendList current;
    int currentBytes = 0;
    for (const XroshotRow& row : rows) {
        if (!row.checked)
            continue;
        const QString number = NumberFor(row, kind, preference);
        if (number.isEmpty())
            continue;
        // A name of three Hangul syllables with an 11-digit number takes 6 + 1 + 11 + 1 = 19 bytes
        // in CP949.
        const QString entry = row.name + u':' + number + u';';
        const int bytes = Cp949ByteLength(entry);
        // The count test keeps an empty batch from being closed and added.
        if (current.count == XroshotBatches::MaxPerBatch ||
            (current.count > 0 && currentBytes + bytes > XroshotBatches::MaxBatchBytes)) {
            out.batches.append(std::move(current));
            current = SendList{};
            currentBytes = 0;
            // Reached only with another person still to place: 10,000 short entries fill 100
            // batches exactly, and the next one is too many.
            if (out.batches.size() == XroshotBatches::MaxBatches) {
                return XroshotBatches{{}, 0, TooManyMessage()};
            }
        }
        current.text += entry;
        currentBytes += bytes;
        ++current.count;
        ++out.total;
    }
    if (current.count > 0)
        out.batches.append(std::move(current));
    if (out.total == 0)
        out.error = NobodyMessage();
    return out;
}

QString XroshotBatchBuilder::TooManyMessage()
{
    return u"동시 전송할 인원수가 허용범위를 초과하였습니다.\r\r분할하여 발송하시기 바랍니다."_s;
}

QString XroshotBatchBuilder::NobodyMessage()
{
    return u"전송할 인원이 없습니다."_s;
}

}  // namespace velmira
