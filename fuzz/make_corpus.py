#!/usr/bin/env python3
"""Writes the seed corpus of the card terminal fuzz targets (fuzz/corpus/).

A seed is two header bytes and a script of what happens at the counter
(CardFuzzScript): device bytes in chunks, clock ticks, DSR, buttons, finished
transactions, answers. The receiver seeds deliver garbled device streams in
the chunk sizes they always used; the flow seeds walk the card operations to
their deep steps, so the fuzzer starts from there. Run it after changing a
seed; the corpus test replays every file in each build.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
STX, ETX, ACK, NAK = b"\x02", b"\x03", b"\x06", b"\x15"
TICK_MS = [0, 1, 99, 100, 250, 999, 1000, 1001, 2999, 3000, 5000, 19999, 20000, 59999, 60000, 600000]
GONOS = ["00001", "00002", "00003", "12345", "7", "1234567", "99999", ""]


def xor(data):
    x = 0
    for b in data:
        x ^= b
    return x


def tp(payload):
    """A TP3700 report frame: STX payload ETX, check byte over STX to ETX."""
    frame = STX + payload + ETX
    return frame + bytes([xor(frame)])


def zp(status, data=b""):
    """A ZP2000 response: STX status data ETX, check byte over status to ETX."""
    body = status + data + ETX
    return STX + body + bytes([xor(body)])


def zp_card(track):
    """A "P" whose data puts the card's track at position 7 (STX is 1)."""
    return zp(b"P", b"0000" + track)


# Script steps ---------------------------------------------------------------
def device(data, chunk=64):
    out = b""
    for i in range(0, len(data), chunk):
        part = data[i:i + chunk]
        out += bytes([len(part) - 1]) + part
    return out


def tick(ms):
    return bytes([0x40 + TICK_MS.index(ms)])


def dsr(on):
    return bytes([0x51 if on else 0x50])


READ, RESET, LOSE, CLOSE = b"\x52", b"\x53", b"\x5e", b"\x5f"


def issue(gono):
    return bytes([0x54 + GONOS.index(gono)])


def answer(yes):
    return bytes([0x5D if yes else 0x5C])


def follow_up(gono, posted=True, amount=1, points=1, day=0):
    """amount: 0, 15000, -3000, 7, 99999999, 100000000, 1000000000, -99999999;
    points: 0, 450.5, -15000, 1e9; day: "1215", "0101", "1231", "0229"."""
    return bytes([0x60 | (GONOS.index(gono) << 1) | int(posted), amount | (points << 3) | (day << 5)])


def old_chunks(stream, seed):
    """The chunk sizes the receiver seeds were written for (1 to 32)."""
    chunks, state, at = [], (0x9E3779B9 ^ seed) & 0xFFFFFFFF, 0
    while at < len(stream):
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        n = 1 if seed == 0 else state % 32 + 1
        chunks.append(stream[at:at + n])
        at += n
    return b"".join(bytes([len(c) - 1]) + c for c in chunks)


def receiver(b0, b1, stream):
    return bytes([b0, b1]) + old_chunks(stream, b1)


TP_RECEIVER = {
    "bad-check": receiver(0, 2, b"\x02j\x03\x7f\x02oR\x03<"),
    "card-nine": receiver(1, 7, b"\x02r30     1234567895699999999\x03b\x02g13abcde12345671200004321\x032"),
    "card-refused": receiver(0, 9, b"\x02g23abcde12345671200004321\x031\x02g13abcde123456781200004321\x03\n"),
    "card-seven": receiver(0, 0, b"\x02g13abcde12345671200004321\x032\x02r13abcde12345671200004321\x03'"),
    "errors": receiver(0, 5, b"\x02eb\x03\x06\x02ef\x03\x02\x02eg\x03\x03\x02ek\x03\x0f\x02ez\x03\x1e"),
    "garbage": receiver(0, 1, b"zz\x03\x02oC\x02s\x03r\x02" + b"q" * 70 + b"\x03\x00\x02j\x03k"),
    "id-keys-settings": receiver(0, 33, b"\x02i00001\x03Y\x02j\x03k\x02q 1 2 3\x03`\x02s\x03r"),
    "korean-text": receiver(2, 1, "가나다라마바사아자차카타파하".encode("cp949") * 4),
    "statuses-issue": receiver(2, 3, b"\x06\x02oC\x03-\x02oW\x039\x02oW\x039\x02oX\x036"),
    "statuses-print": receiver(4, 17, b"\x02oP\x03>\x02oW\x039\x15\x0f"),
}

