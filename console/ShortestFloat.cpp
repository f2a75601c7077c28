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
    // The value is (tens x 10 + last) x 10^exponent, `last` a digit and
    // `tens` below 10^8: the digits, which may end in zeros that are not
    // among the shortest.
    std::uint32_t tens, last;
    int exponent;
};
constexpr Decimal decimalOf(std::uint32_t digits, int exponent) {
    return {digits / 10, digits % 10, exponent};
}

// The value c 2^q, c below 2^24. The digits are left as Schubfach finds them,
// a multiple of ten where the coarser power holds one: the writer drops the
// zeros at the end when it counts them from the digits' text. The batch's
// values take nearestDecimal below; this is for the rest, the powers of two
// and the subnormals.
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
        return decimalOf(lowTenIn ? sp10 : tp10, k);
    const std::uint32_t t = s + 1;
    const bool lowIn = vbl + odd <= s << 2;
    const bool highIn = (t << 2) + odd <= vbr;
    if (lowIn != highIn)
        return decimalOf(lowIn ? s : t, k);
    // Both in: the nearer, the even one when halfway.
    const auto away = static_cast<std::int32_t>(vb - ((s + t) << 1));
    return decimalOf(away < 0 || (away == 0 && (s & 1) == 0) ? s : t, k);
}

// The same digits found as Junekey Jeon's Dragonbox does, with one
// multiplication where Schubfach takes three, for a normal value c 2^q whose
// c is not a power of two (its interval is the same width on both sides).
// With 10^k the power that scales the interval's width to between 10 and 100
// units (deltai), z is the upper end of the interval in those units and r its
// distance from the multiple of 100 below it: where the interval reaches that
// multiple (r below deltai, with the ends' tie decided on their fractions),
// it is the shortest; else the nearest multiple of 1, found from the distance
// to the interval's middle. The ends' and the middle's fractions are read
// from the same product's lower bits only where a comparison ties, which is
// rare. Exact: checked on every value like the rest.
struct Scale {
    std::uint64_t power;  // 10^-k in 64 bits rounded up, its top bit set
    std::uint32_t deltai; // the interval's width in units of 10^k
    std::uint8_t beta;    // the shift that puts c in those units
    std::int8_t exponent; // k + 1
};

// 10^e in 64 bits rounded up, its top bit set: floor(10^e 2^(63 -
// floor(e log2 10))) + 1 where that is not exact.
constexpr std::uint64_t powerOfTenRoundedUp(int e) {
    const int shift = 63 - log2Pow10(e);
    u128 pow5 = 1;
    for (int i = 0; i < (e < 0 ? -e : e); ++i)
        pow5 *= 5;
    if (e < 0) // 2^(shift + e) / 5^-e, never exact
        return powerOfTwoOver(shift + e, pow5) + 1;
    const int down = -(shift + e); // 5^e 2^-down
    if (down <= 0)
        return static_cast<std::uint64_t>(pow5 << -down);
    const auto top = static_cast<std::uint64_t>(pow5 >> down);
    return top + ((pow5 & ((u128{1} << down) - 1)) != 0);
}

// By the biased exponent of the normal values, 1 to 254.
constexpr auto kScales = [] {
    std::array<Scale, 255> table{};
    for (int biased = 1; biased <= 254; ++biased) {
        const int q = biased - 150, minusK = log10Pow2(q) - 1;
        const std::uint64_t power = powerOfTenRoundedUp(-minusK);
        const int beta = q + log2Pow10(-minusK);
        if (power >> 63 != 1 || beta < 1 || beta > 8)
            throw "a scale out of its range"; // stops the build
        table[static_cast<std::size_t>(biased)] = {
            power, static_cast<std::uint32_t>(power >> (63 - beta)),
            static_cast<std::uint8_t>(beta), static_cast<std::int8_t>(minusK + 1)};
    }
    return table;
}();

// The upper 64 bits of the 96-bit product of a 32-bit and a 64-bit number.
inline std::uint64_t upper64(std::uint32_t x, std::uint64_t y) {
    return static_cast<std::uint64_t>((static_cast<u128>(x) * y) >> 32);
}

