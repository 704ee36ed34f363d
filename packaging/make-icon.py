#!/usr/bin/env python3
"""Writes rawdatafile.png, the application icon: 32 x 32 pixels, 16 colours.

The picture is the drawing below, one character per pixel. Run the script
again after changing it; it needs nothing beyond Python's standard library.
"""

import pathlib
import struct
import zlib

# The 16 colours; "." is the one left transparent.
PALETTE = {
    ".": (255, 0, 255),
    "k": (0, 0, 0),
    "m": (128, 0, 0),
    "G": (0, 128, 0),
    "o": (128, 128, 0),
    "n": (0, 0, 128),
    "p": (128, 0, 128),
    "t": (0, 128, 128),
    "s": (192, 192, 192),
    "g": (128, 128, 128),
    "r": (255, 0, 0),
    "l": (0, 255, 0),
    "y": (255, 255, 0),
    "b": (0, 0, 255),
    "a": (0, 255, 255),
    "w": (255, 255, 255),
}

# A window with a list of values and a button; a table sheet behind it.
DRAWING = """
......gggggggggggggggggggggg....
......gwwwwwwwwwwwwwwwwwwwwg....
......gwtttttwtttttwtttttwwg....
......gwwwwwwwwwwwwwwwwwwwwg....
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..
knnnnnnnnnnnnnnnnnnnnnnnnnnnnkg.
knwwnwwwwwnwwwnnnnnnnnssssssnkg.
knwwnnnnnnnnnnnnnnnnnnggssssnkg.
knnnnnnnnnnnnnnnnnnnnnnnnnnnnkg.
ksssssssssssssssssssssssssssskg.
ksggggggggggggggswwwwwwwwwwkskg.
ksgkkkkkkkkkkkkwswssGsssssgkskg.
ksgkwwwwwwwwwwwwswssGGssssgkskg.
ksgkwkkkwkwkkwwwswssGGGsssgkskg.
ksgkwwwwwwwwwwwwswssGGGGssgkskg.
ksgkwkkkkwkwkkkwswssGGGsssgkskg.
ksgknnnnnnnnnnnwswssGGssssgkskg.
ksgknwwwnwnwwwnwswggGggggggkskg.
ksgknnnnnnnnnnnwskkkkkkkkkkkskg.
ksgkwkkkwkwkkwwwssssssssssssskg.
ksgkwwwwwwwwwwwwssooooooooooskg.
ksgkwkkwkwkkkkwwssoyyoyyoyyoskg.
ksgkwwwwwwwwwwwwssoyyoyyoyyoskg.
ksgkwkkkwkwkkwwwssooooooooooskg.
ksgkwwwwwwwwwwwwssoyyoyyoyyoskg.
ksgkwkkwkwkkkwwwssooooooooooskg.
ksgkwwwwwwwwwwwwssoyyoyyoyyoskg.
ksgwwwwwwwwwwwwwssooooooooooskg.
ksssssssssssssssssssssssssssskg.
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkg.
.gggggggggggggggggggggggggggggg.
................................
"""


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(rows):
    keys = list(PALETTE)
    height, width = len(rows), len(rows[0])
    raw = b""
    for row in rows:
        indices = [keys.index(ch) for ch in row]
        packed = bytes(indices[i] << 4 | indices[i + 1] for i in range(0, width, 2))
        raw += b"\0" + packed
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
        + chunk(b"PLTE", b"".join(bytes(PALETTE[k]) for k in keys))
        + chunk(b"tRNS", bytes([0]))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def main():
    rows = DRAWING.strip("\n").split("\n")
    if len(rows) != 32 or any(len(row) != 32 for row in rows):
        raise SystemExit("make-icon.py: the drawing must be 32 x 32: " + str([len(r) for r in rows]))
    out = pathlib.Path(__file__).with_name("rawdatafile.png")
    out.write_bytes(png(rows))


if __name__ == "__main__":
    main()
