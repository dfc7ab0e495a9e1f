// The ND's text layer: its texts, where they stand, their colours, and the shared values it
// keeps (pointer sources, the TCAS mode and traffic mode, the radar tilt).
#include "nd/info_layer.h"

#include <cstring>
#include <functional>

#include "core/nav_math.h"
#include "core/state/plan_state.h"
#include "core/state/sys_var_state.h"
#include "gl/display_room.h"
#include "nd_fixture.h"
#include "text_recorder.h"

namespace {

// One text the layer must draw, with its position relative to the layer origin and its colour
// name.
struct Expected {
    std::string text;
    double x, y;
    std::string colour;
};

// One scenario: set prepares the globals, shown lists the texts that must appear, and absent lists
// those that must not.
struct InfoCase {
    const char* name;
    std::function<void()> set;
    std::vector<Expected> shown;
    std::vector<std::string> absent = {};
    // Checks of the shared values the layer keeps, made after the draw.
    std::function<void()> kept = {};
};

// A waypoint east of the aircraft at the given distance.
PlanWaypoint WaypointEast(const std::string& ident, double nm) {
    // The ident is padded to 8 characters with spaces.
    PlanWaypoint w;
    w.Ident = ident;
    w.Ident.resize(8, ' ');
    w.Lat = kAcftLat;
    w.Lon = kAcftLon;
    PosFromBrgDist(w.Lat, w.Lon, 90, nm);
    return w;
}

void ActivePlan(const std::vector<PlanWaypoint>& points, int32_t active) {
    // Replaces the whole plan, so nothing from an earlier case survives.
    Plan = {};
    Plan.PlanWaypoints = points;
    Plan.PlanActiveIndex = active;
}

// Maps a system variable to a 2-byte word of the offset mirror and sets it.
void SysVarWord(const std::string& name, int32_t offset, int16_t value) {
    // Registers a 2-byte entry and writes the value straight into the mirror at that offset, which
    // must leave 2 bytes inside SimPages.
    SysVars.SysVarTable.push_back(SysVarDef{name, offset, 2, 0});
    std::memcpy(SysVars.SimPages.data() + offset, &value, 2);
}

class InfoLayer : public RenderNdFixture {
  protected:
    // Every global the layer reads or changes is reset here. With both N1 at 60, a 3000 ft radio
    // altitude, map mode 1 and both pointers on source 2, the defaults are fixed for each case.
    void SetUp() override {
        RenderNdFixture::SetUp();
        Plan = {};
        SysVars = {};
        Layout.TrafficMode = 0;
        Engines = {};
        Engines.Eng1N1 = 60;
        Engines.Eng2N1 = 60;
        Display.NDMode = 1;
        Display.NDPointer1Source = 2;
        Display.NDPointer2Source = 2;
        Sim.RadioAltSmooth = 3000;
    }
    void draw(int black = 0) {
        // The matrix stack depth is checked to come back to its value before the draw.
        const int depth = stackDepth();
        double y = 0;
        crtNDInfoMap(0, y, black);
        EXPECT_EQ(y, 2) << "the caller's y is raised by 2";
        EXPECT_EQ(stackDepth(), depth);
    }
    // Positions are relative to the layer origin (0, 2).
    void check(const InfoCase& c) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, since the cases share the global state and some cases
        // check values the layer changed.
        SetUp();
        c.set();
        TextRecorder rec;
        draw();
        for (const Expected& e : c.shown) {
            const SeenText* t = rec.find(e.text);
            ASSERT_NE(t, nullptr) << "\"" << e.text << "\" not drawn; drawn:\n" << rec.dump();
            EXPECT_NEAR(t->x, e.x, 0.01) << e.text;
            // The recorder sees absolute positions, so the 2 the layer adds to y is removed before
            // comparing.
            EXPECT_NEAR(t->y - 2, e.y, 0.01) << e.text;
            EXPECT_EQ(t->colour, e.colour) << e.text;
        }
        for (const std::string& a : c.absent)
            EXPECT_EQ(rec.find(a), nullptr) << "\"" << a << "\" drawn:\n" << rec.dump();
        if (c.kept) c.kept();
    }
};

}  // namespace

