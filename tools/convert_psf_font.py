#!/usr/bin/env python3
"""Convert two 8-pixel-wide PSF console fonts into console/FontData.cpp.

Usage:
    python3 tools/convert_psf_font.py FONT8 FONT16 OUTPUT

FONT8 must be 8x8 and FONT16 8x16; both may be PSF1 or PSF2, plain or
gzip-compressed, and must carry a Unicode table.  Each Latin-1 code
0..255 gets the glyph the table maps to the same code point; codes the
font does not cover (the C0/C1 control ranges, normally) stay blank.

Example (fonts from Debian's console-setup-linux package):
    python3 tools/convert_psf_font.py \\
        /usr/share/consolefonts/Lat15-VGA8.psf.gz \\
        /usr/share/consolefonts/Lat15-VGA16.psf.gz \\
        console/FontData.cpp

Standard library only.  The output is committed; the build never runs this.
"""

import gzip
import os
import struct
import sys

PSF1_MAGIC = b"\x36\x04"
PSF2_MAGIC = b"\x72\xb5\x4a\x86"

# Letters and signs the screens rely on; conversion fails if one is missing.
REQUIRED = list(range(0x20, 0x7F)) + [
    0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA,
    0xF1, 0xD1, 0xFC, 0xDC, 0xBF, 0xA1, 0xBA, 0xAA,
]


class PsfFont:
    def __init__(self, width, height, glyphs, table):
        self.width = width
        self.height = height
        self.glyphs = glyphs      # list of bytes, one per glyph
        self.table = table        # list of sets of code points, per glyph


def read_bytes(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data


def parse_psf1(data):
    mode, charsize = data[2], data[3]
    count = 512 if mode & 0x01 else 256
    pos = 4
    glyphs = [data[pos + i * charsize: pos + (i + 1) * charsize] for i in range(count)]
    pos += count * charsize
    table = [set() for _ in range(count)]
    if mode & 0x06:
        for i in range(count):
            in_sequence = False
            while True:
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    break
                if u == 0xFFFE:
                    in_sequence = True   # combining sequences are ignored
                    continue
                if not in_sequence:
                    table[i].add(u)
    return PsfFont(8, charsize, glyphs, table)


def parse_psf2(data):
    (_magic, _version, headersize, flags, count, charsize, height, width) = \
        struct.unpack_from("<4sIIIIIII", data, 0)
    pos = headersize
    glyphs = [data[pos + i * charsize: pos + (i + 1) * charsize] for i in range(count)]
    pos += count * charsize
    table = [set() for _ in range(count)]
    if flags & 0x01:
        for i in range(count):
            end = data.index(b"\xff", pos)
            entry = data[pos:end]
            pos = end + 1
            single = entry.split(b"\xfe")[0]   # drop combining sequences
            for ch in single.decode("utf-8"):
                table[i].add(ord(ch))
    return PsfFont(width, height, glyphs, table)


def load_psf(path):
    data = read_bytes(path)
    if data[:4] == PSF2_MAGIC:
        font = parse_psf2(data)
    elif data[:2] == PSF1_MAGIC:
        font = parse_psf1(data)
    else:
        raise SystemExit(f"{path}: not a PSF font")
    if font.width != 8:
        raise SystemExit(f"{path}: glyphs are {font.width} pixels wide, need 8")
    if not any(font.table):
        raise SystemExit(f"{path}: no Unicode table")
    return font


def latin1_table(font, path, height):
    if font.height != height:
        raise SystemExit(f"{path}: glyphs are {font.height} pixels high, need {height}")
    owner = {}
    for index, points in enumerate(font.table):
        for u in points:
            owner.setdefault(u, index)
    out = bytearray(256 * height)
    missing = []
    for code in range(256):
        index = owner.get(code)
        if index is None:
            missing.append(code)
            continue
        out[code * height:(code + 1) * height] = font.glyphs[index][:height]
    absent = [c for c in REQUIRED if c in missing]
    if absent:
        raise SystemExit(f"{path}: missing required codes " +
                         " ".join(f"0x{c:02X}" for c in absent))
    if any(out[0x20 * height:0x21 * height]):
        raise SystemExit(f"{path}: the space glyph is not blank")
    printable = [c for c in missing if 0x20 <= c < 0x7F or c >= 0xA0]
    if printable:
        print(f"{path}: left blank: " + " ".join(f"0x{c:02X}" for c in printable),
              file=sys.stderr)
    return bytes(out)


def label(code):
    if 0x21 <= code < 0x7F and chr(code) != "\\":
        return f" '{chr(code)}'"
    if code == 0x5C:
        return " backslash"
    if code >= 0xA0:
        return f" U+{code:04X}"
    return ""


def emit_array(name, table, height):
    lines = [f"constexpr std::uint8_t {name}[{256 * height}] = {{"]
    for code in range(256):
        row = table[code * height:(code + 1) * height]
        body = ", ".join(f"0x{b:02X}" for b in row)
        lines.append(f"    {body},  // 0x{code:02X}{label(code)}")
    lines.append("};")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 4:
        raise SystemExit(__doc__)
    path8, path16, output = argv[1:]
    t8 = latin1_table(load_psf(path8), path8, 8)
    t16 = latin1_table(load_psf(path16), path16, 16)
    text = f"""// Bitmap font tables for the screen library, indexed by Latin-1 code.
// Generated by tools/convert_psf_font.py from the console fonts
// {os.path.basename(path8)} and {os.path.basename(path16)} (Debian console-setup-linux);
// see docs/FONTS.md for origin and licence. Do not edit by hand.
// The tables keep the converter's layout, one glyph a line.
// clang-format off
#include "Font.h"

namespace console {{
namespace {{

{emit_array("kGlyphs8x8", t8, 8)}

{emit_array("kGlyphs8x16", t16, 16)}

}}  // namespace

const Font& font8x8() {{
    static const Font font{{8, kGlyphs8x8}};
    return font;
}}

const Font& font8x16() {{
    static const Font font{{16, kGlyphs8x16}};
    return font;
}}

}}  // namespace console
// clang-format on
"""
    with open(output, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv)
