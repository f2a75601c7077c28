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

// The cells of a table of numbers: each finite value's text as
// writeShortestFloat gives it, then a separator. Faster where values repeat:
// the cells of recent values are kept in a table by their bits. Design
// batches repeat most of their numbers (wire sizes, inputs, absent rows).
class ShortestFloatWriter {
  public:
    static constexpr int kMaxLength = 24;
    explicit ShortestFloatWriter(char separator);

    // Writes the cell of a finite value and returns its end, or nullptr (and
    // what is at `first` means nothing) for a value that is not finite. Needs
    // room for kMaxLength characters. A value found in the table is copied
    // inline, with no call and no test of its finiteness: only finite values
    // are kept, and no slot starts out holding the bits of a value that
    // belongs in it.
    [[gnu::always_inline]] char* writeCell(char* first, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        Entry& entry = recent_[slotOf(bits)];
        if (entry.bits == bits) [[likely]] {
            std::memcpy(first, entry.cell, sizeof entry.cell);
            return first + entry.length;
        }
        return writeAndKeep(first, bits);
    }

    static constexpr std::uint32_t slotOf(std::uint32_t bits) {
        return (bits * 0x9E3779B1u) >> (32 - kSlotBits);
    }
    // 16 384 cells of 16 bytes: the table then lives in the processor's
    // second-level cache and keeps most of a batch's repeated values; a
    // quarter of it, which fits in the first level, was found slower (more
    // values written again), and four times it slower again.
    static constexpr int kSlotBits = 14;

  private:
    // Only short cells are kept: those of the values that repeat (inputs,
    // wire sizes, absent rows) are, and the many results of 8 or 9 digits,
    // which seldom repeat, would only push them out.
    struct Entry {
        char cell[8];
        std::uint32_t bits;
        std::uint32_t length;
    };
    static_assert(sizeof(Entry) == 16);
    // The cell of a value missing from the table, which it then keeps if it
    // is short: the common values with no call (writeAndKeepAny the rest).
    char* writeAndKeep(char* first, std::uint32_t bits);
    [[gnu::noinline]] char* writeAndKeepAny(char* first, std::uint32_t bits);
    char* keep(char* first, char* last, std::uint32_t bits);

    char separator_;
    std::array<Entry, std::size_t{1} << kSlotBits> recent_;
};

} // namespace console
