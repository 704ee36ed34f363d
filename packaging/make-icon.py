#!/usr/bin/env python3
"""Writes the application icon at every size a desktop asks for.

The picture is the drawing below, 32 x 32, one character per pixel, in 15
colours. It is written as icons/<N>x<N>/rawdatafile.png for each of SIZES
(each pixel the area-weighted mean of the drawing's pixels it covers) and as
icons/scalable/rawdatafile.svg. The output folder is the first argument,
icons/ beside this script by default. Run the script again after changing the
drawing; it needs nothing beyond Python's standard library.

With --ico FILE it writes only the Windows icon, at each of ICO_SIZES: 32-bit
bitmaps with their transparency mask for the small sizes, which every version
of Windows reads, and the 256 px picture as PNG, as Windows stores it. The
Windows build makes it so from the drawing.
"""

import pathlib
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 32, 48, 256)
DRAWN = 32

# The colours; "." is a transparent pixel.
PALETTE = {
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


def rgba(key):
    return (0, 0, 0, 0) if key == "." else PALETTE[key] + (255,)


def spans(size):
    """For each output pixel along one axis: (drawn pixel, overlap) pairs, the overlaps summing to DRAWN."""
    result = []
    for out in range(size):
        low, high = out * DRAWN, (out + 1) * DRAWN
        result.append([(i, min(high, (i + 1) * size) - max(low, i * size))
                       for i in range(low // size, (high - 1) // size + 1)])
    return result


def scaled(rows, size):
    """The drawing as rows of RGBA pixels at size x size, colours weighted by their opacity."""
    axis = spans(size)
    whole = DRAWN * DRAWN
    pixels = []
    for y_span in axis:
        line = []
        for x_span in axis:
            alpha, colour = 0, [0, 0, 0]
            for y, wy in y_span:
                for x, wx in x_span:
                    *rgb, a = rgba(rows[y][x])
                    weight = wy * wx * a
                    alpha += weight
                    colour = [c + weight * v for c, v in zip(colour, rgb)]
            if alpha == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append(tuple((c + alpha // 2) // alpha for c in colour) + ((alpha + whole // 2) // whole,))
        pixels.append(line)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for pixel in line for v in pixel) for line in pixels)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def dib(pixels):
    """An icon's bitmap: the header (of twice the height, for the mask), the BGRA rows bottom up, then the AND mask."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b"".join(bytes((b, g, r, a)) for line in reversed(pixels) for r, g, b, a in line)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = b""
    for line in reversed(pixels):
        bits = 0
        for x, (*_, a) in enumerate(line):
            if a == 0:
                bits |= 1 << (mask_row_bytes * 8 - 1 - x)
        mask += bits.to_bytes(mask_row_bytes, "big")
    return header + colours + mask


def ico(rows):
    """The icon file: its header, one directory entry per size (0 meaning 256), then the pictures."""
    pictures = [(size, png(scaled(rows, size)) if size >= 256 else dib(scaled(rows, size))) for size in ICO_SIZES]
    offset = 6 + 16 * len(pictures)
    directory = b""
    for size, data in pictures:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return struct.pack("<HHH", 0, 1, len(pictures)) + directory + b"".join(data for _, data in pictures)


def svg(rows):
    """One path per colour, a unit-high rectangle for each run of its pixels in a row."""
    runs = {}
    for y, row in enumerate(rows):
        x = 0
        while x < DRAWN:
            end = x
            while end < DRAWN and row[end] == row[x]:
                end += 1
            if row[x] != ".":
                runs.setdefault(row[x], []).append(f"M{x} {y}h{end - x}v1h-{end - x}z")
            x = end
    paths = "".join(
        f'  <path fill="#{r:02x}{g:02x}{b:02x}" d="{"".join(runs[key])}"/>\n'
        for key, (r, g, b) in PALETTE.items() if key in runs
    )
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{DRAWN}" height="{DRAWN}" '
        f'viewBox="0 0 {DRAWN} {DRAWN}" shape-rendering="crispEdges">\n{paths}</svg>\n'
    )


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main():
    rows = DRAWING.strip("\n").split("\n")
    if len(rows) != DRAWN or any(len(row) != DRAWN for row in rows):
        raise SystemExit("make-icon.py: the drawing must be 32 x 32: " + str([len(r) for r in rows]))
    if len(sys.argv) == 3 and sys.argv[1] == "--ico":
        write(pathlib.Path(sys.argv[2]), ico(rows))
        return
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).with_name("icons")
    for size in SIZES:
        write(out / f"{size}x{size}" / "rawdatafile.png", png(scaled(rows, size)))
    write(out / "scalable" / "rawdatafile.svg", svg(rows).encode())


if __name__ == "__main__":
    main()
