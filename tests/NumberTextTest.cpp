/*
 * Checks how numbers become text and how text becomes numbers, by comparing exact strings and
 * values. Most tests walk a table of rows, and the trace puts the current row into a failure
 * message. The same forms must come out whatever the locale, so one test switches the process-wide
 * C++ and C locales and has to put both back before it ends. The last test joins the two
 * directions by reading back what was written.
 */
#include <clocale>
#include <cmath>
#include <iostream>
#include <limits>
#include <locale>
#include <string>

#include <gtest/gtest.h>

#include "NumberText.h"

using console::formatFree;
using console::formatMasked;
using console::formatSignificant;
using console::NumberField;
using console::parseNumberText;

namespace {

struct MaskCase {
    const char* name;
    // Rows written as 1.2f widen to double without rounding, so they test the digits a 32-bit
    // value really holds.
    double value;
    const char* mask;
    const char* expected;
};

const MaskCase kMaskCases[] = {
    // Rounding to the decimals of the mask.
    {"roundsToTwoDecimals", 1234.567, "####.##", "1234.57"},
    {"padsDecimals", 0.05, "#.#####", "0.05000"},
    {"keepsDigitBeforePoint", 0.12345, "#.#####", "0.12345"},
    {"exactlyOneOhm", 1, "#.#####", "1.00000"},
    {"rightAligned", 500, "#####", "  500"},
    {"oneDecimal", 10, "###.#", " 10.0"},
    {"smallOneDecimal", 1.2f, "###.#", "  1.2"},
    {"wholeThenPoint", 3, "###.!", "  3."},
    {"wholeThenPointRoundsHalfToEven", 2.5, "###.!", "  2."},
    {"wholeThenPointRoundsUp", 3.5, "###.!", "  4."},
    {"noPointRoundsHalfToEven", 142.5, "#######", "    142"},
    {"noPointRoundsNearest", 141.6427f, "#######", "    142"},
    {"leadingBlankKept", 2.485362f, " #####.#", "     2.5"},
    {"minusTakesAPosition", -3.25, "###.#", " -3.2"},
    {"minusFillsTheField", -12.5, "##.#", "%-12.5"},
    {"negativeZeroHasNoSign", -0.001, "#.##", "0.00"},
    // Too wide: the whole value after a percent sign.
    {"tooWideGetsPercent", 123456, "####.##", "%123456.00"},
    {"tooWideWhole", 100000, "####", "%100000"},
    {"justFits", 9999.994, "####.##", "9999.99"},
    {"roundingMakesItTooWide", 9999.996, "####.##", "%10000.00"},
    // The 500 W design on the results screen.
    {"turns", 823.2866f, "######.#", "   823.3"},
    {"diameter", 0.3f, "####.##", "   0.30"},
    {"section", 0.7f, "#####.##", "    0.70"},
    {"resistanceBelowOne", 0.284747f, "#.#####", "0.28475"},
    {"resistanceAboveOne", 29.92002f, "#####.##", "   29.92"},
    {"cost", 5.397596f, "#####.#", "    5.4"},
};

TEST(FormatMasked, Cases) {
    for (const MaskCase& c : kMaskCases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one wrong row does not hide those after it.
        EXPECT_EQ(formatMasked(c.value, c.mask), c.expected);
    }
}

struct FreeCase {
    const char* name;
    float value;
    const char* expected;
};

// The first character is the place of the sign, a blank or a minus. Plain form ends at seven whole
// digits: 9999999 stays plain, 1e7 goes to the exponent form. Plain form drops trailing zeros,
// while the exponent form keeps six decimals.
const FreeCase kFreeCases[] = {
    {"halfHasNoLeadingZero", 0.5f, " .5"},
    {"wholeHasNoPoint", 12, " 12"},
    {"negative", -3.25f, "-3.25"},
    {"zero", 0, " 0"},
    {"sevenSignificantDigits", 823.2866f, " 823.2866"},
    {"trailingZerosDropped", 0.284747f, " .284747"},
    {"smallWithSevenDigits", 0.2115449f, " .2115449"},
    {"wireSize", 0.05f, " .05"},
    {"wholeLamination", 111, " 111"},
    {"largestPlain", 9999999, " 9999999"},
    {"roundsToSeven", 1234567.8f, " 1234568"},
    {"largeGoesToExponent", 12345678, " 1.234568E+07"},
    {"exponentKeepsSixDigits", 1e7f, " 1.000000E+07"},
    {"smallGoesToExponent", 0.000012345f, " 1.234500E-05"},
    {"smallStillPlain", 0.001234f, " .001234"},
    {"negativeExponent", -0.000012345f, "-1.234500E-05"},
    {"largeWhole16", 32767, " 32767"},
};

TEST(FormatFree, Cases) {
    for (const FreeCase& c : kFreeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatFree(c.value), c.expected);
    }
}

