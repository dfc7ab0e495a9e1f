/*
 * Checks the double-to-integer helpers of the link: they truncate toward zero and then wrap modulo
 * the width, and non-finite input gives 0. DecodeFixed and EncodeFixed are checked to round-trip
 * whole and fraction as one signed number.
 */
#include "link/wrap_convert.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumvex;

TEST(WrapConvert, TruncatesTowardZeroAndWraps) {
    struct Case {
        double in;
        uint16_t u16;
        int16_t i16;
    };
    const Case cases[] = {
        {65537.0, 1, 1},
        {-25 * 163.8300018310547, 61441, -4095},
        {1.9, 1, 1},
        {-1.9, 65535, -1},
        {32768.0, 32768, -32768},
        {4294967296.0 + 5, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncU16(c.in), c.u16) << c.in;
        EXPECT_EQ(TruncI16(c.in), c.i16) << c.in;
    }
    EXPECT_EQ(TruncU8(511.0), 255);
    EXPECT_EQ(TruncU32(-1.0), 0xFFFFFFFFu);
    // 2^31 wraps around to the most negative int32.
    EXPECT_EQ(TruncI32(2147483648.0), std::numeric_limits<int32_t>::min());
}

TEST(WrapConvert, NonFiniteAndHugeValuesAreDefined) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {nan, inf, -inf}) {
        EXPECT_EQ(TruncU32(v), 0u);
        EXPECT_EQ(TruncI16(v), 0);
        EXPECT_EQ(TruncI64(v), 0);
    }
    EXPECT_EQ(TruncU32(1e300), 0u);  // a multiple of 2^32
    EXPECT_EQ(TruncI64(-1.0), -1);
    EXPECT_TRUE(std::isinf(ToFloat(1e300)));
    EXPECT_TRUE(std::isnan(ToFloat(nan)));
    EXPECT_EQ(ToFloat(0.1), 0.1f);
}

TEST(WrapConvert, FixedPointIsOneSignedNumber) {
    // The fraction adds to a signed whole: -1 + 0.5 = -0.5, and 2 + 0.25 = 2.25.
    EXPECT_DOUBLE_EQ(DecodeFixed(-1, 0x80000000u), -0.5);
    EXPECT_DOUBLE_EQ(DecodeFixed(2, 0x40000000u), 2.25);
    for (double v : {-1166870.8333, -0.5, 0.0, 123456.75, -90.0 * 111130.0}) {
        const FixedPoint f = EncodeFixed(v);
        EXPECT_NEAR(DecodeFixed(f.whole, f.fraction), v, 1e-9) << v;
    }
    const FixedPoint half = EncodeFixed(-0.5);
    EXPECT_EQ(half.whole, -1);
    EXPECT_EQ(half.fraction, 0x80000000u);
}