ZP_RECEIVER = {
    "ack-done": receiver(5, 3, b"\x06\x02P\x03S"),
    "bad-check": receiver(3, 1, b"\x02P\x03\x00\x02N0025\x03J"),
    "card-data-split": receiver(4, 11, b"\x06\x02P1001\x03S\x02P001230406\x03a"),
    "control-checks": receiver(0, 0, b"\x02PQ\x03\x02\x02PU\x03\x06"),
    "failed": receiver(7, 0, b"\x02N0023\x03L\x02N\x03M\x15"),
    "garbage": receiver(2, 5, b"\xff\xfezz\x02" + b"9" * 300 + b"\x03\x00\x02P\x03S"),
    "other-status": receiver(1, 2, b"\x02Q12345\x03c"),
}

# TP3700 card data in seven-digit mode: type, issue digit, 5 unused, ID (7),
# last line + 4 (2), points sum (8).
def tp_card(digit, gono, line=10, total=0):
    return b"1" + str(digit).encode() + b"     " + b"%07d" % int(gono) + b"%02d" % line + b"%08d" % total


TP_ID = device(ACK + tp(b"i00001"))
TP_DONE = device(ACK + tp(b"oW"))

TP_FLOW = {
    # The terminal reports its ID; after 100 ms the display text goes out.
    "flow-start-lcd": b"\x00\x00" + TP_ID + tick(99) + tick(1) + READ + TP_ID,
    # A customer's card is read and the visit printed, then each package line.
    "flow-read-print": b"\x00\x00" + TP_ID + device(tp(b"r" + tp_card(3, "00002"))) + follow_up("00002")
    + TP_DONE + TP_DONE + TP_DONE + TP_DONE,
    # Blank cards are issued: each count is posted on the terminal's report;
    # values a card cannot hold stop an issue before anything is sent.
    "flow-issue": b"\x00\x00" + TP_ID + device(tp(b"j")) + issue("00001") + TP_DONE + device(tp(b"j"))
    + issue("00003") + issue("12345") + issue("00002") + TP_DONE + tick(19999) + tick(1),
    # A silent issue times out and ejects, a refused one beeps.
    "flow-issue-fails": b"\x00\x00" + TP_ID + device(tp(b"j")) + issue("00002") + tick(20000)
    + device(tp(b"j")) + issue("7") + device(tp(b"eg")) + device(tp(b"oW")),
    # Cards that are not the customer's own, of another terminal, too old or unknown.
    "flow-foreign-cards": b"\x00\x00" + device(ACK + tp(b"i00002")) + device(tp(b"r" + tp_card(3, "00002")))
    + TP_ID + device(tp(b"r" + tp_card(2, "00002"))) + device(tp(b"r" + tp_card(0, "99999")))
    + device(tp(b"r" + tp_card(3, "00002"))) + follow_up("00001") + device(tp(b"g" + tp_card(3, "00002", 56))),
    # A card read, taken back unprinted; then a blank card goes in and the
    # same customer's visit follows: the blank card is nobody's.
    "flow-blank-after-read": b"\x00\x00" + TP_ID + device(tp(b"r" + tp_card(3, "00002")))
    + follow_up("00002", posted=False) + device(tp(b"j")) + follow_up("00002") + TP_DONE,
    # The line is lost in the middle of a print: nothing more goes out.
    "flow-lost": b"\x00\x00" + TP_ID + device(tp(b"r" + tp_card(3, "00002"))) + follow_up("00002") + LOSE
    + TP_DONE + tick(20000) + READ + RESET + issue("00001"),
}