TEST_F(InfoLayer, SpeedsAndWind) {
    const InfoCase cases[] = {
        {"ground speed above 999", [] { Sim.GroundSpeed = 1250; }, {{"999", -140, 176, "green"}}},
        {"slow true airspeed", [] { Sim.TAS = 25; }, {{"---", -81, 176, "green"}}},
        {"true airspeed failed on this side",
         [] {
             Sim.TAS = 250;
             Ecam.AtaCode = 3400061;
         },
         {{"---", -81, 176, "amber"}},
         {"250"}},
        {"other side's failure",
         [] {
             Sim.TAS = 250;
             Ecam.AtaCode = 3400062;
         },
         {{"250", -81, 176, "green"}}},
        {"calm air above 100 ft",
         [] {
             Sim.WindSpeed = 0.5;
             Sim.WindDir = 123;
         },
         {{"360 00", -150, 159, "green"}, {"/", -124, 159, "white"}},
         {},
         [] { EXPECT_EQ(Sim.WindDir, 123); }},
        {"wind on the ground",
         [] {
             Sim.RadioAltSmooth = 20;
             Sim.WindSpeed = 12;
         },
         {{"--- ---", -150, 159, "green"}}},
        {"wind against true north",
         [] {
             // Against true north the direction is 10 - 15 = -5, which wraps to 355, and 7.5 kt is
             // shown as 08.
             SimFlags.TrueHeadingRef = -1;
             Sim.WindDir = 10;
             Sim.MagVarNeg = 15;
             Sim.WindSpeed = 7.5;
         },
         {{"355 08", -150, 159, "green"}, {"TRUE", 0, 180, "blue"}}},
        {"navigation failed",
         [] {
             Sim.GroundSpeed = 300;
             // With this flag bit set, the ground speed text is not drawn.
             AutoFlight.PfdFlagMask = 0x10;
         },
         {},
         {"300"}},
        {"speeds above 999 are shown as 999 and kept as read",
         [] {
             Sim.GroundSpeed = 1250;
             Sim.TAS = 1500;
         },
         {{"999", -81, 176, "green"}},
         {"1250", "1500"},
         [] {
             EXPECT_EQ(Sim.GroundSpeed, 1250);
             EXPECT_EQ(Sim.TAS, 1500);
         }},
    };
    for (const InfoCase& c : cases) check(c);
}

TEST_F(InfoLayer, ActiveWaypointField) {
    const InfoCase cases[] = {
        {"arrival time from the simulator clock",
         [] {
             // The waypoint at index 1 is active, and index 0 is an empty record.
             ActivePlan({{}, WaypointEast("KEPEX", 60)}, 1);
             Sim.GroundSpeed = 120;
             SimFlags.SimClock = 10;  // 10:00
         },
         // 60 NM at 120 kt from 10:00, plus a minute: 37860 s.
         {{"10:31", 135, 150, "green"},
          {"KEPEX", 81, 176, "white"},
          {"60.0", 132 - 9, 163, "green"},
          {"NM", 158, 163, "blue"}}},
        {"too slow for an arrival time",
         [] {
             // At 110 kt no arrival time is given, while 120 kt gives one, as ArrivalTimeText
             // shows below. A three-letter ident stands at x 99, and the five-letter KEPEX stands
             // 18 units further left.
             ActivePlan({{}, WaypointEast("ABC", 60)}, 1);
             Sim.GroundSpeed = 110;
         },
         {{"--:--", 135, 150, "green"}, {"ABC", 99, 176, "white"}}},
        {"five-character distance",
         [] {
             ActivePlan({{}, WaypointEast("ABC", 123.4)}, 1);
         },
         {{"123.4", 114, 163, "green"}}},
        {"hold",
         [] {
             auto w = WaypointEast("HLD", 5);
             w.Flags2 = 0x80;
             ActivePlan({{}, w}, 1);
         },
         {{"HLD HOLD", 80, 177, "white"}}},
        {"runway record alone at the end",
         [] {
             // A runway record alone at the end shows RWY plus the last three characters of its
             // name, 27 units left of the plain ident position.
             auto rwy = WaypointEast(" RWY", 8);
             rwy.Name = "KLAX24R";
             ActivePlan({{}, WaypointEast("ABC", 20), rwy}, 0);
         },
         {{"RWY24R", 99 - 27, 176, "white"}}},
        {"no active waypoint",
         [] {
             ActivePlan({{}, WaypointEast("ABC", 20)}, 0);
         },
         {},
         {"NM"}},
    };
    for (const InfoCase& c : cases) check(c);

    SetUp();
    ActivePlan({{}, WaypointEast("KEPEX", 10)}, 1);
    TextRecorder rec;
    draw();
    // Builds the bearing text the layer should draw: the rounded bearing normalised to 0..360,
    // written as three digits, then the degree sign.
    const std::string bearing =
        "KEPEX " +
        FormatDigits(
            Norm360(RoundHalfEven(CalcBearing(kAcftLat, kAcftLon, Plan.PlanWaypoints[1].Lat,
                                              Plan.PlanWaypoints[1].Lon))),
            3) +
        Program.DegreeSign;
    const SeenText* t = rec.find(ToAnsi(bearing));
    ASSERT_NE(t, nullptr) << rec.dump();
    EXPECT_EQ(t->colour, "green");
    EXPECT_EQ(t->x, 99 - 18) << "a five-character ident moves 18 units left";
}