// The parity of the integer part of x 2^beta 10^-k and whether it is whole:
// x is twice the value's c for the interval's middle, one less for its lower
// end.
struct Fraction {
    bool parity, whole;
};
inline Fraction fractionOf(std::uint32_t x, const Scale& scale) {
    const std::uint64_t low = x * scale.power;
    return {(low >> (64 - scale.beta) & 1) != 0,
            static_cast<std::uint32_t>(low >> (32 - scale.beta)) == 0};
}
// The same from the bits, twice c less `below`, for the few comparisons that
// tie and take the long way: out of the way of the rest (nothing is kept for
// it).
[[gnu::noinline]] Fraction fractionOfBits(std::uint32_t bits, std::uint32_t below) {
    const Scale& scale = kScales[bits >> 23 & 0xff];
    return fractionOf(((bits & 0x7fffff) | kHiddenBit) * 2 - below, scale);
}

// Where the distance to the interval's middle is a multiple of 10 (a tie of
// the estimate), whether the nearest digit is one less than distance / 10,
// as the middle's own fraction decides: with no branch, so that it can be
// worked out beside the rest.
inline bool nearestStepsDown(std::uint32_t distance, Fraction middle) {
    const bool approxParity = ((distance ^ 5) & 1) != 0;
    const bool halfwayOdd = middle.whole & (distance / 10 % 2 != 0); // halfway: the even one
    return (distance % 10 == 0) & ((middle.parity != approxParity) | halfwayOdd);
}

[[gnu::noinline]] Decimal nearestDecimalOfAll(std::uint32_t bits) {
    const Scale& scale = kScales[bits >> 23 & 0xff];
    const std::uint32_t c = (bits & 0x7fffff) | kHiddenBit;
    const std::uint32_t twoC = c << 1;
    const bool endsIn = (c & 1) == 0; // an even c takes the ends of its interval
    const std::uint64_t product = upper64((twoC | 1) << scale.beta, scale.power);
    const auto z = static_cast<std::uint32_t>(product >> 32);
    const bool zWhole = static_cast<std::uint32_t>(product) == 0;
    std::uint32_t hundreds = z / 100, r = z - hundreds * 100;
    const std::uint32_t deltai = scale.deltai;
    if (r < deltai) {
        if (r != 0 || !zWhole || endsIn) [[likely]]
            return {hundreds, 0, scale.exponent};
        // The upper end itself is the multiple, and it is not taken.
        --hundreds;
        r = 100;
    } else if (r == deltai) {
        const Fraction end = fractionOfBits(bits, 1);
        if (end.parity || (end.whole && endsIn))
            return {hundreds, 0, scale.exponent};
    }
    // The nearest multiple of 1: z less half the width, to the nearest
    // integer; a tie (the distance a multiple of 10) is decided on the
    // middle's own fraction.
    const std::uint32_t distance = r - deltai / 2 + 5;
    std::uint32_t last = distance / 10;
    if (distance % 10 == 0) [[unlikely]]
        last -= nearestStepsDown(distance, fractionOfBits(bits, 0));
    // The last digit, but from -1 to 10 where the digits end in 9 or 0.
    if (last > 9) [[unlikely]]
        return decimalOf(hundreds * 10 + last, scale.exponent);
    return {hundreds, last, scale.exponent};
}

// The same for the common cases, with no branch between them, which the
// data would make as likely one way as the other: where z is not the
// interval's end and r is not deltai, nearestDecimalOfAll gives the multiple
// of 100 where r is below deltai, else the nearest integer, a tie decided on
// the middle's fraction (the distance is then at least 10, so that the digit
// only steps down within 0 to 9); the others take it.
// With `kCommonOnly`, the others are not taken: `common` is then false and
// the digits mean nothing.
template <bool kCommonOnly = false>
inline __attribute__((always_inline)) Decimal nearestDecimal(std::uint32_t bits, bool& common) {
    const Scale& scale = kScales[bits >> 23 & 0xff];
    const std::uint32_t c = (bits & 0x7fffff) | kHiddenBit;
    const std::uint64_t product = upper64((c << 1 | 1) << scale.beta, scale.power);
    const auto z = static_cast<std::uint32_t>(product >> 32);
    const std::uint32_t hundreds = z / 100, r = z - hundreds * 100, deltai = scale.deltai;
    const std::uint32_t distance = r - deltai / 2 + 5; // taken only where r is above deltai
    const bool coarser = r < deltai;
    const bool endTaken = r != 0 || static_cast<std::uint32_t>(product) != 0 || (c & 1) == 0;
    // The tie is worked out whether or not it is met (about one value in
    // ten meets it): a branch to it would be guessed wrong as often.
    const bool stepsDown = nearestStepsDown(distance, fractionOf(c << 1, scale));
    // Which of the two is taken is as likely one way as the other: chosen
    // with masks, which the compiler keeps free of a branch.
    const std::uint32_t coarserMask = 0u - std::uint32_t{coarser};
    common = (r != deltai) & (endTaken | !coarser);
    if (!kCommonOnly && !common) [[unlikely]]
        return nearestDecimalOfAll(bits);
    return {hundreds, (distance / 10 - stepsDown) & ~coarserMask, scale.exponent};
}

