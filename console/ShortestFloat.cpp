#include "ShortestFloat.h"

#include <array>
#include <bit>
#include <cstring>

namespace console {
namespace {

// The shortest decimal digits of a 32-bit value, found as Raffaello
// Giulietti's Schubfach does: with k the largest power of ten no wider than
// the value's spacing, the value and the ends of its rounding interval are
// scaled by 10^-k with one 64-bit multiplication each (rounded to odd, so
// that a comparison with a multiple of 10^k is exact). The interval holds at
// most one multiple of 10^(k+1): where it does, that is the shortest; else
// the nearer of the two multiples of 10^k around the value that it holds.
// Exact: every one of the 2^32 values is checked against std::to_chars by
// float-text-exactness.

using u128 = unsigned __int128;

// floor(q log10 2), floor(log10(3/4 2^q)) and floor(e log2 10).
constexpr int log10Pow2(int q) {
    return static_cast<int>((std::int64_t{q} * 661971961083) >> 41);
}
constexpr int log10ThreeQuartersPow2(int q) {
    return static_cast<int>((std::int64_t{q} * 661971961083 - 274743187321) >> 41);
}
constexpr int log2Pow10(int e) {
    return static_cast<int>((std::int64_t{e} * 913124641741) >> 38);
}

constexpr int kMinBinaryExponent = -149; // of the smallest subnormal, 2^-149
constexpr int kMinPower = -45;           // log10Pow2 of it
constexpr int kMaxPower = 31;            // log10Pow2(104), of the largest float
constexpr std::uint32_t kHiddenBit = 1u << 23;

// floor(2^shift / divisor) for a quotient below 2^64, by long division.
constexpr std::uint64_t powerOfTwoOver(int shift, u128 divisor) {
    u128 remainder = 0;
    std::uint64_t quotient = 0;
    for (int bit = shift; bit >= 0; --bit) {
        remainder = remainder * 2 + (bit == shift);
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return quotient;
}

// For k from kMinPower to kMaxPower: floor(10^-k 2^(62 - log2Pow10(-k))) + 1,
// 10^-k in 63 bits rounded up.
constexpr auto kPowerOfTen = [] {
    std::array<std::uint64_t, kMaxPower - kMinPower + 1> table{};
    for (int k = kMinPower; k <= kMaxPower; ++k) {
        const int e = -k;
        u128 pow5 = 1;
        for (int i = 0; i < (e < 0 ? -e : e); ++i)
            pow5 *= 5;
        const int shift = 62 - log2Pow10(e) + e; // 10^e = 5^e 2^e
        std::uint64_t top;
        if (e < 0)
            top = powerOfTwoOver(shift, pow5);
        else
            top = static_cast<std::uint64_t>(shift >= 0 ? pow5 << shift : pow5 >> -shift);
        table[static_cast<std::size_t>(k - kMinPower)] = top + 1;
    }
    return table;
}();

// The product's bits from 2^95 up, rounded to odd.
inline std::uint32_t scaledRoundedToOdd(std::uint64_t power, std::uint64_t scaled) {
    const auto high = static_cast<std::uint64_t>((static_cast<u128>(power) * scaled) >> 64);
    return static_cast<std::uint32_t>(high >> 31 | (((high & 0xffffffff) + 0xffffffff) >> 32));
}

struct Decimal {
    std::uint32_t digits; // no more than 9, the last not 0
    int exponent;         // the value is digits x 10^exponent
};

// The value c 2^q, c below 2^24.
inline __attribute__((always_inline)) Decimal shortestDecimal(int q, std::uint32_t c) {
    const std::uint32_t odd = c & 1; // an even c takes the ends of its interval
    const std::uint64_t middle = std::uint64_t{c} << 2, upper = middle + 2;
    std::uint64_t lower;
    int k;
    if (c != kHiddenBit || q == kMinBinaryExponent) {
        lower = middle - 2;
        k = log10Pow2(q);
    } else {
        // A power of two: the value below it is half as far as the one above.
        lower = middle - 1;
        k = log10ThreeQuartersPow2(q);
    }
    const int h = q + log2Pow10(-k) + 33;
    const std::uint64_t power = kPowerOfTen[static_cast<std::size_t>(k - kMinPower)];
    const std::uint32_t vb = scaledRoundedToOdd(power, middle << h);
    const std::uint32_t vbl = scaledRoundedToOdd(power, lower << h);
    const std::uint32_t vbr = scaledRoundedToOdd(power, upper << h);

    const std::uint32_t s = vb >> 2;
    const auto sp10 =
        static_cast<std::uint32_t>(10 * ((std::uint64_t{s} * 1717986919) >> 34)); // 10 (s / 10)
    const std::uint32_t tp10 = sp10 + 10;
    const bool lowTenIn = vbl + odd <= sp10 << 2;
    const bool highTenIn = (tp10 << 2) + odd <= vbr;
    if (lowTenIn != highTenIn) {
        std::uint32_t digits = lowTenIn ? sp10 : tp10;
        int exponent = k + 1;
        digits /= 10;
        while (digits % 10 == 0) {
            digits /= 10;
            ++exponent;
        }
        return {digits, exponent};
    }
    const std::uint32_t t = s + 1;
    const bool lowIn = vbl + odd <= s << 2;
    const bool highIn = (t << 2) + odd <= vbr;
    if (lowIn != highIn)
        return {lowIn ? s : t, k};
    // Both in: the nearer, the even one when halfway.
    const auto away = static_cast<std::int32_t>(vb - ((s + t) << 1));
    return {away < 0 || (away == 0 && (s & 1) == 0) ? s : t, k};
}

static_assert(std::endian::native == std::endian::little,
              "the digits are put together in 64-bit words in memory order");

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

int decimalLength(std::uint64_t v) {
    int n = 1;
    for (; v >= 10; v /= 10)
        ++n;
    return n;
}

// The shortest digits of a float are at most nine; their count from the
// bit length without a branch per digit, which the varied lengths of a
// batch's numbers would mispredict.
int digitCount(std::uint32_t v) {
    static constexpr std::uint32_t kPowers[] = {0,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
    const int bits = 32 - std::countl_zero(v | 1);
    const int guess = (bits * 1233) >> 12; // floor(log10(2^bits)), one short or right
    return guess + 1 - (v < kPowers[guess]);
}

// Writes the last n decimal digits of v, zeros first where it has fewer.
void writeDigits(char* out, std::uint64_t v, int n) {
    char* p = out + n;
    for (; n >= 2; n -= 2) {
        p -= 2;
        std::memcpy(p, kDigitPairs + static_cast<std::size_t>(v % 100) * 2, 2);
        v /= 100;
    }
    if (n == 1)
        *--p = static_cast<char>('0' + v % 10);
}

// The eight digits of v below 10^8, zeros first, as eight characters in
// memory order: split in halves of four digits, then of two, then one, each
// step on all the parts at once by multiplications that divide exactly in
// their range (x * 109951163 >> 40 is x / 10^4 below 10^8, x * 10486 >> 20
// is x / 100 below 10^4, x * 103 >> 10 is x / 10 below 100).
inline __attribute__((always_inline)) std::uint64_t eightDigits(std::uint32_t v) {
    const std::uint64_t high4 = (std::uint64_t{v} * 109951163) >> 40;
    const std::uint64_t fours = high4 | (v - high4 * 10000) << 32;
    const std::uint64_t high2 = (fours * 10486) >> 20 & 0x0000007f0000007f;
    const std::uint64_t twos = high2 | (fours - high2 * 100) << 16;
    const std::uint64_t tens = (twos * 103) >> 10 & 0x000f000f000f000f;
    const std::uint64_t ones = tens | (twos - tens * 10) << 8;
    return ones + 0x3030303030303030;
}

// Writes the n (at most 9) digits of v at out, with up to eight characters of
// scratch before it.
inline __attribute__((always_inline)) void writeShortDigits(char* out, std::uint32_t v, int n) {
    if (n == 9) {
        const std::uint32_t first = v / 100000000;
        out[0] = static_cast<char>('0' + first);
        const std::uint64_t rest = eightDigits(v - first * 100000000);
        std::memcpy(out + 1, &rest, 8);
        return;
    }
    const std::uint64_t eight = eightDigits(v);
    std::memcpy(out + n - 8, &eight, 8);
}

// A whole value m * 2^e below 2^24: no other decimal as short lies within
// half a unit in the last place (at most 0.5), so its digits are the
// integer's without trailing zeros, and the form the shorter one.
char* writeWhole(char* out, std::uint32_t whole) {
    std::uint32_t significant = whole;
    int zeros = 0;
    while (significant % 10 == 0) {
        significant /= 10;
        ++zeros;
    }
    const int n = digitCount(significant);
    char scratch[24] = {};
    char* const digits = scratch + 8;
    // Plain: n digits and the zeros, at most 8 in all; exponent form: d[.ddd]e+0z.
    if (n + zeros <= n + (n > 1) + 4) {
        writeShortDigits(digits, whole, n + zeros);
        std::memcpy(out, digits, 8);
        return out + n + zeros;
    }
    const int exponent = n - 1 + zeros;
    writeShortDigits(digits, significant, n);
    out[0] = digits[0];
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, 8);
    out += n > 1 ? n + 1 : 1;
    out[0] = 'e';
    out[1] = '+';
    std::memcpy(out + 2, kDigitPairs + exponent * 2, 2);
    return out + 4;
}

} // namespace

char* writeShortestFloat(char* out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t biased = bits >> 23 & 0xff, fraction = bits & 0x7fffff;
    if (bits >> 31)
        *out++ = '-';
    if (biased == 0xff) {
        std::memcpy(out, fraction != 0 ? "nan" : "inf", 3);
        return out + 3;
    }
    if (biased == 0 && fraction == 0) {
        *out = '0';
        return out + 1;
    }
    const int exponent = static_cast<int>(biased) - 150; // value = (fraction | 2^23) * 2^exponent
    if (biased != 0 && exponent <= 0 && exponent >= -23) {
        const std::uint32_t mantissa = fraction | 1u << 23;
        if ((mantissa & ((1u << -exponent) - 1)) == 0)
            return writeWhole(out, mantissa >> -exponent);
    }

    const Decimal decimal = biased != 0 ? shortestDecimal(exponent, fraction | kHiddenBit)
                                        : shortestDecimal(kMinBinaryExponent, fraction);
    const int n = digitCount(decimal.digits);
    // The plain form is taken where it is no longer than the exponent form,
    // d[.ddd]e+XX (a float's decimal exponent has two digits).
    const int plainLength = decimal.exponent >= 0   ? n + decimal.exponent
                            : -decimal.exponent < n ? n + 1
                                                    : 2 - decimal.exponent;
    // The digits, then copies of fixed length out of them (the text is
    // at most 15 characters, within the kMaxLength of room).
    char scratch[24] = {};
    char* const digits = scratch + 8;
    writeShortDigits(digits, decimal.digits, n);
    if (plainLength <= n + (n > 1) + 4) {
        if (decimal.exponent >= 0) {
            // A whole number: written exactly, as the closest text of that
            // length (2^30 is 1073741824, not 1073741800).
            const std::uint64_t mantissa = fraction | 1u << 23;
            const std::uint64_t whole =
                exponent >= 0 ? mantissa << exponent : mantissa >> -exponent;
            const int length = decimalLength(whole);
            writeDigits(out, whole, length);
            return out + length;
        }
        const int point = n + decimal.exponent; // digits before the point, at most 8
        if (point > 0) {
            std::memcpy(out, digits, 8);
            out[point] = '.';
            std::memcpy(out + point + 1, digits + point, 8);
            return out + n + 1;
        }
        // 0.ddd with at most three zeros after the point.
        std::memcpy(out, "0.000", 5);
        std::memcpy(out + 2 - point, digits, 9);
        return out + plainLength;
    }
    const int scientificExponent = decimal.exponent + n - 1;
    out[0] = digits[0];
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, 8);
    out += n > 1 ? n + 1 : 1;
    out[0] = 'e';
    out[1] = scientificExponent < 0 ? '-' : '+';
    const int magnitude = scientificExponent < 0 ? -scientificExponent : scientificExponent;
    std::memcpy(out + 2, kDigitPairs + magnitude * 2, 2);
    return out + 4;
}

char* ShortestFloatWriter::writeAndKeep(char* first, float value, Entry& entry) {
    char* const last = writeShortestFloat(first, value);
    const auto length = static_cast<std::size_t>(last - first);
    if (length <= sizeof entry.text) {
        entry.bits = std::bit_cast<std::uint32_t>(value);
        entry.length = static_cast<std::uint8_t>(length);
        // A fixed count, copied inline rather than by a call; it stays within
        // the kMaxLength characters of room the caller gives.
        std::memcpy(entry.text, first, sizeof entry.text);
    }
    return last;
}

} // namespace console
