// Page 3 drawn through the program's own frame: the memos and warnings that the message
// analysis and the E/WD lower area state each frame reach the screen, and a CLR press
// between two frames clears what the first one showed.
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/fake_window.h"
#include "app/frame/frame_composition.h"
#include "app/input/key_delivery.h"
#include "app/program.h"
#include "app/startup/opengl_startup.h"
#include "coloured_text.h"
#include "gl/kit_fixture.h"
#include "gl/text.h"
#include "support/program_records.h"
#include "support/render_check.h"
#include "warnings_fixture.h"

namespace {

constexpr Rgb kGreen{25, 255, 25}, kAmber{255, 178, 0}, kRed{255, 51, 51};
constexpr float kLeftColumn = -200;  // message list columns in the warning-area frame
constexpr float kRightColumn = -25;

bool Is(Rgb a, Rgb b) {
    return ColourNear(a, b, 60);
}

class RenderEwdFrame : public WarningsTest {
  protected:
    static constexpr int kSide = 512;

    void SetUp() override {
        ResetProgramRecords();
        WarningsTest::SetUp();
        ASSERT_TRUE(window_.create(kSide, kSide));
        AttachMainWindow(window_);
        SetupOpengl();
        fonts_ = std::make_unique<ShippedFonts>();
        window_.setCaptureOnSwap(true);
        Program.RunWithData = true;
        Program.LinkConnected = true;
        Layout.Page = 3;
        SimFlags.EngineCount = 2;
        SimFlags.SimTypeChecked = true;
        Sim.FuelLeft = Sim.FuelRight = 10000;  // no wing-tank procedure over the list
        WatchTexts(&Record);
    }
    void TearDown() override {
        WatchTexts(nullptr);
        fonts_.reset();
        Program.MainWindow = nullptr;
        ResetProgramRecords();
        WarningsTest::TearDown();
    }

    // One frame of the program, page 3, with the texts it drew.
    void Frame() {
        drawn_.clear();
        glClear(GL_COLOR_BUFFER_BIT);
        myForm_Paint();
    }
    // The message list column that starts at x, top line first.
    static std::vector<std::string> Column(float x) {
        std::vector<std::string> out;
        for (const ColouredText& d : drawn_)
            if (d.x == x && d.y <= -35 && d.y >= -95) out.push_back(d.text);
        return out;
    }
    static std::vector<ColouredText> TextsOf(const std::string& text) {
        std::vector<ColouredText> out;
        for (const ColouredText& d : drawn_)
            if (d.text == text) out.push_back(d);
        return out;
    }
    // Everything drawn in red, in drawing order, without the underline strokes.
    static std::string RedText() {
        std::string out;
        for (const ColouredText& d : drawn_)
            if (Is(d.colour, kRed) && d.text != "_") out += d.text;
        return out;
    }
    void Save(const std::string& name) const { SaveTestImage(window_.lastFrame(), name); }

    FakeWindow window_;
    std::unique_ptr<ShippedFonts> fonts_;
    static inline std::vector<ColouredText> drawn_;

  private:
    static void Record(const DrawnText& t) { drawn_.push_back(InCurrentColour(t)); }
};

TEST_F(RenderEwdFrame, ParkingBrakeOnTheGroundShowsTheGreenMemo) {
    Sim.OnGround = 1;
    Sim.ParkBrakeSet = -1;
    Frame();
    Save("ewd-frame-park-brk");
    const auto memo = TextsOf("PARK BRK");
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo[0].x, kRightColumn) << "the memo column";
    EXPECT_TRUE(Is(memo[0].colour, kGreen));

    Sim.OnGround = 0;
    Frame();
    EXPECT_TRUE(TextsOf("PARK BRK").empty()) << "airborne";
}

// The E/WD's own memos: the signs and the IRS alignment, 400 s to go, in the left column with
// the alignment first.
TEST_F(RenderEwdFrame, SignsAndIrsAlignmentShowInTheLeftColumn) {
    SystemsNormal();
    for (const char* on : {"elac1", "elac2", "fac1", "fac2", "sec1", "sec2", "sec3"}) Put(on, 1);
    Sim.OnGround = 1;
    AutoFlight.ThrustDetent = 3;
    Systems.SeatBeltSign = -1;
    Systems.NoSmokingSign = -1;
    Put("irsnotaligned", 1);
    Put("ir1sel", 1);
    Put("irscountdown", 400);
    for (int i = 0; i < 3; ++i) Frame();
    Save("ewd-frame-signs-irs");
    const std::vector<std::string> memos = {"IRS IN ALIGN > 5 MN", "SEAT BELTS", "NO SMOKING"};
    EXPECT_EQ(Column(kLeftColumn), memos);
    for (const std::string& memo : memos)
        EXPECT_TRUE(Is(TextsOf(memo).at(0).colour, kGreen)) << memo;
}