static_assert(std::endian::native == std::endian::little,
              "the digits are put together in 64-bit words in memory order");

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// The eight decimal digits of v below 10^8, zeros first, as the bytes of a
// word in memory order (each byte the digit's value, 0 to 9). Its four pairs
// of digits come from v at once, each from its own quotient (v / 10^2,
// v / 10^4, v / 10^6, which the compiler takes as multiplications), rather
// than by halving v again and again: the digits of every number written wait
// on these few steps. The pairs are put in the word's 16-bit lanes, the
// highest first, and each is split into its two digits in all lanes at once
// (x * 103 >> 10 is x / 10 below 100).
inline std::uint64_t eightDigitValues(std::uint32_t v) {
    const std::uint32_t q2 = v / 100, q4 = v / 10000, q6 = v / 1000000;
    const std::uint64_t pairs = std::uint64_t{q6} | std::uint64_t{q4 - q6 * 100} << 16 |
                                std::uint64_t{q2 - q4 * 100} << 32 |
                                std::uint64_t{v - q2 * 100} << 48;
    const std::uint64_t tens = (pairs * 103) >> 10 & 0x000f000f000f000f;
    return tens | (pairs - tens * 10) << 8;
}

constexpr std::uint64_t kZeroDigits = 0x3030303030303030; // "00000000"

template <class T> inline void store(char* at, T bytes) {
    std::memcpy(at, &bytes, sizeof bytes);
}

// A whole value c 2^q of these bits, q above 0, in the plain form: it is at
// least 2^24 and below 10^14, and std::to_chars writes it exactly, the
// closest text of its length (2^30 is 1073741824, not 1073741800). Rare in a
// batch.
[[gnu::noinline, gnu::cold]] char* writeExactWhole(char* out, std::uint32_t bits) {
    std::uint64_t whole = std::uint64_t{(bits & 0x7fffff) | kHiddenBit}
                          << ((bits >> 23 & 0xff) - 150);
    int length = 1;
    for (std::uint64_t rest = whole; rest >= 10; rest /= 10)
        ++length;
    for (char* p = out + length; p != out; whole /= 10)
        *--p = static_cast<char>('0' + whole % 10);
    return out + length;
}

