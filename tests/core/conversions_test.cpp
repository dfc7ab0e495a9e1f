// Rounding, narrowing, number parsing and formatting, and the switch-word rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/convert.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/switch_words.h"

// Exact halves go to the even neighbour (12.5 → 12, 13.5 → 14, -2.5 → -2), while values just off
// the half, such as 2.4999 or 2.5001, round to the nearer integer; -0.4 compares equal to 0
// whatever the sign of the zero.
TEST(Convert, RoundsHalvesToEven) {
    struct Case {
        double in, out;
    } cases[] = {{12.5, 12},   {13.5, 14},   {-2.5, -2},  {-3.5, -4},  {0.5, 0}, {1.5, 2},
                 {127.5, 128}, {126.5, 126}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// Narrowing rounds half-even first and then checks the range: 32767.4 rounds to 32767 and fits,
// 32767.5 rounds to 32768 and throws, and -32768.5 rounds to the even -32768 and fits; infinity
// and NaN throw too instead of giving a value.
TEST(Convert, NarrowingThrowsOutOfRange) {
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768);
    EXPECT_THROW(ToInt16(32767.5), std::overflow_error);
    EXPECT_THROW(ToInt16(-32769), std::overflow_error);
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    EXPECT_THROW(ToInt32(2147483648.0), std::overflow_error);
    EXPECT_THROW(ToInt32(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_THROW(ToInt32(std::nan("")), std::overflow_error);
    // The integer forms throw on any value beyond the target width, e.g. 40000 for 16 bits or 2^40
    // for 32 bits.
    EXPECT_EQ(NarrowToInt16(-5), -5);
    EXPECT_THROW(NarrowToInt16(40000), std::overflow_error);
    EXPECT_THROW(NarrowToInt32(int64_t{1} << 40), std::overflow_error);
}

// Val reads the longest leading prefix that forms a number and gives 0 when there is none: "1e"
// and "1e+" stop before the dangling exponent and give 1, a comma ends the number, a lone sign or
// point gives 0, and "&h" starts case-insensitive hex, so "&h88FF00" is 0x88FF00 = 8978176.
TEST(NumberParse, TakesTheLongestLeadingNumber) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {{"12.5", 12.5}, {"  -3", -3},      {"+7x", 7},
                 {".5", 0.5},    {"-.25", -0.25},   {"5.", 5},
                 {"1e3", 1000},  {"2E-2", 0.02},    {"1e", 1},
                 {"1e+", 1},     {"abc", 0},        {"", 0},
                 {"-", 0},       {".", 0},          {"12,5", 12},
                 {"40 60", 40},  {"&h0000FF", 255}, {"&h88FF00", 8978176},
                 {"&HfF", 255},  {"&h", 0},         {"&hzz", 0},
                 {"e5", 0},      {"0.0", 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
}

// Out-of-range text never throws: magnitudes past the double range give a signed infinity, and
// those below the smallest one give 0, whether written with an exponent or with 400 zeros.
TEST(NumberParse, HugeNumbersOverflowToInfinityTinyToZero) {
    EXPECT_TRUE(std::isinf(Val("1e400")));
    EXPECT_LT(Val("-1e400"), 0);
    EXPECT_EQ(Val("1e-400"), 0);
    EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0);
    EXPECT_TRUE(std::isinf(Val("9" + std::string(400, '9'))));
}

// Non-negative values get a leading space, and the zero before the point is dropped; 0.0001 stays
// plain but 0.00001 takes the exponent form, 15 integer digits stay plain but 1e15 does not, and
// the exponent is signed with at least two digits.
TEST(NumberFormat, WritesTheSettingsForms) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {{40, " 40"},
                 {-260, "-260"},
                 {0.5, " .5"},
                 {-0.5, "-.5"},
                 {0, " 0"},
                 {1.1, " 1.1"},
                 {100, " 100"},
                 {0.0001, " .0001"},
                 {0.00001, " 1E-05"},
                 {1e15, " 1E+15"},
                 {123456789012345, " 123456789012345"},
                 {-2.5e-7, "-2.5E-07"},
                 {1.0 / 3, " .333333333333333"},
                 {1e300, " 1E+300"}};
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.in), c.out) << c.in;
    // The single-precision form keeps 7 significant digits, so 12345678 becomes 1.234568E+07, and
    // 0.1f prints as .1 rather than as its widened double digits.
    EXPECT_EQ(NumberTextSingle(100.0f), " 100");
    EXPECT_EQ(NumberTextSingle(0.1f), " .1");
    EXPECT_EQ(NumberTextSingle(12345678.0f), " 1.234568E+07");
}