ZP_DONE = device(ACK) + device(zp(b"P"))


def zp_track(gono, count, line, first=b"1"):
    return first + b"001" + gono.encode() + b"%02d" % count + b"%02d" % line


ZP_POLL = dsr(True) + tick(1000)

ZP_FLOW = {
    # A member card is read by the sales-mode poll and the visit printed:
    # transaction line, then the packages, then they are retired.
    "flow-sales-print": b"\x00\x00" + ZP_DONE + ZP_POLL + device(ACK) + device(zp_card(zp_track("00002", 3, 7)))
    + follow_up("00002") + ZP_DONE * 6 + dsr(False) + tick(1000),
    # A customer's first card: read, "insert a new card" answered Yes, the
    # blank card written and its six lines printed.
    "flow-issue-first": b"\x00\x00" + ZP_DONE + issue("00001") + ZP_DONE + answer(True) + device(ACK)
    + device(zp_card(zp_track("00000", 0, 0, b"0"))) + ZP_DONE * 8,
    # A later card with packages; then an issue answered No.
    "flow-issue-later": b"\x00\x00" + ZP_DONE + issue("00002") + ZP_DONE + answer(True) + device(ACK)
    + device(zp_card(zp_track("00000", 0, 0, b"0"))) + ZP_DONE * 12 + issue("00001") + ZP_DONE + answer(False),
    # A full card is refused, ejected and replaced.
    "flow-card-full": b"\x00\x00" + ZP_DONE + ZP_POLL + device(ACK) + device(zp_card(zp_track("00002", 3, 26)))
    + ZP_DONE + ZP_DONE + answer(True) + device(ACK) + device(zp_card(zp_track("00000", 0, 0, b"0"))) + ZP_DONE * 10,
    # Failures: silence, NAK, "N" with a code, a wrong check byte; then an
    # older card, an unknown one and a card of another customer than the
    # visit's, each ejected.
    "flow-failures": b"\x00\x00" + tick(3000) + ZP_DONE + READ + device(NAK) + ZP_DONE + READ + device(ACK)
    + device(zp(b"N", b"0023")) + ZP_DONE + READ + device(ACK) + device(zp(b"P")[:-1] + b"\x00") + tick(20000)
    + ZP_DONE + ZP_POLL + device(ACK) + device(zp_card(zp_track("00002", 2, 7))) + ZP_DONE + dsr(False) + tick(1000)
    + ZP_POLL + device(ACK) + device(zp_card(zp_track("99999", 1, 7))) + ZP_DONE + dsr(False) + tick(1000)
    + ZP_POLL + device(ACK) + device(zp_card(zp_track("00002", 3, 7))) + follow_up("00001") + ZP_DONE
    + tick(60000),
    # A reset while an issue waits for the new card; then the line is lost
    # while a visit's packages are being written.
    "flow-reset-lost": b"\x00\x00" + ZP_DONE + issue("00002") + ZP_DONE + answer(True) + RESET + ZP_DONE
    + ZP_POLL + device(ACK) + device(zp_card(zp_track("00002", 3, 7))) + follow_up("00002", amount=0)
    + device(ACK) + LOSE + ZP_DONE + tick(1000) + READ,
    # TW2000: the port opens and "C20" goes out, nothing else reacts.
    "flow-tw2000": b"\x00\x01" + ZP_DONE + ZP_POLL + READ + issue("00001") + RESET + follow_up("00001")
    + tick(3000) + device(ACK) + device(zp(b"N", b"0023")) + tick(3000),
}


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


write("fuzz_tp3700_receiver", {**TP_RECEIVER, **TP_FLOW})
write("fuzz_zp2000_receiver", {**ZP_RECEIVER, **ZP_FLOW})