TEST_F(RenderEwdFrame, CompanionMemosShowFor150SecondsAfterTheLinkComesUp) {
    const std::vector<std::string> memos = {"SYS N/A", "MCDU N/A", "FCU N/A", "FBW N/A"};
    Sim.AutoBrake = 1;  // off: no AUTOBRK memo beside them
    Program.LinkConnected = false;
    Frame();
    Program.LinkConnected = true;
    Advance(149);
    Frame();
    Save("ewd-frame-companions-na");
    EXPECT_EQ(Column(kRightColumn), memos);
    for (const std::string& memo : memos)
        EXPECT_TRUE(Is(TextsOf(memo).at(0).colour, kAmber)) << memo;
    Advance(2);
    Frame();
    EXPECT_TRUE(Column(kRightColumn).empty());
}

// Engines running, the T.O CONFIG test made, then the levers go to FLX with the parking
// brake still set.
TEST_F(RenderEwdFrame, TakeoffThrustWithTheParkingBrakeSetGivesTheConfigWarning) {
    OnGroundEnginesRunning();
    SimFlags.BattOn = {0, -1, -1};  // powered: the panel leaves the master lights alone
    for (const char* on : {"fwd1pump", "fwd2pump", "aft1pump", "aft2pump"}) Put(on, 1);
    Put("brakeaccupress", 3000);
    Sim.ParkBrakeSet = -1;
    Frame();
    Form_KeyDown('T', kShiftBit);
    Frame();
    EXPECT_EQ(RedText(), "");
    AutoFlight.ThrustDetent = 1;
    Frame();
    Frame();
    Save("ewd-frame-config-park-brk");
    EXPECT_NE(RedText().find("PARK BRK ON"), std::string::npos) << RedText();
    EXPECT_TRUE(WrittenOn("masterwarning"));
}

// Engine 2's oil pressure low and the brake accumulator low on the ground: the oil warning
// ends its title without a row break, and the accumulator caution appended after it still
// starts its own row instead of running across the separator.
TEST_F(RenderEwdFrame, EachAppendedAlertStartsItsOwnRow) {
    OnGroundEnginesRunning();
    SimFlags.BattOn = {0, -1, -1};
    for (const char* on : {"fwd1pump", "fwd2pump", "aft1pump", "aft2pump"}) Put(on, 1);
    Put("startselect", 1);
    Put("brakeaccupress", 199);
    Systems.Eng1OilPress = 60;
    Systems.Eng2OilPress = 5;
    Frame();
    const RgbaImage& image = window_.lastFrame();
    Save("ewd-frame-oil-and-accumulator");
    EXPECT_EQ(CompareWithReference(image, "ewd_frame_oil_and_accumulator"), "");
    EXPECT_EQ(Ecam.EcamMsgText, "ruENG 2n OIL LO PR|auBRAKES:n BRK ACCU LO PR|");
}

// The systems companion reports every flight-control computer lost (their variables read 0)
// and the bus tie off: eight cautions and an action line. The left column shows seven; CLR
// clears them and the next ones show.
TEST_F(RenderEwdFrame, ClearingTheShownCautionsShowsTheNextOnes) {
    SystemsNormal();
    Sim.OnGround = 1;
    AutoFlight.ThrustDetent = 3;
    Put("bustie", 0);
    Frame();
    Save("ewd-frame-cautions");
    const std::vector<std::string> first = {
        "F/CTL ELAC 1 FAULT", "F/CTL ELAC 2 FAULT", "F/CTL FAC 1 FAULT", "F/CTL FAC 2 FAULT",
        "F/CTL SEC 1 FAULT",  "F/CTL SEC 2 FAULT",  "F/CTL SEC 3 FAULT"};
    EXPECT_EQ(Column(kLeftColumn), first);
    Form_KeyDown('C', kShiftBit);
    Frame();
    Save("ewd-frame-cautions-cleared");
    const std::vector<std::string> next = {"ELEC BUS TIE OFF", " -SPD BRK.....DO NOT USE"};
    EXPECT_EQ(Column(kLeftColumn), next);
}

}  // namespace