// Writes the shortest digits of the value of these bits, d x 10^k, as
// std::to_chars lays them out, after its sign. With `kCommonOnly`, a whole
// value above 2^24 in the plain form is not written: nullptr is returned.
template <bool kCommonOnly = false>
inline __attribute__((always_inline)) char* writeDecimal(char* out, Decimal decimal,
                                                         std::uint32_t bits) {
    // The digits as nine characters: the eight of d / 10 and the last. The
    // zero bytes at either end of the eight's values count the zeros in front
    // and at the end with no loop; the digits from the first that is not 0
    // are then `first8` and `ninth`.
    const std::uint32_t last = decimal.last;
    const std::uint64_t values = eightDigitValues(decimal.tens);
    const int zerosInFront = std::countr_zero(values) >> 3; // 8 when all are 0
    // With no branch on `last`, which is as often 0 as not; `values` is
    // never 0 where it is (the value would be 0), so the count needs no
    // test for it either.
    const int zerosAtEnd = (1 + (std::countl_zero(values | 1) >> 3)) & -int{last == 0};
    const int n = 9 - zerosInFront - zerosAtEnd; // the shortest digits' count
    const u128 digits =
        (static_cast<u128>('0' + last) << 64 | (values + kZeroDigits)) >> (zerosInFront * 8);
    const auto first8 = static_cast<std::uint64_t>(digits);
    const auto ninth = static_cast<char>(digits >> 64);
    // The value is d.ddd x 10^e.
    const int e = decimal.exponent + 8 - zerosInFront;

    // The plain form is taken where it is no longer than the exponent form,
    // d[.ddd]e+XX (a float's decimal exponent has two digits).
    const int exponentLength = n + (n > 1) + 4;
    if (e >= 0) {
        if (e < n - 1) {
            // ddd.ddd: the digits, then those after the point moved on by one.
            const int point = e + 1; // at most 8
            store(out, first8);
            out[point] = '.';
            store(out + point + 1, static_cast<std::uint64_t>(digits >> (point * 8)));
            return out + n + 1;
        }
        if (e + 1 <= exponentLength) {
            if ((bits >> 23 & 0xff) > 150)
                return kCommonOnly ? nullptr : writeExactWhole(out, bits);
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
    store(out, static_cast<std::uint16_t>((first8 & 0xff) | '.' << 8));
    store(out + 2, static_cast<std::uint64_t>(digits >> 8));
    out += n > 1 ? n + 1 : 1;
    const int magnitude = e < 0 ? -e : e;
    out[0] = 'e';
    out[1] = e < 0 ? '-' : '+';
    std::memcpy(out + 2, kDigitPairs + magnitude * 2, 2);
    return out + 4;
}

// Zero, the subnormals and the powers of two, rare in a batch; their digits
// as Schubfach finds them.
[[gnu::noinline]] char* writeUncommon(char* out, std::uint32_t bits) {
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
    return writeDecimal(out, shortestDecimal(q, c), bits);
}

// A finite value of these bits, with room for 24 characters.
inline __attribute__((always_inline)) char* writeFinite(char* out, std::uint32_t bits) {
    const std::uint32_t biased = bits >> 23 & 0xff, fraction = bits & 0x7fffff;
    if (biased == 0 || fraction == 0) [[unlikely]]
        return writeUncommon(out, bits);
    *out = '-';
    out += bits >> 31;
    bool common;
    return writeDecimal(out, nearestDecimal(bits, common), bits);
}

// The same for the values of most tables, with no call on the way, so that
// fewer registers are saved and restored around it: nullptr for zero, a
// subnormal or a power of two, a value that is not finite, and the values
// writeFinite finds only with a call; then what is written means nothing.
inline __attribute__((always_inline)) char* writeCommon(char* out, std::uint32_t bits) {
    const std::uint32_t biased = bits >> 23 & 0xff, fraction = bits & 0x7fffff;
    if (biased == 0 || biased == 0xff || fraction == 0) [[unlikely]]
        return nullptr;
    *out = '-';
    out += bits >> 31;
    bool common;
    const Decimal decimal = nearestDecimal<true>(bits, common);
    if (!common) [[unlikely]]
        return nullptr;
    return writeDecimal<true>(out, decimal, bits);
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

[[gnu::always_inline]] inline char* ShortestFloatWriter::keep(char* first, char* last,
                                                              std::uint32_t bits) {
    // Found again from the bits rather than kept all through.
    Entry& entry = recent_[slotOf(bits)];
    *last++ = separator_;
    const auto length = static_cast<std::size_t>(last - first);
    if (length <= sizeof entry.cell) {
        // A fixed count, copied inline rather than by a call; it stays within
        // the kMaxLength characters of room the caller gives.
        std::memcpy(entry.cell, first, sizeof entry.cell);
        entry.length = static_cast<std::uint32_t>(length);
        entry.bits = bits;
    }
    return last;
}

char* ShortestFloatWriter::writeAndKeep(char* first, std::uint32_t bits) {
    char* last = writeCommon(first, bits);
    if (last == nullptr) [[unlikely]]
        return writeAndKeepAny(first, bits);
    return keep(first, last, bits);
}

char* ShortestFloatWriter::writeAndKeepAny(char* first, std::uint32_t bits) {
    if (!isFinite(bits))
        return nullptr;
    return keep(first, writeFinite(first, bits), bits);
}

} // namespace console
