#pragma once
#include <cstdint>
namespace console {
// A fixed 8-pixel-wide bitmap font indexed by Latin-1 code (0..255).
// Row r of glyph c is glyphs[c * height + r]; bit 7 is the leftmost pixel.
struct Font {
    int height;
    const std::uint8_t* glyphs;
};
const Font& font8x8();
const Font& font8x16();
} // namespace console