struct SignificantCase {
    const char* name;
    double value;
    const char* expected;
};

// Without a second argument the rounding is to four significant digits, but whole digits are never
// cut: 12345.6 gives 12346, not 12350. An exact half goes to the even neighbour, so 1000.5 gives
// 1000 and 1001.5 gives 1002.
const SignificantCase kSignificantCases[] = {
    // The saved worked design: Ipr, Pot, turns, Rp2.
    {"currentGetsLeadingZero", 0.2115449f, "0.2115"},
    {"powerToTwoDecimals", 47.87884f, "47.88"},
    {"turnsToOneDecimal", 823.2866f, "823.3"},
    {"smallResistance", 0.284747f, "0.2847"},
    {"trailingZerosDropped", 0.3f, "0.3"},
    {"wholeStaysWhole", 500, "500"},
    {"roundsUpIntoNextDecade", 999.96, "1000"},
    {"fourWholeDigits", 1186.04, "1186"},
    {"moreWholeDigitsKept", 12345.6, "12346"},
    {"roundsHalfToEvenDown", 0.125, "0.125"},
    {"exactHalfToEven", 1000.5, "1000"},
    {"exactHalfToEvenUp", 1001.5, "1002"},
    {"tinyInExponentForm", 0.000012345, "1.234e-05"},
    {"smallestPlain", 0.0001234, "0.0001234"},
    {"negative", -2.574839f, "-2.575"},
    {"negativeRoundingToZeroHasNoSign", -0.0, "0"},
    {"zero", 0, "0"},
};

TEST(FormatSignificant, Cases) {
    for (const SignificantCase& c : kSignificantCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatSignificant(c.value), c.expected);
    }
    // The second argument sets the number of digits. To four digits 98.998 is 99.00, and its zeros
    // are then dropped.
    EXPECT_EQ(formatSignificant(98.998, 4), "99");
    EXPECT_EQ(formatSignificant(3.14159, 2), "3.1");
}

// A C++ locale that writes and reads numbers with a decimal comma.
struct CommaPoint : std::numpunct<char> {
    // Only the point is replaced; digit grouping stays as in the base class, which has none.
    char do_decimal_point() const override { return ','; }
};

// Run once under each locale tried. The comma must stay refused even where it is the locale's own
// decimal point.
void expectLocaleFreeForms() {
    EXPECT_EQ(formatMasked(1234.567, "####.##"), "1234.57");
    EXPECT_EQ(formatFree(-3.25f), "-3.25");
    EXPECT_EQ(formatFree(0.5f), " .5");
    EXPECT_EQ(formatSignificant(47.87884), "47.88");
    EXPECT_EQ(parseNumberText("1.5", NumberField::Decimal), 1.5);
    EXPECT_FALSE(parseNumberText("1,5", NumberField::Decimal));
}