TEST_F(InfoLayer, ArrivalTimeText) {
    CduData.ClockOffset = 0;
    // 60 NM at 120 kt is 30 minutes, plus one, from 10:00: 36000 + 1860 = 37860 s.
    EXPECT_EQ(ArrivalTimeText(60, 120, 10), ZuluMake(37860));
    EXPECT_EQ(ArrivalTimeText(60, 110, 10), "--:--");
    // The clock word holds the hour in its low byte and the minutes in the next one, so 10 + (30
    // << 8) is 10:30; at distance 0 the time is now.
    EXPECT_EQ(ArrivalTimeText(0, 50, 10 + (30 << 8)), "10:30") << "at the waypoint: now";
    EXPECT_EQ(ArrivalTimeText(0, 50, 0), "--:--") << "midnight reads as no time";
}

TEST_F(InfoLayer, PointerBoxes) {
    const InfoCase cases[] = {
        {"auto-tuned VOR1 with DME above 99.9",
         [] {
             Sim.AutoTuneStatus = 128;
             Sim.AutoTuneIdent = "SLI";
             Radio.Vor0Out6 = 123.4;
             CduData.NdValue1 = 1;
         },
         {{"VOR1", -145, -130, "white"},
          {"SLI", -145, -144, "white"},
          {"M", -105, -143, "white"},
          {"123.", -163, -158, "green"},
          {" NM", -133, -158, "blue"}}},
        {"VOR1 without DME",
         [] {
             Sim.AutoTuneStatus = 128;
             Sim.AutoTuneIdent = "SLI";
         },
         {{"----", -163, -158, "green"}}},
        {"rose ILS with pointer 1 on ADF",
         [] {
             Display.NDMode = 0;
             Display.NDSubModeFlag = -1;
             Display.NDPointer1Source = 1;
             Sim.AdfIdent = "LA";
         },
         {{"----", -145, -158, "green"},
          {"LA", -145, -144, "green"},
          {"ADF1", -145, -130, "green"}},
         {"VOR1"}},
        {"VOR2 with ident and packed DME",
         [] {
             Sim.Nav2Ident = "VNY";
             Radio.fsNavsOut9 = 128;
             // The packed characters "05.2" are shown as "5.2".
             Radio.Nav2Var = '0' | ('5' << 8) | ('.' << 16) | ('2' << 24);  // "05.2"
         },
         {{"VOR2", 120, -130, "white"}, {"VNY", 120, -144, "white"}, {"5.2", 120, -158, "green"}}},
        {"forced navigation failure",
         [] { Ecam.AtaCode = 2200113; },
         {{"WXR RNG", 123, -115, "red"},
          {"VOR1", -145, -130, "white"},
          {"ADF2", 120, -130, "white"}}},
        {"VOR2 failure",
         [] {
             Ecam.AtaCode = 2400030;
             Sim.Nav2Ident = "VNY";
             Radio.fsNavsOut9 = 128;
         },
         {{"VOR2", 120, -130, "red"}, {"DME2", 120, -158, "red"}},
         {"VNY"}},
        {"stand-alone NDB on pointer 2",
         [] {
             Display.NDPointer2Source = 1;
             SimFlags.StandAlone3 = 3380;
             Sim.Adf2Ident = "EAST";
             Sim.AdfIdent = "LA";
         },
         {{"EAST", 120, -144, "green"}, {"ADF2", 120, -130, "green"}},
         {"LA"}},
        {"pointer sources after failure code 2200113",
         [] { Ecam.AtaCode = 2200113; },
         {},
         {},
         [] {
             EXPECT_EQ(Display.NDPointer1Source, 2);
             EXPECT_EQ(Display.NDPointer2Source, 1);
         }},
    };
    for (const InfoCase& c : cases) check(c);
}

