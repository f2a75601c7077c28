#include "ShortestFloat.h"

#include <array>
#include <bit>
#include <cstring>

namespace console {
namespace {

// The shortest decimal digits of a 32-bit value, found as Ulf Adams's Ryu
// does: the value and the two halfway points to its neighbours are scaled by
// a power of ten to 32-bit integers with 64-bit reciprocal powers of five,
// then digits are dropped while the interval they bound still tells the
// value apart. Exact: every one of the 2^32 values is checked against
// std::to_chars by float-text-exactness.

using u128 = unsigned __int128;

constexpr int kPow5InverseBits = 59;
constexpr int kPow5Bits = 61;

// Bits of 5^e, floor(log10(2^e)), floor(log10(5^e)) for the exponents of a float.
constexpr int pow5Bits(int e) {
    return static_cast<int>((static_cast<std::uint32_t>(e) * 1217359) >> 19) + 1;
}
constexpr int log10Pow2(int e) {
    return static_cast<int>((static_cast<std::uint32_t>(e) * 78913) >> 18);
}
constexpr int log10Pow5(int e) {
    return static_cast<int>((static_cast<std::uint32_t>(e) * 732923) >> 20);
}

// floor(2^(pow5Bits(q) - 1 + 59) / 5^q) + 1 for q from 0 to 30.
constexpr auto kPow5Inverse = [] {
    std::array<std::uint64_t, 31> table{};
    u128 pow5 = 1;
    for (int q = 0; q < static_cast<int>(table.size()); ++q, pow5 *= 5) {
        const int shift = pow5Bits(q) - 1 + kPow5InverseBits;
        const u128 quotient = shift >= 128 ? ~u128{0} / pow5 : (u128{1} << shift) / pow5;
        table[static_cast<std::size_t>(q)] = static_cast<std::uint64_t>(quotient) + 1;
    }
    return table;
}();

// 5^i in its top 61 bits, for i from 0 to 47.
constexpr auto kPow5 = [] {
    std::array<std::uint64_t, 48> table{};
    u128 pow5 = 1;
    for (int i = 0; i < static_cast<int>(table.size()); ++i, pow5 *= 5) {
        const int shift = pow5Bits(i) - kPow5Bits;
        table[static_cast<std::size_t>(i)] =
            static_cast<std::uint64_t>(shift >= 0 ? pow5 >> shift : pow5 << -shift);
    }
    return table;
}();

std::uint32_t mulShift(std::uint32_t m, std::uint64_t factor, int shift) {
    return static_cast<std::uint32_t>((static_cast<u128>(m) * factor) >> shift);
}

bool multipleOfPowerOf5(std::uint32_t value, int p) {
    int count = 0;
    for (; value % 5 == 0 && count < p; value /= 5)
        ++count;
    return count >= p;
}

bool multipleOfPowerOf2(std::uint32_t value, int p) {
    return (value & ((1u << p) - 1)) == 0;
}

struct Decimal {
    std::uint32_t digits; // no more than 9
    int exponent;         // the value is digits x 10^exponent
};

// For a finite value other than 0, from its stored exponent and fraction.
Decimal shortestDecimal(std::uint32_t biased, std::uint32_t fraction) {
    const int e2 = (biased == 0 ? 1 : static_cast<int>(biased)) - 127 - 23 - 2;
    const std::uint32_t m2 = biased == 0 ? fraction : fraction | 1u << 23;
    const bool acceptBounds = (m2 & 1) == 0;
    const std::uint32_t mv = 4 * m2, mp = 4 * m2 + 2;
    const std::uint32_t mmShift = fraction != 0 || biased <= 1;
    const std::uint32_t mm = 4 * m2 - 1 - mmShift;

    std::uint32_t vr, vp, vm;
    int e10;
    bool vmIsTrailingZeros = false, vrIsTrailingZeros = false;
    std::uint32_t lastRemovedDigit = 0;
    if (e2 >= 0) {
        const int q = log10Pow2(e2);
        e10 = q;
        const int k = kPow5InverseBits + pow5Bits(q) - 1;
        const int i = -e2 + q + k;
        const std::uint64_t factor = kPow5Inverse[static_cast<std::size_t>(q)];
        vr = mulShift(mv, factor, i);
        vp = mulShift(mp, factor, i);
        vm = mulShift(mm, factor, i);
        if (q != 0 && (vp - 1) / 10 <= vm / 10) {
            // One removed digit is needed even when the loop below drops none.
            const int l = kPow5InverseBits + pow5Bits(q - 1) - 1;
            lastRemovedDigit =
                mulShift(mv, kPow5Inverse[static_cast<std::size_t>(q - 1)], -e2 + q - 1 + l) % 10;
        }
        if (q <= 9) {
            // Only one of mp, mv and mm can be a multiple of 5, if any.
            if (mv % 5 == 0)
                vrIsTrailingZeros = multipleOfPowerOf5(mv, q);
            else if (acceptBounds)
                vmIsTrailingZeros = multipleOfPowerOf5(mm, q);
            else
                vp -= multipleOfPowerOf5(mp, q);
        }
    } else {
        const int q = log10Pow5(-e2);
        e10 = q + e2;
        const int i = -e2 - q;
        const int k = pow5Bits(i) - kPow5Bits;
        int j = q - k;
        const std::uint64_t factor = kPow5[static_cast<std::size_t>(i)];
        vr = mulShift(mv, factor, j);
        vp = mulShift(mp, factor, j);
        vm = mulShift(mm, factor, j);
        if (q != 0 && (vp - 1) / 10 <= vm / 10) {
            j = q - 1 - (pow5Bits(i + 1) - kPow5Bits);
            lastRemovedDigit = mulShift(mv, kPow5[static_cast<std::size_t>(i + 1)], j) % 10;
        }
        if (q <= 1) {
            // mv = 4 m2 has at least two trailing zero bits, mm one when
            // mmShift is 1, mp = mv + 2 one.
            vrIsTrailingZeros = true;
            if (acceptBounds)
                vmIsTrailingZeros = mmShift == 1;
            else
                --vp;
        } else if (q < 31) {
            vrIsTrailingZeros = multipleOfPowerOf2(mv, q - 1);
        }
    }

    int removed = 0;
    std::uint32_t output;
    if (vmIsTrailingZeros || vrIsTrailingZeros) {
        // The rare case: an end of the interval or the value itself may be exact.
        while (vp / 10 > vm / 10) {
            vmIsTrailingZeros &= vm % 10 == 0;
            vrIsTrailingZeros &= lastRemovedDigit == 0;
            lastRemovedDigit = vr % 10;
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++removed;
        }
        if (vmIsTrailingZeros) {
            while (vm % 10 == 0) {
                vrIsTrailingZeros &= lastRemovedDigit == 0;
                lastRemovedDigit = vr % 10;
                vr /= 10;
                vp /= 10;
                vm /= 10;
                ++removed;
            }
        }
        if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0)
            lastRemovedDigit = 4; // exactly halfway: round to even
        output =
            vr + ((vr == vm && (!acceptBounds || !vmIsTrailingZeros)) || lastRemovedDigit >= 5);
    } else {
        while (vp / 10 > vm / 10) {
            lastRemovedDigit = vr % 10;
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++removed;
        }
        output = vr + (vr == vm || lastRemovedDigit >= 5);
    }
    return {output, e10 + removed};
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
void writeShortDigits(char* out, std::uint32_t v, int n) {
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

    const Decimal decimal = shortestDecimal(biased, fraction);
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

char* ShortestFloatWriter::write(char* first, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    Entry& entry = recent_[(bits * 0x9E3779B1u) >> 20];
    if (entry.length != 0 && entry.bits == bits) {
        std::memcpy(first, entry.text, sizeof entry.text);
        return first + entry.length;
    }
    char* const last = writeShortestFloat(first, value);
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
