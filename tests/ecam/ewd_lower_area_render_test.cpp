// The E/WD lower area drawn offscreen: the T.O and LDG memos and the slats and flaps
// indicator, checked by the texts and colours drawn and against reference images.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/byte_record.h"
#include "core/cdu_record.h"
#include "core/type_file.h"
#include "ewd_render_fixture.h"
#include "support/temp_dir.h"

namespace {

// The T.O memo comes 120 s after the second engine passes 40 % N2.
TEST_F(RenderEwd, TakeoffMemoPendingRowsThenConfirm) {
    Sim.OnGround = 1;
    Sim.AutoBrake = 1;  // off
    Engines.Eng1N2 = 45, Engines.Eng2N2 = 20;
    DrawFrame();
    Engines.Eng2N2 = 45;
    now_ += 119;
    DrawFrame();
    EXPECT_EQ(Ecam.ToConfigResult, 0) << "not before 120 s";
    now_ += 2;
    DrawFrame();
    ASSERT_EQ(Ecam.ToConfigResult, 1);
    for (const char* target : {"MAX", "ON", "ARM", "T.O", "TEST"}) {
        const auto drawn = TextsOf(target);
        ASSERT_FALSE(drawn.empty()) << target;
        EXPECT_TRUE(Is(drawn.back().colour, kBlue)) << target << " pending in blue";
    }
    ASSERT_FALSE(TextsOf("READY").empty());
    EXPECT_TRUE(Is(TextsOf("READY")[0].colour, kGreen)) << "CABIN READY is never pending";
    EXPECT_FALSE(TextsOf("T.O. CONFIG").empty());

    Sim.AutoBrake = 4;
    Systems.SeatBeltSign = -1, Systems.NoSmokingSign = 1;
    Systems.SpoilersArmed = -1;
    Sim.fsControlsOut1 = 2000;
    DrawFrame();
    for (const char* target : {"MAX", "ON", "ARM", "T.O"})
        EXPECT_TRUE(Is(TextsOf(target).back().colour, kGreen)) << target;
    ASSERT_FALSE(TextsOf("T.O CONFIG").empty());
    ASSERT_FALSE(TextsOf("CONFIRM").empty());
    EXPECT_TRUE(Is(TextsOf("CONFIRM")[0].colour, kBlue));
    EXPECT_EQ(Ecam.ToConfigConfirm, -1);
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_takeoff_memo"), "");
}

// Pending targets end short of the vertical separator; a done row reads "AUTO BRK MAX" with
// one blank between the words, the one after the label as wide as the one inside it.
TEST_F(RenderEwd, MemoTargetsStopShortOfTheSeparatorAndFollowTheirLabelsByOneBlank) {
    const auto column = MemoColumn;
    const auto row = MemoRow;
    const int separator = column(-5);  // x 45 of the separator frame, moved by -70 and +20
    Sim.OnGround = 1;
    Sim.AutoBrake = 1;  // off
    Engines.Eng1N2 = Engines.Eng2N2 = 45;
    Ecam.ToMemoTime = now_ - 121;  // the second engine came up 121 s ago
    DrawFrame();
    ASSERT_EQ(Ecam.ToConfigResult, 1);
    RgbaImage image = Capture();
    EXPECT_EQ(CompareWithReference(image, "ewd_takeoff_memo_pending"), "");
    int rightmostBlue = -1;
    for (int y = row(-35) - 12; y <= row(-85) + 3; ++y)
        for (int x = 0; x < kSide; ++x)
            if (Is(PixelAt(image, x, y), kBlue)) rightmostBlue = std::max(rightmostBlue, x);
    ASSERT_GE(rightmostBlue, 0);
    EXPECT_LT(rightmostBlue, separator - 7) << "a character's width at least before it";
    // The dots of AUTO BRK stand one to a column (7 pixels) up to MAX: no wider gap in blue.
    int lastBlue = -1, widestGap = 0;
    for (int x = column(-150); x < separator; ++x) {
        bool blue = false;
        for (int y = row(-35) - 12; y <= row(-35) + 1; ++y) blue |= Is(PixelAt(image, x, y), kBlue);
        if (!blue) continue;
        if (lastBlue >= 0) widestGap = std::max(widestGap, x - lastBlue - 1);
        lastBlue = x;
    }
    EXPECT_LE(widestGap, 7) << "dots from the label up to the target";

    Sim.AutoBrake = 4;
    DrawFrame();
    image = Capture();
    std::vector<int> gaps;  // runs of columns without ink in the row, between ink
    int lastInk = -1;
    for (int x = column(-150) - 2; x < separator - 1; ++x) {
        bool ink = false;
        for (int y = row(-35) - 12; y <= row(-35) + 1; ++y) ink |= Is(PixelAt(image, x, y), kGreen);
        if (!ink) continue;
        if (lastInk >= 0 && x - lastInk > 1) gaps.push_back(x - lastInk - 1);
        lastInk = x;
    }
    std::sort(gaps.rbegin(), gaps.rend());
    ASSERT_GE(gaps.size(), 2u);
    EXPECT_LE(std::abs(gaps[0] - gaps[1]), 2) << "the two widest gaps are the two blanks";
}

// The AUTO BRK row waits for MAX: selector 1 (off), 2 (LO) and 3 (MED) leave it pending in
// blue; 0, 4 and 5 are MAX.
TEST_F(RenderEwd, AutoBrakeRowIsPendingUntilTheSelectorIsAtMax) {
    Sim.OnGround = 1;
    Engines.Eng1N2 = Engines.Eng2N2 = 45;
    Ecam.ToMemoTime = now_ - 121;
    struct Row {
        int selector;
        bool pending;
    } rows[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const Row& r : rows) {
        Sim.AutoBrake = r.selector;
        DrawFrame();
        ASSERT_EQ(Ecam.ToConfigResult, 1);
        const auto targets = TextsOf("MAX");
        ASSERT_EQ(targets.size(), 1u) << r.selector;
        EXPECT_EQ(Is(targets[0].colour, kBlue), r.pending) << r.selector;
        EXPECT_EQ(Is(targets[0].colour, kGreen), !r.pending) << r.selector;
    }
}

// Labels, dots and targets of the memo rows stand on one grid of 5.25-unit columns from x -150:
// every character's ink lies inside its own column, and a blank column stays clear, so the first
// dot follows "AUTO BRK" and "T.O. CONFIG" alike in the column after the label.
TEST_F(RenderEwd, MemoLabelsDotsAndTargetsShareOneGrid) {
    Sim.OnGround = 1;
    Engines.Eng1N2 = Engines.Eng2N2 = 45;
    Ecam.ToMemoTime = now_ - 121;
    Sim.AutoBrake = 4;  // AUTO BRK MAX done, the other rows pending but CABIN READY
    DrawFrame();
    ASSERT_EQ(Ecam.ToConfigResult, 1);
    const RgbaImage image = Capture();
    const std::string rows[] = {"AUTO BRK MAX",
                                "SIGNS" + std::string(18, '.') + "ON",
                                "CABIN READY",
                                "SPLRS" + std::string(17, '.') + "ARM",
                                "FLAPS" + std::string(17, '.') + "T.O",
                                "T.O. CONFIG" + std::string(10, '.') + "TEST"};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const double y = -35.0 - 10.0 * static_cast<double>(i);
        for (size_t c = 0; c < rows[i].size(); ++c) {
            const double left = -150 + 5.25 * static_cast<double>(c);
            bool ink = false;
            for (int x = MemoColumn(left) + 1; x < MemoColumn(left + 5.25) - 1; ++x)
                for (int py = MemoRow(y + 7); py <= MemoRow(y - 1); ++py)
                    ink |= !ColourNear(PixelAt(image, x, py), {0, 0, 0}, 60);
            EXPECT_EQ(ink, rows[i][c] != ' ') << "column " << c + 1 << " of " << rows[i];
        }
    }
}

