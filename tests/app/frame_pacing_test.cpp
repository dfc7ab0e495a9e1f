#include <gtest/gtest.h>

#include "app/main_cycle.h"

TEST(FramePacing, IntervalFollowsTheLatenessRule) {
    struct Case {
        int16_t fps;
        uint32_t tickLast, tickPrev;
        int32_t interval;
    } cases[] = {
        {20, 0, 0, 50},         // first event: c = 50 is not above 50, 75 is not below 50
        {20, 123456, 0, 5},     // second event: c capped to 30, 50 - 45
        {20, 1070, 1000, 20},   // 20 ms late: c = 20, 50 - 30
        {20, 1050, 1000, 50},   // on time
        {20, 1000, 1050, 50},   // ticks compared by absolute difference
        {30, 0, 0, 33},         // c = 33, and 49.5 is not below 33
        {3000, 1000, 1000, 1},  // nominal 0 raised to 1 ms
        {0, 1050, 1000, 50},    // 0 frames per second reads as 20
        {60, 1017, 1000, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PacedInterval(c.fps, c.tickLast, c.tickPrev), c.interval)
            << c.fps << " " << c.tickLast << " " << c.tickPrev;
    }
}

TEST(FramePacing, NegativeRateIsTreatedAsDefault) {
    EXPECT_EQ(PacedInterval(-5, 1050, 1000), 50);
}

TEST(FramePacing, InterfaceVersionWordDecodes) {
    EXPECT_FLOAT_EQ(DecodeIpcVersion(0x3450), 3.45f);
    EXPECT_FLOAT_EQ(DecodeIpcVersion(0x4960), 4.96f);
    EXPECT_FLOAT_EQ(DecodeIpcVersion(0x3A50), 0.003f);  // reading stops at a letter digit
    EXPECT_FLOAT_EQ(DecodeIpcVersion(0), 0.0f);
}
