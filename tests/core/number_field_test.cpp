/*
 * Checks myFormat, which renders a value into a field as wide as its pattern, and FormatPattern,
 * which fills "0" and "#" digit places. Parameterised cases pair a value, a pattern and the
 * expected text, and each failure prints the value and pattern. Further tests cover non-finite
 * values, values too wide for the field, and patterns without a decimal point.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/number_format.h"

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

class NumberField : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberField, FormatsToTheFieldWidth) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(myFormat(c.value, c.pattern), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
}

// Halves round away from zero (2.5 to 3, -2.5 to -3), and a value too wide keeps its rightmost
// places (12345 in "000" gives "345", 1013.25 in "0.0" gives "3.3"). A minus sign shows only where
// the pattern has a spare leading place: -0.05 gives "0.1" in "0.0" but "-0.1" in " 0.0". The
// double nearest 2.675 lies just below it, yet it gives "2.68".
INSTANTIATE_TEST_SUITE_P(Patterns, NumberField,
                         ::testing::Values(
                             // Whole numbers: the pattern gives only the width.
                             FormatCase{5, "000", "  5"}, FormatCase{12345, "000", "345"},
                             FormatCase{2.5, "  0", "  3"}, FormatCase{3.5, "  0", "  4"},
                             FormatCase{-2.5, "    0", "   -3"},
                             FormatCase{0, "    ####", "       0"}, FormatCase{1234.4, "#0", "34"},
                             FormatCase{-7, " 0", "-7"}, FormatCase{99.5, "     0", "   100"},
                             // Decimal patterns.
                             FormatCase{3.14159, "0.0", "3.1"}, FormatCase{7.25, "00.00", "07.25"},
                             FormatCase{0.05, "0.0", "0.1"}, FormatCase{-0.05, " 0.0", "-0.1"},
                             FormatCase{-0.05, "0.0", "0.1"}, FormatCase{-0.04, "0.0", "0.0"},
                             FormatCase{-0.04, " 0.0", "-0.0"}, FormatCase{-0.4, "  0", " -0"},
                             FormatCase{2.675, "0.00", "2.68"}, FormatCase{12.34, " 0.0", "12.3"},
                             FormatCase{3.14, " 0.0", " 3.1"}, FormatCase{-3.14, " 0.0", "-3.1"},
                             FormatCase{123.45, "  0.0", "123.5"},
                             FormatCase{9.96, "  0.0", " 10.0"}, FormatCase{1013.25, "0.0", "3.3"},
                             FormatCase{29.92, "00.00", "29.92"}, FormatCase{0.5, "0.#", "0.5"},
                             FormatCase{2, "0.#", " 2."}));

// Non-finite values give one space per pattern character.
TEST(NumberFieldEdges, NonFiniteValuesGiveABlankField) {
    EXPECT_EQ(myFormat(std::numeric_limits<double>::quiet_NaN(), " 0.0"), "    ");
    EXPECT_EQ(myFormat(std::numeric_limits<double>::infinity(), "000"), "   ");
}

// The rightmost digits of 1e20 are all zeros, so "0000" comes back.
TEST(NumberFieldEdges, HugeValuesKeepTheirRightmostDigits) {
    EXPECT_EQ(myFormat(1e20, "0000"), "0000");
    EXPECT_EQ(myFormat(123456789012.0, "000"), "012");
}

// A digit pattern without a decimal point keeps its digit places: "0" pads, "#" shows only
// significant digits.
TEST(DigitPattern, PlacesOfAPatternWithoutADecimalPoint) {
    // Unlike myFormat, FormatPattern pads with zeros ("05") and does not cut a wider value (1230
    // in "00"), and "#" places give nothing for 0.
    const FormatCase cases[] = {{0, "00", "00"},
                                {5, "00", "05"},
                                {1230, "00", "1230"},
                                {0, "######", ""},
                                {45360, "######", "45360"},
                                {1234567, "######", "1234567"},
                                {2.5, "0", "3"},
                                {7.25, "00.00", "07.25"}};
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatPattern(c.value, c.pattern), c.expected)
            << c.value << " with \"" << c.pattern << "\"";
    // NaN gives empty text here, not a blank field.
    EXPECT_EQ(FormatPattern(std::numeric_limits<double>::quiet_NaN(), "00"), "");
}