TEST(NumberText, SameUnderADecimalCommaLocale) {
    // The locale owns the new facet and deletes it. Built this way it has no name, so installing
    // it need not change the C locale, which is why that one is tried separately below.
    const std::locale saved =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    expectLocaleFreeForms();
    // Reached even when an expectation above fails, since those do not throw or return from this
    // function by default.
    std::locale::global(saved);

    const char* commaLocales[] = {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES", "de_DE"};
    for (const char* name : commaLocales) {
        // A null result means the locale is not installed, and leaves the current one as it was.
        if (!std::setlocale(LC_ALL, name))
            continue;
        SCOPED_TRACE(name);
        expectLocaleFreeForms();
        std::setlocale(LC_ALL, "C");
        // One installed locale is enough; the rest of the list is not tried.
        return;
    }
    std::cout << "[ NOTE     ] no C locale with a decimal comma here; checked the C++ one only\n";
}

// Blank text counts as zero. The Whole16 rows include both ends of the range, -32768 and 32767.
TEST(ParseNumberText, AcceptsTheProgramsForm) {
    struct Case {
        const char* text;
        NumberField field;
        double expected;
    } cases[] = {
        {"", NumberField::Decimal, 0},          {"   ", NumberField::Decimal, 0},
        {"12", NumberField::Decimal, 12},       {" 1.5 ", NumberField::Decimal, 1.5},
        {".5", NumberField::Decimal, 0.5},      {"5.", NumberField::Decimal, 5},
        {"-2.25", NumberField::Decimal, -2.25}, {"+3", NumberField::Decimal, 3},
        {"111", NumberField::Whole16, 111},     {"-1", NumberField::Whole16, -1},
        {"32767", NumberField::Whole16, 32767}, {"-32768", NumberField::Whole16, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // ASSERT here, because the next line dereferences the result.
        ASSERT_TRUE(parseNumberText(c.text, c.field));
        EXPECT_EQ(*parseNumberText(c.text, c.field), c.expected);
    }
}

// The whole text must be one number, so a valid start such as "12abc" is not enough. Exponents are
// refused here, though parseStoredNumber takes them.
TEST(ParseNumberText, RefusesEverythingElse) {
    struct Case {
        const char* text;
        NumberField field;
    } cases[] = {
        {"abc", NumberField::Decimal},
        {"1,5", NumberField::Decimal},
        {"1e999", NumberField::Decimal},
        {"1e3", NumberField::Decimal},
        {"nan", NumberField::Decimal},
        {"inf", NumberField::Decimal},
        {"12abc", NumberField::Decimal},
        {"1.2.3", NumberField::Decimal},
        {"-", NumberField::Decimal},
        {".", NumberField::Decimal},
        {"+-1", NumberField::Decimal},
        {"1 2", NumberField::Decimal},
        {"0x10", NumberField::Decimal},
        {"1000000000000000000000000000000000000000000", NumberField::Decimal}, // past 32-bit
        {"1.5", NumberField::Whole16},
        {"70000", NumberField::Whole16},
        {"-32769", NumberField::Whole16},
        {"text", NumberField::Whole16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(parseNumberText(c.text, c.field));
    }
}

TEST(ParseStoredNumber, ReadsBothFreeForms) {
    // Compared with the double 0.2115449, so the result must not have been narrowed to 32 bits.
    EXPECT_EQ(console::parseStoredNumber(".2115449"), 0.2115449);
    EXPECT_EQ(console::parseStoredNumber("-3.25"), -3.25);
    EXPECT_FLOAT_EQ(static_cast<float>(*console::parseStoredNumber("1.234568E+07")), 12345680.f);
    EXPECT_FLOAT_EQ(static_cast<float>(*console::parseStoredNumber("1.2345E-05")), 1.2345e-5f);
    // Unlike typed text, an empty stored number is refused rather than read as zero, and an
    // exponent needs digits on both sides of the E.
    for (const char* bad : {"", "E5", "1E", "1E+", "abc", "1e99", "nan", "1.0.0", "1E5000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(console::parseStoredNumber(bad));
    }
}

TEST(FormatFree, RoundTripsThroughTheReader) {
    // What is written in the free form reads back as the same 32-bit value
    // to its seven digits.
    for (float v : {823.2866f, 0.05f, 12345678.f, 0.000012345f, -3.25f, 47.87884f}) {
        SCOPED_TRACE(v);
        // Positive values are written with a leading blank, so the reader has to accept it.
        const auto back = console::parseStoredNumber(formatFree(v));
        ASSERT_TRUE(back);
        // The texts are compared, not the floats: 12345678 is written as 1.234568E+07 and reads
        // back as 12345680, another float with the same text.
        EXPECT_EQ(formatFree(static_cast<float>(*back)), formatFree(v));
    }
}

} // namespace
