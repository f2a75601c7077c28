/*
 * Turns the framebuffer into PNG bytes held in memory. encodePng packs two pixels to a byte, wraps
 * the rows in an uncompressed zlib stream and passes each part to putChunk, which adds its length
 * and checksum. The chunks must stay in this order: header, palette, pixels, end.
 */
#include "Png.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Palette.h"

namespace console {
namespace {

std::uint32_t crc32(const std::string& data, std::size_t from) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void putChunk(std::string& out, const char* type, const std::string& body) {
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length before them, so it starts here.
    const std::size_t start = out.size();
    out.append(type, 4);
    out += body;
    putBigEndian(out, crc32(out, start));
}

// A zlib stream of stored (uncompressed) blocks: simple and always valid.
std::string zlibStored(const std::string& raw) {
    std::string z = "\x78\x01";
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets its final block.
    do {
        // A stored block's length field has 16 bits: 154080 bytes of rows become blocks of 65535,
        // 65535 and 23010.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the stream.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(z, (b << 16) | a);
    return z;
}

} // namespace

std::string encodePng(const Framebuffer& picture) {
    constexpr int w = Framebuffer::kWidth, h = Framebuffer::kHeight;
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, w);
    putBigEndian(header, h);
    header += std::string("\x04\x03\x00\x00\x00", 5); // 4-bit, indexed, no interlace
    putChunk(out, "IHDR", header);
    std::string palette;
    for (std::uint32_t rgb : kPalette) {
        palette.push_back(static_cast<char>(rgb >> 16));
        palette.push_back(static_cast<char>((rgb >> 8) & 0xFF));
        palette.push_back(static_cast<char>(rgb & 0xFF));
    }
    putChunk(out, "PLTE", palette);
    std::string raw;
    raw.reserve(h * (1 + w / 2));
    for (int y = 0; y < h; ++y) {
        // Each row starts with its filter type; 0 leaves the bytes as they are.
        raw.push_back(0);
        // The left pixel takes the high four bits, so colours 4 and 15 give 0x4F; an index above
        // 15 would spill into its neighbour.
        for (int x = 0; x < w; x += 2)
            raw.push_back(static_cast<char>((picture.at(x, y) << 4) | picture.at(x + 1, y)));
    }
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", "");
    return out;
}

} // namespace console
