// Every round valve of the system pages shows its state: its bar lies along its duct when
// the valve is open and across it when the valve is shut.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "ecam/ecam_frame.h"
#include "sd_fixture.h"
#include "valve_bars.h"

namespace {

using Point = std::pair<double, double>;

// Points of the pages' own frames, in display units.
Point Bleed(double u, double v) {  // the BLEED page's body frame
    return {u + 1, v - 1};
}
Point Page(double x, double y) {  // the common page frame
    return {1.1 * x - 10, 1.1 * y + 10};
}
Point FuelMain(double x, double y) {  // the FUEL page's main group
    return Page(x, y - 5);
}

enum Duct { kVertical = 0, kHorizontal = 90 };
constexpr bool kOpen = true, kShut = false;

struct ValveRow {
    const char* page;
    const char* valve;
    void (*set)();
    Point at;
    Duct duct;
    bool open;
};

void BleedsOn() {
    for (const char* v : {"eng1bleed", "eng2bleed", "bleed1ref", "bleed2ref"}) Var(v, 1);
    Var("CrossBleed", 1);
    Var("Packflowvalve", 1);
}

void CondValves() {
    Var("Hotair", 1);
    Var("HotairB", 0);
    Var("AftIsolValve", 1);
    Var("FwdIsolValve", 0);
}

void FuelLevers() {
    Var("cutoffl", 1);
    Var("cutoffr", 0);
}

void HydNormal() {
    Systems.MessageAnalyzeVar1 = {3000, 2950, 3010, 0, 0, 0, 0};
    Var("eng2firehandlepull", 1);
}

const ValveRow kRows[] = {
    // Cruise: both engine bleeds on, the cross-bleed in automatic, ram air shut.
    {"BLEED", "pack 1", BleedsOn, Bleed(-54, 2), kVertical, kOpen},
    {"BLEED", "pack 2", BleedsOn, Bleed(91, 2), kVertical, kOpen},
    {"BLEED", "IP 1", BleedsOn, Bleed(-54, -90), kVertical, kOpen},
    {"BLEED", "IP 2", BleedsOn, Bleed(91, -90), kVertical, kOpen},
    {"BLEED", "HP 1", BleedsOn, Bleed(-40, -105), kHorizontal, kOpen},
    {"BLEED", "HP 2", BleedsOn, Bleed(77, -105), kHorizontal, kOpen},
    {"BLEED", "cross-bleed", BleedsOn, Bleed(45, -19), kHorizontal, kShut},
    {"BLEED", "ram air", BleedsOn, Bleed(21, 58), kVertical, kShut},
    {"BLEED", "ram air opened",
     [] {
         BleedsOn();
         Var("ramair", 1);
     },
     Bleed(21, 58), kVertical, kOpen},
    {"BLEED", "cross-bleed selected open, travel done",
     [] {
         BleedsOn();
         Var("CrossBleed", 2);
         Ecam.XBleedTimer = 1;
     },
     Bleed(45, -19), kHorizontal, kOpen},
    {"BLEED", "pack 1 of a burning engine",
     [] {
         BleedsOn();
         Ecam.FireStatus = 51;
     },
     Bleed(-54, 2), kVertical, kShut},
    {"BLEED", "HP 1 of a burning engine",
     [] {
         BleedsOn();
         Ecam.FireStatus = 51;
     },
     Bleed(-40, -105), kHorizontal, kShut},
    {"COND", "cabin hot air", CondValves, Page(108, 0), kHorizontal, kOpen},
    {"COND", "cargo hot air", CondValves, Page(108, -97), kHorizontal, kShut},
    {"COND", "aft cargo isolation", CondValves, Page(68, -60), kVertical, kShut},
    {"COND", "forward cargo isolation", CondValves, Page(-52, -60), kVertical, kOpen},
    {"FUEL", "LP 1, lever on", FuelLevers, FuelMain(-57, 59), kVertical, kOpen},
    {"FUEL", "LP 2, lever off", FuelLevers, FuelMain(88, 59), kVertical, kShut},
    {"FUEL", "crossfeed", FuelLevers, FuelMain(15, 30), kHorizontal, kShut},
    {"FUEL", "crossfeed opened",
     [] {
         FuelLevers();
         Var("crossfeedopen", 1);
     },
     FuelMain(15, 30), kHorizontal, kOpen},
    {"HYD", "green fire valve", HydNormal, Page(-70, -52), kVertical, kOpen},
    {"HYD", "yellow fire valve, handle pulled", HydNormal, Page(97, -52), kVertical, kShut},
};

class SdValves : public SdTest {
  protected:
    void SetUp() override {
        SdTest::SetUp();
        SetMonotonicClock([] { return 5000.0; });
    }
    void TearDown() override {
        SetMonotonicClock({});
        SdTest::TearDown();
    }
};

}  // namespace