TEST_F(InfoLayer, RoseFields) {
    const InfoCase cases[] = {
        {"ILS rose",
         [] {
             Display.NDMode = 0;
             Display.NDSubModeFlag = -1;
             Sim.fsNavsOut1 = 129;
             Radio.Nav1Freq = 0x1090;
             Radio.fsNavsOut4 = 248;
             Sim.Nav1Name = "IOSS";
         },
         {{" ILS 110.90", 80, 176, "magenta"},
          {"CRS 248", 110, 159, "magenta"},
          {"IOSS", 123, 142, "magenta"},
          {" ILS", 80, 176, "white"},
          {"CRS", 110, 159, "white"}}},
        {"VOR rose, captain",
         [] {
             Display.NDMode = 0;
             Radio.Vor0Out1 = 0x1310;
             // Course 359.6 rounds to 360, and on the first officer's side 45 is written as 045.
             Radio.Vor0Out2 = 359.6;
             Radio.Vor0Out3 = 1;
             Sim.AutoTuneIdent = "SMO";
         },
         {{"VOR1 113.10", 80, 176, "blue"},
          {"SMO", 125, 150, "blue"},
          {"CRS 360", 110, 162, "blue"},
          {"VOR1", 80, 176, "white"}}},
        {"VOR rose, first officer, second layout",
         [] {
             Display.NDMode = 0;
             Settings.CaptainSide = false;
             Panel.fsCDUModesOut6 = 1;
             Radio.Nav2Freq = 0x0995;
             Radio.fsNavsOut12 = 45;
             Sim.Nav2Ident = "VNY";
         },
         {{"VOR2 109.95", 80, 176, "blue"},
          {"VNY", 123, 142, "blue"},
          {"CRS 045", 110, 159, "blue"}}},
        {"approach types on their own",
         [] {
             Sim.RunwayLat = kAcftLat + 0.1;
             Sim.RunwayLon = kAcftLon;
             CduData.FmsPhase = 4;
             // With this approach type, both RNAV APP and GPS APP are drawn, and ILS APP is not.
             CduData.ApproachType = "RNAV GPS  ";
         },
         {{"RNAV APP", -30, 176, "green"}, {"GPS APP", -30, 176, "green"}},
         {"ILS APP"}},
        {"navigation accuracy",
         [] { SimFlags.fsCDUExtrasOut4 = 8192; },
         {{"NAV ACCUR UPGRAD", 0, -100, "white"}}},
    };
    for (const InfoCase& c : cases) check(c);
}

TEST_F(InfoLayer, TcasCaptionFollowsTheMode) {
    struct Case {
        int16_t tcasMode;
        bool onGround;
        double n1;
        const char* caption;
        int16_t modeAfter;
        int16_t trafficAfter;
    };
    // Each case gives the mode and traffic mode the draw must leave behind: mode 0 on the ground
    // becomes 5 with traffic 3, mode 4 in the air keeps 4 with traffic 1, N1 1 on the ground draws
    // no caption, and mode 6 draws none.
    for (const Case& c : {Case{0, true, 60, "TA ONLY", 5, 3}, Case{4, false, 60, "TA ONLY", 4, 1},
                          Case{1, false, 60, "TCAS TEST", 1, 0}, Case{3, false, 60, "XPDR", 3, 0},
                          Case{0, true, 1, nullptr, 5, 3}, Case{6, false, 60, nullptr, 6, 3}}) {
        SCOPED_TRACE(c.tcasMode);
        SetUp();
        Display.TcasMode = c.tcasMode;
        Sim.OnGround = c.onGround ? -1 : 0;
        Engines.Eng1N1 = c.n1;
        Engines.Eng2N1 = c.n1;
        TextRecorder rec;
        // The buffer is cleared so the captured pixels show only this draw.
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        EXPECT_EQ(Display.TcasMode, c.modeAfter);
        EXPECT_EQ(Layout.TrafficMode, c.trafficAfter);
        const SeenText* t = c.caption ? rec.find(c.caption) : nullptr;
        if (!c.caption) {
            for (const char* text : {"TA ONLY", "TCAS TEST", "XPDR"})
                EXPECT_EQ(rec.find(text), nullptr);
            continue;
        }
        ASSERT_NE(t, nullptr) << rec.dump();
        EXPECT_NEAR(t->x, -101, 0.01);
        EXPECT_NEAR(t->y, -156, 0.01);
        EXPECT_EQ(t->colour, "white");
        if (c.onGround) {
            // The box from (-102, -160) to (-55, -148) around it, in white.
            const RgbaImage image = capture();
            // A 3 by 3 neighbourhood and a tolerance of 40 allow for line rasterisation.
            auto whiteNear = [&](int x, int y) {
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (ColourNear(at(image, x + dx, y + dy), Rgb{255, 255, 255}, 40))
                            return true;
                return false;
            };
            // The 2 is the layer's y offset.
            EXPECT_TRUE(whiteNear(-78, -160 + 2)) << "bottom edge";
            EXPECT_TRUE(whiteNear(-55, -152 + 2)) << "right edge";
        }
    }
}

