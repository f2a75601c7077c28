#pragma once
#include <array>
#include <cstdint>

namespace console {

// Writes 32-bit values as std::to_chars(first, last, value) does, byte for
// byte (the fewest digits that read back to the same value, in the shorter of
// the plain and the exponent form), but faster where values repeat or are
// whole: a whole value below 2^24 is written from its integer, and the text
// of recent values is kept in a small table by their bits. Design batches
// repeat most of their numbers (wire sizes, inputs, absent rows).
class ShortestFloatWriter {
  public:
    static constexpr int kMaxLength = 16;
    // Needs room for kMaxLength characters; returns the end of what it wrote.
    char* write(char* first, float value);

  private:
    struct Entry {
        std::uint32_t bits = 0;
        std::uint8_t length = 0; // 0: empty
        char text[11] = {};
    };
    std::array<Entry, 4096> recent_{};
};

} // namespace console