TEST_F(RenderEwd, LandingMemoWithFlapsFull) {
    Sim.OnGround = 0;
    Sim.IAS = 150;
    Sim.RadioAltSmooth = 1500;
    Sim.Throttle1 = 40;
    CduData.FmsPhase = 4;
    Sim.fsControlsOut7 = 16383;
    Sim.fsControlsOut1 = 16383;
    Sim.fsControlsInOut1 = 16383;
    DrawFrame();
    DrawFrame();  // the FLAPS row reads the indicator's text of the frame before
    ASSERT_EQ(Ecam.ToConfigResult, 2);
    ASSERT_FALSE(TextsOf("LDG").empty());
    EXPECT_TRUE(Is(TextsOf("DOWN").back().colour, kGreen));
    EXPECT_TRUE(Is(TextsOf("ON").back().colour, kBlue)) << "signs off";
    EXPECT_TRUE(Is(TextsOf("FULL").front().colour, kGreen));
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_landing_memo"), "");
    Sim.IAS = 70;
    DrawFrame();
    EXPECT_EQ(Ecam.ToConfigResult, 0) << "cancelled below 80 kt";
}

// The companion's record holds the landing configuration: with "3 " the LDG memo asks for
// CONF3, which the flaps at 3 satisfy.
TEST_F(RenderEwd, LandingMemoAsksForTheConfigurationOfTheCompanionsRecord) {
    InFolder folder;
    RecordWriter record;
    record.PadTo(0x00C5);
    record.Text("3", 2);
    record.PadTo(0x2915);
    record.Field(int16_t{4});  // the companion's approach phase
    record.PadTo(CduRecordSize);
    folder.dir().write("net/cdutype.bin", record.Bytes());
    std::filesystem::copy_file(std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "A320.txt",
                               "net/cdutype.txt");
    Program.NetDir = (folder.dir().path() / "net").string();
    SimFlags.PeerVersion3 = 1;  // the flight-management companion runs: CDU mode
    TypeData.TypeReload = true;
    doType();
    ASSERT_EQ(CduData.FmsPhase, 4);

    Sim.OnGround = 0;
    Sim.IAS = 140;
    Sim.RadioAltSmooth = 1500;
    Sim.Throttle1 = 40;
    Sim.fsControlsOut7 = 16383;    // gear down
    Sim.fsControlsOut1 = 12288;    // 30 degrees: the range of 3
    Sim.fsControlsInOut1 = 13107;  // lever at 3
    Systems.SeatBeltSign = Systems.NoSmokingSign = -1;
    DrawFrame();
    DrawFrame();  // the FLAPS row reads the indicator's text of the frame before
    ASSERT_EQ(Ecam.ToConfigResult, 2);
    ASSERT_EQ(TextsOf("CONF3").size(), 1u);
    EXPECT_TRUE(Is(TextsOf("CONF3")[0].colour, kGreen)) << "not pending";
    EXPECT_TRUE(TextsOf("FULL").empty());
    for (const auto& t : texts_) {
        if (t.x != -150 || t.y != -75) continue;  // the FLAPS row
        EXPECT_EQ(t.text.find('.'), std::string::npos) << "pending dots: " << t.text;
    }
    SaveTestImage(Capture(), "ewd_landing_memo_conf3");
}

