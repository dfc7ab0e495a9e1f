#!/usr/bin/env python3
"""Writes the generated seeds of a fuzz target into its corpus folder: companion records
"cdutype.bin" (binary) and message sets "messages.txt", which no installation ships.
Targets without generated seeds get nothing.
    fuzz/make-seeds.py TARGET CORPUS_FOLDER"""
import os
import struct
import sys

CDU_RECORD_SIZE = 10531


def cdu_record(engine, flaps, approach, cruise_alt, kgs):
    """A companion record with plausible take-off, cruise and approach values at the offsets
    the reader takes them from; the rest is zero."""
    record = bytearray(CDU_RECORD_SIZE)

    def put(offset, fmt, value):
        struct.pack_into("<" + fmt, record, offset, value)

    def text(offset, value, count):
        record[offset:offset + count] = value.encode("ascii").ljust(count, b" ")[:count]

    put(0x0043, "h", 142)  # V1
    put(0x0045, "h", 150)  # V2
    put(0x0047, "h", 146)  # VR
    put(0x0049, "h", 131)  # VREF
    text(0x0057, engine, 12)
    put(0x0093, "d", 64.3)
    put(0x00AB, "d", 3600.0)
    put(0x00B5, "h", 208)
    put(0x00B7, "h", 171)
    put(0x00B9, "h", cruise_alt // 10)
    put(0x00BB, "h", 1 if kgs else 0)
    put(0x00BD, "h", 1500)
    text(0x00C5, flaps, 2)
    put(0x00D7, "h", 50)
    put(0x28BB, "h", 45)
    put(0x28DF, "i", 200)
    put(0x28EB, "i", 1500)
    put(0x28FD, "i", 3685)
    text(0x2909, approach, 10)
    put(0x2915, "h", 2)
    put(0x291F, "i", 5000)
    return bytes(record)


def cdu_seeds():
    full = cdu_record("CFM56-5B4", "2", "ILS", 35000, True)
    return {
        "cdutype-cfm.bin": full,
        "cdutype-pw.bin": cdu_record("PW6000A", "3", "VOR DME", 37000, False),
        "cdutype-short.bin": full[: CDU_RECORD_SIZE - 1],
        "cdutype-long.bin": full + b"\0" * 64,
    }


def message_seeds():
    """Lines of each level as the message list shows them: the level digit, a blank, the
    text; "#" takes the line's number, "_" underlines the title before it."""
    lines = [
        "4 AIR_ ENG 1 BLEED FAULT",
        "5  -ENG 1 BLEED......OFF",
        "4 F/CTL_ ELAC 1 FAULT",
        "5  -ELAC 1.....OFF THEN ON",
        "7 CONFIG_ PARK BRK ON",
        "1 PARK BRK",
        "2 LAND ASAP_",
        "3 SEAT BELTS",
        "6 FUEL_ X FEED FAULT #",
        "0 LAND ASAP",
        "",
        "3 GND SPLRS ARMED",
    ]
    return {
        "messages-crlf.txt": ("\r\n".join(lines) + "\r\n").encode("ascii"),
        "messages-lf.txt": ("\n".join(lines[:6]) + "\n").encode("ascii"),
    }


SEEDS = {"cdu_record_fuzz": cdu_seeds, "messages_fuzz": message_seeds}


def main():
    target, folder = sys.argv[1], sys.argv[2]
    for name, content in SEEDS.get(target, dict)().items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
