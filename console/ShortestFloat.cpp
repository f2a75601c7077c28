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
    // The value is digits x 10^exponent; digits is below 2 x 10^8 and may end
    // in zeros, which are not among the shortest digits.
    std::uint32_t digits;
    int exponent;
};

// The value c 2^q, c below 2^24. The digits are left as Schubfach finds them,
// a multiple of ten where the coarser power holds one: the writer drops the
// zeros at the end when it counts them from the digits' text.
inline __attribute__((always_inline)) Decimal shortestDecimal(int q, std::uint32_t c) {
    const std::uint32_t odd = c & 1; // an even c takes the ends of its interval
    const std::uint64_t middle = std::uint64_t{c} << 2, upper = middle + 2;
    std::uint64_t lower;
    int k;
    if (c != kHiddenBit || q == kMinBinaryExponent) [[likely]] {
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
    if (lowTenIn != highTenIn)
        return {lowTenIn ? sp10 : tp10, k};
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

// The eight decimal digits of v below 10^8, zeros first, as the bytes of a
// word in memory order (each byte the digit's value, 0 to 9): split in halves
// of four digits, then of two, then one, each step on all the parts at once by
// multiplications that divide exactly in their range (x * 109951163 >> 40 is
// x / 10^4 below 10^8, x * 10486 >> 20 is x / 100 below 10^4, x * 103 >> 10
// is x / 10 below 100).
inline std::uint64_t eightDigitValues(std::uint32_t v) {
    const std::uint64_t high4 = (std::uint64_t{v} * 109951163) >> 40;
    const std::uint64_t fours = high4 | (v - high4 * 10000) << 32;
    const std::uint64_t high2 = (fours * 10486) >> 20 & 0x0000007f0000007f;
    const std::uint64_t twos = high2 | (fours - high2 * 100) << 16;
    const std::uint64_t tens = (twos * 103) >> 10 & 0x000f000f000f000f;
    return tens | (twos - tens * 10) << 8;
}

constexpr std::uint64_t kZeroDigits = 0x3030303030303030; // "00000000"

template <class T> inline void store(char* at, T bytes) {
    std::memcpy(at, &bytes, sizeof bytes);
}

// A whole value c 2^q, q above 0, in the plain form: it is at least 2^24 and
// below 10^14, and std::to_chars writes it exactly, the closest text of its
// length (2^30 is 1073741824, not 1073741800). Rare in a batch.
[[gnu::noinline, gnu::cold]] char* writeExactWhole(char* out, std::uint32_t c, int q) {
    std::uint64_t whole = std::uint64_t{c} << q;
    int length = 1;
    for (std::uint64_t rest = whole; rest >= 10; rest /= 10)
        ++length;
    for (char* p = out + length; p != out; whole /= 10)
        *--p = static_cast<char>('0' + whole % 10);
    return out + length;
}

// A finite value of these bits, with room for 24 characters.
inline __attribute__((always_inline)) char* writeFinite(char* out, std::uint32_t bits) {
    *out = '-';
    out += bits >> 31;
    if ((bits << 1) == 0) {
        *out = '0';
        return out + 1;
    }
    const std::uint32_t biased = bits >> 23 & 0xff, fraction = bits & 0x7fffff;
    // The value is c 2^q.
    const std::uint32_t c = biased != 0 ? fraction | kHiddenBit : fraction;
    const int q = biased != 0 ? static_cast<int>(biased) - 150 : kMinBinaryExponent;
    const Decimal decimal = shortestDecimal(q, c);

    // The digits as nine characters, the first the one for 10^8 (0 or 1):
    // the zero bytes at either end of the last eight's values count the zeros
    // in front and at the end with no loop. The digits themselves, from the
    // first that is not 0, go in `first8` and `ninth`.
    const std::uint32_t top = decimal.digits >= 100000000;
    const std::uint64_t values = eightDigitValues(decimal.digits - top * 100000000);
    const int zerosInFrontOfEight = std::countr_zero(values) >> 3; // 8 when all are 0
    const int zerosAtEnd = std::countl_zero(values) >> 3;
    const std::uint64_t eight = values + kZeroDigits;
    const int zerosInFront = top ? 0 : 1 + zerosInFrontOfEight; // the digits are not all 0
    const int n = 9 - zerosInFront - zerosAtEnd;                // the shortest digits' count
    const std::uint64_t first8 = top ? (eight << 8 | '1') : eight >> (zerosInFrontOfEight * 8);
    const auto ninth = static_cast<char>(top ? eight >> 56 : 0);
    // The value is d.ddd x 10^e.
    const int e = decimal.exponent + 8 - zerosInFront;

    // The plain form is taken where it is no longer than the exponent form,
    // d[.ddd]e+XX (a float's decimal exponent has two digits).
    const int exponentLength = n + (n > 1) + 4;
    if (e >= 0) {
        if (e < n - 1) {
            // ddd.ddd: the digits, then those after the point moved on by one.
            const int point = e + 1; // at most 8
            const u128 nine = static_cast<u128>(static_cast<unsigned char>(ninth)) << 64 | first8;
            store(out, first8);
            out[point] = '.';
            store(out + point + 1, static_cast<std::uint64_t>(nine >> (point * 8)));
            return out + n + 1;
        }
        if (e + 1 <= exponentLength) {
            if (q > 0)
                return writeExactWhole(out, c, q);
            // Below 2^24 the value's spacing is at most 1, so that its
            // shortest digits and the zeros after them are the integer's:
            // the digits' text holds them all (10^k is at most 1).
            store(out, first8);
            return out + e + 1;
        }
    } else if (1 - e + n <= exponentLength) {
        // 0.ddd with at most three zeros after the point.
        store(out, (kZeroDigits & ~std::uint64_t{0xff00}) | 0x2e00); // "0.000000"
        store(out + 1 - e, first8);
        out[9 - e] = ninth;
        return out + 1 - e + n;
    }
    // d[.ddd]e+XX: the first digit and the point, then the others.
    const u128 nine = static_cast<u128>(static_cast<unsigned char>(ninth)) << 64 | first8;
    store(out, static_cast<std::uint16_t>((first8 & 0xff) | '.' << 8));
    store(out + 2, static_cast<std::uint64_t>(nine >> 8));
    out += n > 1 ? n + 1 : 1;
    const int magnitude = e < 0 ? -e : e;
    out[0] = 'e';
    out[1] = e < 0 ? '-' : '+';
    std::memcpy(out + 2, kDigitPairs + magnitude * 2, 2);
    return out + 4;
}

constexpr bool isFinite(std::uint32_t bits) {
    return (bits & 0x7f800000) != 0x7f800000;
}

} // namespace

char* writeShortestFloat(char* out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if (isFinite(bits)) [[likely]]
        return writeFinite(out, bits);
    if (bits >> 31)
        *out++ = '-';
    std::memcpy(out, (bits & 0x7fffff) != 0 ? "nan" : "inf", 3);
    return out + 3;
}

ShortestFloatWriter::ShortestFloatWriter(char separator) : separator_(separator) {
    // Bits 0 belong in slot 0 alone, so that they mark every other slot as
    // holding nothing; slot 0 is marked by bits that belong elsewhere.
    static_assert(slotOf(1) != 0);
    for (Entry& entry : recent_)
        entry = {{}, 0, 0};
    recent_[0].bits = 1;
}

char* ShortestFloatWriter::writeAndKeep(char* first, std::uint32_t bits, Entry& entry) const {
    if (!isFinite(bits))
        return nullptr;
    char* last = writeFinite(first, bits);
    *last++ = separator_;
    const auto length = static_cast<std::size_t>(last - first);
    if (length <= sizeof entry.text) {
        // A fixed count, copied inline rather than by a call; it stays within
        // the kMaxLength characters of room the caller gives.
        std::memcpy(&entry, first, sizeof entry);
        entry.length = static_cast<std::uint8_t>(length);
        entry.bits = bits;
    }
    return last;
}

} // namespace console