TEST_F(InfoLayer, RadarCaptions) {
    const InfoCase cases[] = {
        {"radar mode from the companion",
         [] {
             // Mode word 2 gives WXR+T and 1 gives WXR; a gain of 0 is not drawn, while 7 is.
             SimFlags.WxrModeFromSysvar = 2;
             SysVarWord("owxrmode", 0x5600, 2);
             SysVarWord("owxrtilt", 0x5602, 35);
             SysVarWord("owxrgain", 0x5604, 0);
         },
         {{"WXR+T", 130, -84, "blue"}, {"TILT -1.5", 130, -96, "blue"}},
         {"GAIN 0"}},
        {"gain shown when set",
         [] {
             SimFlags.WxrModeFromSysvar = 2;
             SysVarWord("owxrmode", 0x5600, 1);
             SysVarWord("owxrtilt", 0x5602, 62);
             SysVarWord("owxrgain", 0x5604, 7);
         },
         {{"WXR", 130, -84, "blue"},
          {"TILT +1.2", 130, -96, "blue"},
          {"GAIN 7", 130, -108, "blue"}}},
        {"image out of range",
         [] {
             Settings.ShowRadar = true;
             // An image 5 degrees north of the aircraft is out of range, so it is shown as NO WXR
             // in grey.
             Nav.WxHeader[0] = kAcftLat + 5;
             Nav.WxHeader[1] = kAcftLon;
         },
         {{"NO WXR", 130, -84, "grey"}}},
        {"image in range with tilt",
         [] {
             Settings.ShowRadar = true;
             Nav.WxHeader[0] = kAcftLat;
             Nav.WxHeader[1] = kAcftLon;
             Nav.WxTilt = -2;
             Nav.WxTurbulence = -1;
         },
         {{"WXR+T", 130, -84, "blue"}, {"TILT-2", 130, -96, "blue"}},
         {},
         [] { EXPECT_DOUBLE_EQ(Nav.WxTilt, -2); }},
        {"companion's radar mode shows the picture",
         [] {
             // The companion's mode turns the radar picture on, latches it, and converts the tilt
             // word 35 into WxTilt -1.5.
             SimFlags.WxrModeFromSysvar = 2;
             SysVarWord("owxrmode", 0x5600, 2);
             SysVarWord("owxrtilt", 0x5602, 35);
         },
         {},
         {},
         [] {
             EXPECT_TRUE(Settings.ShowRadar);
             EXPECT_TRUE(Display.WxrActiveLatch);
             EXPECT_DOUBLE_EQ(Nav.WxTilt, -1.5);
         }},
    };
    for (const InfoCase& c : cases) check(c);
}

TEST(InfoLayerText, FrequenciesAndPackedCharacters) {
    // The four hex digits give the frequency after a leading 1: 0x1090 is 110.90 and 0x0995 is
    // 109.95.
    EXPECT_EQ(NavFrequencyText(0x1090), "110.90");
    EXPECT_EQ(NavFrequencyText(0x0995), "109.95");
    // The characters are packed low byte first.
    EXPECT_EQ(PackedChars('1' | ('2' << 8) | ('.' << 16) | ('5' << 24)), "12.5");
}
