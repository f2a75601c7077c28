#!/usr/bin/env python3
"""Checks a PNG of the suite: valid chunks and CRCs, 640x480, and every pixel
one of the 16 standard colours. Prints a summary; exit status 1 on a fault."""
import struct
import sys
import zlib

PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]


def fail(message):
    print(message)
    sys.exit(1)


def main(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG signature")
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            fail("bad CRC in " + kind.decode())
        chunks.setdefault(kind, body)
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if (width, height) != (640, 480):
        fail("size %dx%d" % (width, height))
    if colour != 3 or depth != 4:
        fail("expected 4-bit indexed colour")
    plte = chunks[b"PLTE"]
    colours = [int.from_bytes(plte[i:i + 3], "big") for i in range(0, len(plte), 3)]
    if colours != PALETTE:
        fail("palette differs from the 16 standard colours")
    raw = zlib.decompress(idat)
    stride = 1 + width // 2
    if len(raw) != stride * height or any(raw[y * stride] != 0 for y in range(height)):
        fail("unexpected image data layout")
    print("ok %dx%d, 16-colour palette" % (width, height))


if __name__ == "__main__":
    main(sys.argv[1])