TEST_F(SdValves, OpenValvesLieAlongTheirDuctsAndShutOnesAcross) {
    for (const ValveRow& r : kRows) {
        SCOPED_TRACE(std::string(r.page) + ", " + r.valve);
        ResetRecords();
        NormalFlight();
        r.set();
        const auto bar = ValveBarAt(Lines(r.page), r.at.first, r.at.second);
        ASSERT_TRUE(bar.has_value()) << "no valve bar drawn there";
        EXPECT_EQ(*bar, r.open ? r.duct : (r.duct + 90) % 180) << (r.open ? "open" : "shut");
    }
}

// The BLEED page takes the APU bleed valve from the valve state, whatever pressure the APU
// bleed duct holds: a shut valve at 35 psi feeds no duct and lets the cross-bleed shut.
TEST_F(SdValves, ApuBleedFollowsTheValveNotThePressure) {
    struct Row {
        double valve, psi;
        bool open;
    } rows[] = {{1, 35, true}, {0, 35, false}, {0, 0, false}, {1, 0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "valve " << r.valve << ", " << r.psi << " psi");
        ResetRecords();
        NormalFlight();
        BleedsOn();
        Systems.ApuN = 99;
        Systems.ApuStartAvail = -1;
        Systems.ApuBleedValve = r.valve;
        Systems.ApuBleedPress = r.psi;
        Ecam.XBleedTimer = 1;  // a cross-bleed travel begun long ago
        const std::vector<FbPrimitive> lines = Lines("BLEED");
        const auto [ax, ay] = Bleed(20, -48);
        EXPECT_EQ(ValveBarAt(lines, ax, ay), r.open ? kVertical : kHorizontal) << "APU valve";
        bool apuDuct = false;
        for (const FbPrimitive& l : lines)
            apuDuct |= l.v.size() == 2 && std::fabs(l.v[0].x - 21) < 0.1 &&
                       std::fabs(l.v[1].x - 21) < 0.1 && std::fabs(l.v[0].y + 43) < 0.1 &&
                       std::fabs(l.v[1].y + 20) < 0.1 && IsColour(l.v[0], 0.1f, 1, 0.1f);
        EXPECT_EQ(apuDuct, r.open) << "green APU duct";
        const auto [xx, xy] = Bleed(45, -19);
        EXPECT_EQ(ValveBarAt(lines, xx, xy), r.open ? kHorizontal : kVertical) << "cross-bleed";
    }
}

namespace {

// The round valves of a page, by the centres the page gives them in its own frames.
struct InvalidRow {
    const char* page;
    void (*set)();
    std::vector<Point> valves;
};

void BleedsAndApuOn() {
    BleedsOn();
    Systems.ApuN = 99;  // the APU bleed valve is drawn while the APU runs
}

void EnginesStarting() {
    SimFlags.EngineCount = 2;
    Sim.OnGround = 1;
    Engines.Eng1N2 = Engines.Eng2N2 = 20;  // the start valves show below 50 % N2
    Var("cutoffl", 1);
}

const InvalidRow kInvalidRows[] = {
    {"BLEED",
     BleedsAndApuOn,
     {{21, 58},
      {-54, 2},
      {91, 2},
      {45, -19},
      {20, -48},
      {-54, -90},
      {91, -90},
      {-40, -105},
      {77, -105}}},
    {"COND", CondValves, {{108, 0}, {108, -97}, {94, -32}, {68, -60}, {94, -32}, {68, -60}}},
    {"HYD", HydNormal, {{-70, -52}, {-70, -52}}},
    {"ENGINE", EnginesStarting, {{-98, -95}, {0, -95}}},
};

}  // namespace

// An invalid valve position is not shown: every round valve shows amber "XX" and no bar.
TEST_F(SdValves, InvalidDataShowsXXInPlaceOfEveryValveBar) {
    for (const InvalidRow& r : kInvalidRows) {
        SCOPED_TRACE(r.page);
        ResetRecords();
        NormalFlight();
        r.set();
        SimFlags.DataInvalid1 = 1;
        const bool engine = std::string(r.page) == "ENGINE";
        if (engine) Display.SdPageSel = 1, Program.LinkConnected = false;
        const auto draw = [&] {
            std::string name = r.page;
            engine ? crtEngine(0, 0) : EngineSystem(name, 0, 0);
        };
        EXPECT_TRUE(ValveBars(LinesOf(Feedback(draw))).empty()) << "a valve bar is drawn";
        seen_.clear();
        draw();
        std::vector<SeenText> marks;
        for (const SeenText& t : seen_)
            if (t.text == "XX" && IsAmber(t)) marks.push_back(t);
        for (const auto& [x, y] : r.valves) {
            const auto mark = std::find_if(marks.begin(), marks.end(), [&](const SeenText& t) {
                return std::hypot(t.x - x, t.y - y) < 0.5;
            });
            ASSERT_NE(mark, marks.end()) << "no amber XX on the valve at " << x << ", " << y;
            marks.erase(mark);
        }
    }
}
