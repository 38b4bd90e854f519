/*
 * Turns an arbitrary byte string into the steps a fuzz run replays, and gathers the device bytes
 * back out of those steps. Parse walks the input once with a single cursor, so operands are taken
 * from right behind their opcode and a script cut short still yields steps. Opcode ranges and bit
 * masks keep the table lookups within bounds, so no input has to be rejected.
 */
#include "core/cardterminal/CardFuzzScript.h"

namespace velmira {

using namespace Qt::StringLiterals;

const QString CardFuzzScript::Gonos[8] = {u"00001"_s, u"00002"_s,   u"00003"_s, u"12345"_s,
                                          u"7"_s,     u"1234567"_s, u"99999"_s, QString()};

namespace {

// Amounts and points of the transaction forms: nothing, everyday values,
// a debt, and values at and over the widths of the card fields.
constexpr qint64 kAmounts[8] = {0, 15000, -3000, 7, 99999999, 100000000, 1000000000, -99999999};
constexpr double kPoints[4] = {0, 450.5, -15000, 1e9};
const QString kDays[4] = {u"1215"_s, u"0101"_s, u"1231"_s, u"0229"_s};

}  // namespace

std::vector<CardFuzzScript::Step> CardFuzzScript::Parse(const QByteArray& script)
{
    using Kind = Step::Kind;
    std::vector<Step> steps;
    qsizetype at = 0;
    while (at < script.size()) {
        const auto op = static_cast<unsigned char>(script[at++]);
        Step s;
        if (op < 0x40) {
            s.kind = Kind::Bytes;
            // mid() stops at the end of the script: opcode 05 asks for six bytes, but with two
            // left it takes two. The cursor therefore moves by what was taken, not by what was
            // asked for.
            s.bytes = script.mid(at, op + 1);
            at += s.bytes.size();
        } else if (op < 0x50) {
            s.kind = Kind::Tick;
            s.ms = TickMs[op & 15];
        } else if (op < 0x52) {
            s.kind = Kind::Dsr;
            s.on = op == 0x51;
        } else if (op == 0x52) {
            s.kind = Kind::Read;
        } else if (op == 0x53) {
            s.kind = Kind::Reset;
        } else if (op < 0x5C) {
            s.kind = Kind::Issue;
            s.gono = Gonos[op - 0x54];
        } else if (op < 0x5E) {
            s.kind = Kind::Answer;
            s.on = op == 0x5D;
        } else if (op == 0x5E) {
            s.kind = Kind::Lose;
        } else if (op == 0x5F) {
            s.kind = Kind::Close;
        } else if (op < 0x70) {
            // A missing operand counts as 0. Example: 63 2A gives Gonos[1] "00002", posted, with
            // kAmounts[2] = -3000, kPoints[1] = 450.5 and kDays[1] = "0101".
            const auto p = at < script.size() ? static_cast<unsigned char>(script[at++]) : 0u;
            s.kind = Kind::FollowUp;
            s.gono = Gonos[(op >> 1) & 7];
            s.visit.visitPosted = (op & 1) != 0;
            s.visit.visitAmount = Won(kAmounts[p & 7]);
            s.visit.visitBonus = Points(kPoints[(p >> 3) & 3]);
            s.visit.visitDay = kDays[(p >> 5) & 3];
            s.visit.gono = s.gono;
        }
        // Opcodes from 70 up reach this with the default kind Nothing, so they still take a place
        // in the sequence.
        steps.push_back(std::move(s));
    }
    return steps;
}

QByteArray CardFuzzScript::DeviceStream(const std::vector<Step>& steps)
{
    QByteArray stream;
    for (const Step& s : steps)
        if (s.kind == Step::Kind::Bytes)
            stream += s.bytes;
    return stream;
}

}  // namespace velmira
