#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ShortestFloat.h"

namespace {

constexpr char kSeparator = ';';

// The writer's cell for a value without its separator, or "none" where it
// writes none (a value not finite).
std::string written(console::ShortestFloatWriter& writer, float value) {
    char text[console::ShortestFloatWriter::kMaxLength];
    const char* const end = writer.writeCell(text, value);
    if (end == nullptr)
        return "none";
    EXPECT_EQ(end[-1], kSeparator);
    return std::string(static_cast<const char*>(text), end - 1);
}

std::string cellOf(float value, const char* text) {
    return std::isfinite(value) ? text : "none";
}

std::string toChars(float value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

struct FloatCase {
    const char* name;
    float value;
    const char* expected;
};

const FloatCase kCases[] = {
    // Whole values, written from their integer.
    {"zero", 0.0f, "0"},
    {"negativeZero", -0.0f, "-0"},
    {"one", 1.0f, "1"},
    {"negativeWhole", -13123.0f, "-13123"},
    {"tieBetweenFormsIsPlain", 10000.0f, "10000"},
    {"trailingZerosShorterAsExponent", 100000.0f, "1e+05"},
    {"exponentWithDigits", 12000000.0f, "1.2e+07"},
    {"largestOddWhole", 16777215.0f, "16777215"},
    {"twoToThe24", 16777216.0f, "16777216"},
    // Fractions: the fewest digits that read back.
    {"wireSize", 3.65f, "3.65"},
    {"smallestWire", 0.05f, "0.05"},
    {"eightDigits", 0.02456789f, "0.02456789"},
    {"eightDigitsAcrossThePoint", 1926.6998f, "1926.6998"},
    {"shorterAsExponent", 0.0000123f, "1.23e-05"},
    {"belowOneHalf", 0.4999999f, "0.4999999"},
    // Whole values above 2^24 in the plain form are written exactly, the
    // closest text of that length.
    {"twoToThe30", 1073741824.0f, "1073741824"},
    {"wholeAbove2To24", 123456792.0f, "123456792"},
    {"wholeAsExponent", 1e10f, "1e+10"},
    // Fractions each way of the point and the forms' tie.
    {"ninthDigit", 0.30000001f, "0.3"},
    {"nineDigits", 1.00000012f, "1.0000001"},
    // Nine digits that end in 5 lie about halfway between two of eight: the
    // first is below its halfway (1.40815115 is the nearer text only at
    // nine digits), the second above it.
    {"halfwayNearerBelow", 0x1.687c98p+0f, "1.4081511"},
    {"halfwayNearerAbove", 0x1.56e12cp+0f, "1.3393734"},
    {"threeZerosAfterThePoint", 0.000123f, "0.000123"},
    {"exponentTieIsPlain", 0.001f, "0.001"},
    {"shorterAsExponentBelowOne", 0.0001f, "1e-04"},
    {"negativeExponent", -1.5e-10f, "-1.5e-10"},
    {"tenDigitWhole", 8.589973e9f, "8589973504"},
    // The ends of the range.
    {"largest", std::numeric_limits<float>::max(), "3.4028235e+38"},
    {"smallestNormal", std::numeric_limits<float>::min(), "1.1754944e-38"},
    {"smallestSubnormal", std::numeric_limits<float>::denorm_min(), "1e-45"},
    {"subnormalShorterOneDigitCoarser", std::bit_cast<float>(7u), "1e-44"},
    {"subnormalTwoDigits", std::bit_cast<float>(3u), "4e-45"},
    {"powerOfTwoNearerBelow", 0x1p-20f, "9.536743e-07"},
    {"infinity", std::numeric_limits<float>::infinity(), "inf"},
    {"negativeInfinity", -std::numeric_limits<float>::infinity(), "-inf"},
    {"notANumber", std::numeric_limits<float>::quiet_NaN(), "nan"},
    {"negativeNotANumber", -std::numeric_limits<float>::quiet_NaN(), "-nan"},
};

TEST(ShortestFloatTest, writesEachCaseTheSameFirstAndAgain) {
    auto writer = std::make_unique<console::ShortestFloatWriter>(kSeparator);
    for (const FloatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(*writer, c.value), cellOf(c.value, c.expected));
        // From the table of recent values.
        EXPECT_EQ(written(*writer, c.value), cellOf(c.value, c.expected));
        EXPECT_EQ(toChars(c.value), c.expected);
        char text[console::ShortestFloatWriter::kMaxLength];
        EXPECT_EQ(std::string(text, console::writeShortestFloat(text, c.value)), c.expected);
    }
}

// A sample spread over every sign, exponent and mantissa; the whole range is
// checked by the float-text-exactness tool.
TEST(ShortestFloatTest, writesAsToCharsOverASampleOfAllBitPatterns) {
    auto writer = std::make_unique<console::ShortestFloatWriter>(kSeparator);
    int differ = 0;
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        const std::string expected = toChars(value);
        char text[console::ShortestFloatWriter::kMaxLength];
        if (std::string(text, console::writeShortestFloat(text, value)) != expected &&
            ++differ <= 10)
            ADD_FAILURE() << "bits " << std::hex << bits << ": " << expected;
        for (int time = 0; time < 2; ++time)
            if (written(*writer, value) != cellOf(value, expected.c_str()) && ++differ <= 10)
                ADD_FAILURE() << "bits " << std::hex << bits << ": " << expected;
    }
    EXPECT_EQ(differ, 0);
}

// Values in the same slot of the table replace each other; each is still
// written as itself.
TEST(ShortestFloatTest, valuesSharingASlotAreEachWrittenAsThemselves) {
    auto writer = std::make_unique<console::ShortestFloatWriter>(kSeparator);
    const std::uint32_t first = std::bit_cast<std::uint32_t>(3.65f);
    const auto slot = console::ShortestFloatWriter::slotOf;
    std::uint32_t other = first + 1;
    while (slot(other) != slot(first))
        ++other;
    const float a = 3.65f, b = std::bit_cast<float>(other);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(written(*writer, a), toChars(a));
        EXPECT_EQ(written(*writer, b), toChars(b));
    }
}

} // namespace
