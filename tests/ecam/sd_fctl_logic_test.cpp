// The flight-control page's arithmetic: rudder limit and source, pitch trim text, spoiler
// states and arrows, and the reading of 16-bit link words.
#include <gtest/gtest.h>

#include <cmath>

#include "ecam/sd/fctl_logic.h"

TEST(FctlLogic, RudderTravelLimitFallsWithSpeedToItsFloor) {
    struct Case {
        double tas, limit;
    };
    // Each initializer-list element is copied into c.
    for (const Case c :
         {Case{159, 44}, Case{160, 44}, Case{380, 0.8 * (55 - 3.5 * std::sqrt(220.0))},
          Case{400, 2.4}, Case{600, 2.4}}) {
        SCOPED_TRACE(c.tas);
        EXPECT_NEAR(RudderTravelLimit(c.tas), c.limit, 1e-9);
    }
    EXPECT_NEAR(RudderTravelLimit(380), 2.47, 0.01);
}

TEST(FctlLogic, LinkWordsReadAsSignedSixteenBits) {
    struct Case {
        double word;
        int32_t value;
    };
    // Words above 32767 wrap by 65536: 49152 - 65536 = -16384 and 65535 - 65536 = -1. A NaN word
    // reads as 0.
    for (const Case c : {Case{16383, 16383}, Case{16384, 16384}, Case{16385, 16385},
                         Case{49152, -16384}, Case{65535, -1}, Case{0, 0}, Case{NAN, 0}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(SignedLinkWord(c.word), c.value);
    }
}

TEST(FctlLogic, RudderSourcePrecedence) {
    struct Case {
        const char* what;
        RudderSources in;
        double input;
        bool alternate, usesFbw;
    };
    // Worked values: a zero input with simulator word 2000 gives -2000; simulator word 65535 reads
    // -1 and is negated to 1. The alternate word 65000 reads 65000 - 65536 = -536 and overrides
    // every other source. Companion word 3000 is taken only in the case where the companion is
    // present.
    const Case cases[] = {
        {"control input", {1000, 2000, 0, 0, false, false}, 1000, false, false},
        {"zero input falls back to the negated simulator word",
         {0, 2000, 0, 0, false, false},
         -2000,
         false,
         false},
        {"negative simulator word", {0, 65535, 0, 0, false, false}, 1, false, false},
        {"companion word with the companion present",
         {1000, 2000, 3000, 0, true, false},
         3000,
         false,
         true},
        {"companion word without the companion",
         {1000, 2000, 3000, 0, false, false},
         1000,
         false,
         false},
        {"latched source follows a zero companion word",
         {1000, 0, 0, 0, true, true},
         0,
         false,
         true},
        {"alternate word wins over all", {1000, 2000, 3000, 65000, true, true}, -536, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RudderChoice r = ChooseRudder(c.in);
        EXPECT_EQ(r.input, c.input);
        EXPECT_EQ(r.alternate, c.alternate);
        EXPECT_EQ(r.usesFbw, c.usesFbw);
    }
}

TEST(FctlLogic, PitchTrimText) {
    struct Case {
        double input;
        const char *large, *small;
        float smallX, degreeX;
    };
    // The scale is fixed by the last check: 16384 units are about 9.4424 degrees, so 4338 gives
    // 2.500 and 16484 gives 9.500. The large text holds the sign and whole degrees, and the small
    // text holds the tenth. Both x offsets move 6 units right when the large text gains a space.
    const Case cases[] = {
        {4338, "+2.   UP", "   5", 1, 18},    // +2.5
        {16384, "+9.   UP", "   4", 1, 18},   // about 9.44: the large part stays 3 characters
        {16484, "+ 9.   UP", "   5", 7, 24},  // from 9.5 on the pattern is " 0.0"
        {-87, "-0.   UP", "   1", 1, 18},     // -0.05 rounds to -0.1 but still reads UP
        {-173, "-0.   UP", "   1", 1, 18},    // just above -0.1
        {-174, "-0.   DN", "   1", 1, 18},    // -0.1 and below read DN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const PitchTrimText p = PitchTrim(c.input);
        EXPECT_EQ(p.large, c.large);
        EXPECT_EQ(p.small, c.small);
        EXPECT_EQ(p.smallX, c.smallX);
        EXPECT_EQ(p.degreeX, c.degreeX);
    }
    EXPECT_NEAR(PitchTrim(16384).degrees, 9.4424, 1e-4);
}

TEST(FctlLogic, SpoilerStatesOfComputerAndFailureCases) {
    using S = std::array<int16_t, 6>;
    const std::array<int16_t, 3> elacOk{0, 1, 1};
    const std::array<int16_t, 4> secOk{0, 1, 1, 1};
    struct Case {
        const char* what;
        SpoilerInputs in;
        S states;
    };
    // The lambda builds inputs with healthy ELACs, blue pressure 3000 and the given SEC flags;
    // other fields keep what the default SpoilerInputs holds.
    auto with = [&](int32_t ata, bool stopped, std::array<int16_t, 4> sec, int16_t step = 0) {
        SpoilerInputs in;
        in.ataCode = ata;
        in.enginesStopped = stopped;
        in.elac = elacOk;
        in.sec = sec;
        in.bluePress = 3000;
        in.pageStep = step;
        return in;
    };
    // These three cases need fields the lambda does not take, so those fields are set after the
    // call.
    SpoilerInputs invalid = with(0, false, secOk);
    invalid.dataInvalid2 = true;
    SpoilerInputs hydLow = with(2700024, false, secOk);
    hydLow.hydAllLow = true;
    SpoilerInputs blueLow = with(2900102, false, secOk);
    blueLow.bluePress = 1499;
    // A SEC that is switched off and its fault code give the same states while the engines run.
    // For example, SEC 1 off and code 2700021 both yield 2 at slots 3 and 4; with the engines
    // stopped, some 0 slots become 1.
    const Case cases[] = {
        {"all normal", with(0, false, secOk), S{0, 0, 0, 0, 0, 0}},
        {"SEC 1 off, engines running", with(0, false, {0, 0, 1, 1}), S{0, 0, 0, 2, 2, 0}},
        {"SEC 1 off, engines stopped", with(0, true, {0, 0, 1, 1}), S{0, 1, 1, 2, 2, 1}},
        {"SEC 2 off, engines running", with(0, false, {0, 1, 0, 1}), S{0, 0, 0, 0, 0, 2}},
        {"SEC 2 off, engines stopped", with(0, true, {0, 1, 0, 1}), S{0, 1, 1, 1, 1, 2}},
        {"SEC 3 off, engines running", with(0, false, {0, 1, 1, 0}), S{0, 2, 2, 0, 0, 0}},
        {"SEC 3 off, engines stopped", with(0, true, {0, 1, 1, 0}), S{0, 2, 2, 1, 1, 1}},
        {"SEC 1 fault", with(2700021, false, secOk), S{0, 0, 0, 2, 2, 0}},
        {"SEC 2 fault", with(2700022, false, secOk), S{0, 0, 0, 0, 0, 2}},
        {"SEC 3 fault", with(2700023, false, secOk), S{0, 2, 2, 0, 0, 0}},
        {"SEC 1+2+3 fault", with(2700024, false, {0, 0, 0, 0}), S{2, 2, 2, 2, 2, 2}},
        {"green and yellow low, early steps", with(2900101, true, {0, 0, 0, 0}, 3),
         S{0, 1, 0, 0, 0, 1}},
        {"green and yellow low, step 7", with(2900101, false, secOk, 7), S{1, 1, 1, 0, 1, 1}},
        {"green and blue low", blueLow, S{0, 1, 0, 1, 0, 1}},
        {"invalid data", invalid, S{0, 2, 2, 0, 0, 2}},
        {"all hydraulics low over a SEC fault", hydLow, S{2, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpoilerStates(c.in), c.states);
    }
}

TEST(FctlLogic, SpoilerArrowHeights) {
    struct Case {
        const char* what;
        SpoilerDrive drive;
        double left[5], right[5];
    };
    // The roll share is word / 16384 * 14, so -8192 gives 7 and -8000 gives about 6.836.
    const double roll8192 = 8192.0 / 16384 * 14;
    const double roll8000 = 8000.0 / 16384 * 14;
    const Case cases[] = {
        {"full speed brake on the ground",
         {16384, 0, true, false},
         {10, 7, 10, 10, 5},
         {10, 7, 10, 10, 5}},
        {"full speed brake in the air",
         {16384, 0, false, false},
         {0, 7, 10, 10, 0},
         {0, 7, 10, 10, 0}},
        {"roll left, no speed brake",
         {0, -8192, false, false},
         {roll8192, roll8192, roll8192, roll8192, roll8192},
         {0, 0, 0, 0, 0}},
        {"armed lever holds the roll share of spoilers 2 to 4",
         {4800, -8000, false, false},
         {roll8000, 0, 0, 0, roll8000},
         {0, 0, 0, 0, 0}},
        {"suppressed", {16384, 0, true, true}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SpoilerArrow takes spoilers numbered 1 to 5, while the expected arrays are indexed from
        // 0.
        for (int i = 1; i <= 5; ++i) {
            EXPECT_NEAR(SpoilerArrow(i, true, c.drive), c.left[i - 1], 1e-9) << "left " << i;
            EXPECT_NEAR(SpoilerArrow(i, false, c.drive), c.right[i - 1], 1e-9) << "right " << i;
        }
    }
}
