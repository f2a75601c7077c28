#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace console {

// Writes a 32-bit value as std::to_chars(first, last, value) does, byte for
// byte: the fewest digits that read back to the same value (the nearest of
// them to it), in the shorter of the plain and the exponent form, the plain
// one on a tie. Needs room for 24 characters (the text is at most 15, the rest
// is scratch); returns the end of what it wrote.
char* writeShortestFloat(char* first, float value);

// The same, faster where values repeat: the text of recent values is kept in
// a small table by their bits. Design batches repeat most of their numbers
// (wire sizes, inputs, absent rows).
class ShortestFloatWriter {
  public:
    static constexpr int kMaxLength = 24;
    // Needs room for kMaxLength characters; returns the end of what it wrote.
    // A value found in the table is copied inline, with no call.
    char* write(char* first, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        Entry& entry = recent_[(bits * 0x9E3779B1u) >> 20];
        if (entry.length != 0 && entry.bits == bits) {
            std::memcpy(first, entry.text, sizeof entry.text);
            return first + entry.length;
        }
        return writeAndKeep(first, value, entry);
    }

  private:
    struct Entry {
        std::uint32_t bits = 0;
        std::uint8_t length = 0; // 0: empty
        char text[11] = {};
    };
    static char* writeAndKeep(char* first, float value, Entry& entry);
    std::array<Entry, 4096> recent_{};
};

} // namespace console
