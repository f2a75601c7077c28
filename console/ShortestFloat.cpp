#include "ShortestFloat.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace console {
namespace {

// A whole value m * 2^e below 2^24: no other decimal as short lies within
// half a unit in the last place (at most 0.5), so its digits are the
// integer's without trailing zeros, and the form the shorter one.
char* writeWhole(char* out, std::uint32_t whole) {
    int zeros = 0;
    while (whole % 10 == 0) {
        whole /= 10;
        ++zeros;
    }
    char digits[8];
    int n = 0;
    for (std::uint32_t rest = whole; rest != 0; rest /= 10)
        digits[n++] = static_cast<char>('0' + rest % 10);
    // Plain: n digits and the zeros; exponent form: d[.ddd]e+0z.
    const int exponent = n - 1 + zeros;
    if (n + zeros <= n + (n > 1) + 4) {
        for (int i = n - 1; i >= 0; --i)
            *out++ = digits[i];
        std::memset(out, '0', static_cast<std::size_t>(zeros));
        return out + zeros;
    }
    *out++ = digits[n - 1];
    if (n > 1) {
        *out++ = '.';
        for (int i = n - 2; i >= 0; --i)
            *out++ = digits[i];
    }
    *out++ = 'e';
    *out++ = '+';
    *out++ = static_cast<char>('0' + exponent / 10);
    *out++ = static_cast<char>('0' + exponent % 10);
    return out;
}

} // namespace

char* ShortestFloatWriter::write(char* first, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const int biased = static_cast<int>(bits >> 23 & 0xff);
    const int exponent = biased - 150; // value = (fraction | 2^23) * 2^exponent
    if (biased != 0 && exponent <= 0 && exponent >= -23) {
        const std::uint32_t mantissa = (bits & 0x7fffff) | 1u << 23;
        if ((mantissa & ((1u << -exponent) - 1)) == 0) {
            if (bits >> 31)
                *first++ = '-';
            return writeWhole(first, mantissa >> -exponent);
        }
    }
    Entry& entry = recent_[(bits * 0x9E3779B1u) >> 20];
    if (entry.length != 0 && entry.bits == bits) {
        std::memcpy(first, entry.text, sizeof entry.text);
        return first + entry.length;
    }
    char* const last = std::to_chars(first, first + kMaxLength, value).ptr;
    const auto length = static_cast<std::size_t>(last - first);
    if (length <= sizeof entry.text) {
        entry.bits = bits;
        entry.length = static_cast<std::uint8_t>(length);
        // A fixed count, copied inline rather than by a call; it stays within
        // the kMaxLength characters of room the caller gives.
        std::memcpy(entry.text, first, sizeof entry.text);
    }
    return last;
}

} // namespace console