TEST_F(RenderEwd, FlapsFrom1PlusFTo2) {
    Sim.OnGround = 1;
    Sim.fsControlsOut1 = 6144;    // 15 degrees: 1+F
    Sim.fsControlsInOut1 = 6554;  // lever at 1+F
    DrawFrame();
    ASSERT_EQ(Ecam.StableFlapConfig, "1+F");
    Sim.fsControlsOut1 = 7372;  // 18 degrees: the range of 2
    Sim.fsControlsInOut1 = 9830;
    Sim.FlapsMoving = -1, Sim.FlapsMoveStart = now_, Sim.FlapsMoveDelta = 100;
    DrawFrame();
    ASSERT_FALSE(TextsOf("2").empty());
    EXPECT_TRUE(Is(TextsOf("2").back().colour, kBlue));
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_flaps_2s"), "");
    now_ += 0.5;
    DrawFrame();
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_flaps_2_moving"), "");
    now_ += 0.2;
    Sim.FlapsMoving = 0, Sim.FlapsMoveDelta = 0;
    DrawFrame();
    EXPECT_TRUE(Is(TextsOf("2").back().colour, kGreen));
    EXPECT_EQ(Ecam.StableFlapConfig, "2");
    EXPECT_EQ(Display.FlapConfigText, "   2");
}

TEST_F(RenderEwd, FlapsLockedWithTheFlapsUp) {
    Sim.OnGround = 1;
    Ecam.FailureCode = 20;  // the lock lasts only while its failure does
    Ecam.FlapsLocked = -1;
    DrawFrame();
    const auto locked = TextsOf("F LOCKED");
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_TRUE(Is(locked[0].colour, kAmber));
    // The procedure text draws its letters first; the labels come last.
    EXPECT_TRUE(Is(TextsOf("F").back().colour, kAmber)) << "the F label";
    EXPECT_TRUE(Is(TextsOf("S").back().colour, {255, 255, 255})) << "the S label";
    EXPECT_EQ(Ecam.LastFlapsPos, 0) << "locked since start: the mark stays at point 0";
    EXPECT_EQ(Ecam.LastSlatsPos, 1);
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_flaps_locked"), "");
}

TEST_F(RenderEwd, NothingButTheMarksWithTheFlapsUp) {
    Sim.OnGround = 1;
    DrawFrame();
    EXPECT_TRUE(TextsOf("S").empty());
    EXPECT_TRUE(TextsOf("F").empty());
    const PixelBox green = BoxOfColour(Capture(), kGreen, 40);
    EXPECT_FALSE(green.empty()) << "both marks at their retracted points";
}

TEST_F(RenderEwd, UnpoweredEwdDrawsNothing) {
    SimFlags.PowerUpState = 8;
    Sim.fsControlsOut1 = 7372;
    DrawFrame();
    EXPECT_TRUE(texts_.empty());
}

}  // namespace