// Six uppercase hex digits of the low 24 bits (0x12345678 → "345678", -1 → "FFFFFF"), but empty
// text for 0.
TEST(NumberFormat, ColourFormKeepsSixDigits) {
    EXPECT_EQ(ColourText(0), "");
    EXPECT_EQ(ColourText(255), "0000FF");
    EXPECT_EQ(ColourText(8978176), "88FF00");
    EXPECT_EQ(ColourText(0x12345678), "345678");
    EXPECT_EQ(ColourText(-1), "FFFFFF");
}

// Formatting and parsing back must give each value again within a few units in the last place,
// including the exponent forms of 1e20 and 1e-10.
TEST(NumberFormatAndParse, RoundTripKeepsValues) {
    for (double v : {0.0, 1.0, -1.0, 0.1, 25.0, -260.0, 1e20, 3.14159265358979, 1e-10, 12345.678})
        EXPECT_DOUBLE_EQ(Val(NumberText(v)), v) << v;
}

// Each check is true when the value is a contiguous run inside its word ("yeson", "onyes",
// "nooff"), so "son" fits only the first, "ny" only the second, empty text fits all three, and
// "yes " fits none.
TEST(SwitchWords, ValuesAreRunsInsideTheWord) {
    struct Case {
        const char* value;
        bool yeson, onyes, nooff;
    } cases[] = {
        {"yes", true, true, false},  {"on", true, true, false},     {"", true, true, true},
        {"y", true, true, false},    {"son", true, false, false},   {"no", false, false, true},
        {"off", false, false, true}, {"of", false, false, true},    {"o", true, true, true},
        {"f", false, false, true},   {"true", false, false, false}, {"1", false, false, false},
        {"ny", false, true, false},  {"yeson", true, false, false}, {"yes ", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YesOn(c.value), c.yeson) << c.value;
        EXPECT_EQ(OnYes(c.value), c.onyes) << c.value;
        EXPECT_EQ(NoOff(c.value), c.nooff) << c.value;
    }
    // The 1-based start of the run in "yeson", or 0 when absent: "on" starts at the fourth letter,
    // and empty text at 1.
    EXPECT_EQ(YesOnPosition("on"), 4);
    EXPECT_EQ(YesOnPosition(""), 1);
    EXPECT_EQ(YesOnPosition("off"), 0);
}

// The saturating forms never throw: they round half-even, clamp to the type's ends and map NaN to
// 0, so -40000 becomes -32768 in 16 bits but stays whole in 32.
TEST(Conversions, SaturatingAndSignedWordForms) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        int16_t to16;
        int32_t to32;
    } cases[] = {
        {2.5, 2, 2},           {-40000, -32768, -40000},       {1e308, 32767, 2147483647},
        {-inf, -32768, -2147483648LL}, {nan, 0, 0},            {32767.4, 32767, 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturateToInt16(c.v), c.to16) << c.v;
        EXPECT_EQ(SaturateToInt32(c.v), c.to32) << c.v;
    }
    // The low 16 bits are read as two's complement: 32768 → -32768, 49152 → -16384, 65535 → -1,
    // 65536 wraps to 0.
    struct Word {
        int64_t in;
        int32_t out;
    } words[] = {{16384, 16384}, {16385, 16385}, {32767, 32767}, {32768, -32768},
                 {49152, -16384}, {65535, -1},   {65536, 0},     {-1, -1}};
    for (const Word& w : words) EXPECT_EQ(SignedWord16(w.in), w.out) << w.in;
    // INT32_MIN has no positive counterpart, so its negation saturates to INT32_MAX.
    struct Negation {
        int32_t in, out;
    } negations[] = {{INT32_MIN, INT32_MAX}, {INT32_MAX, -INT32_MAX}, {-535, 535}, {0, 0}};
    for (const Negation& n : negations) EXPECT_EQ(NegateSaturated32(n.in), n.out) << n.in;
}
