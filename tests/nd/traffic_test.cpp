// Traffic on the ND against a fake TCAS table: targets read one slot per frame, threat
// levels and advisory bits, the sounds, the labels, the limit of 100 lists, freed records,
// the reads that stay inside the table, and the self-test pattern.
#include "nd/traffic.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "gl/display_room.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "traffic_fixture.h"

namespace {

// Both colours are matched with a tolerance of 40 per channel in the checks below: amber marks
// traffic advisories (and part of the self-test), red resolution advisories.
constexpr Rgb kAmber{255, 178, 0};
constexpr Rgb kRed{255, 51, 51};

// Each test drives crtNDTraffic against the fake table through SetLinkCalls, with a clock that
// only moves when a test adds to now_; TearDown unhooks the link before the clock so no frame can
// reach table_ after it is gone.
class TrafficScan : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        SetMonotonicClock([this] { return now_; });
        TrafficCruise();
        Program.LinkConnected = true;
        CompileMapTransformLists();
        SetLinkCalls(&table_);
    }
    void TearDown() override {
        SetLinkCalls(nullptr);
        SetMonotonicClock(nullptr);
    }
    // Each frame advances the clock by 0.05 s, so n frames span n x 0.05 s. Because the fake table
    // answers one read late, a target needs a few frames before its record is filled.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            crtNDTraffic(0, 0);
            now_ += 0.05;
        }
    }
    // The traffic list drawn at the centre, north up, at the map scale of the fixture.
    RgbaImage drawTraffic() {
        // Clearing first leaves only the traffic overlay in the capture, so a colour box found is
        // the traffic's own.
        glClear(GL_COLOR_BUFFER_BIT);
        glCallList(ListId::NdTrafficOverlay);
        return capture();
    }
    bool queued(int32_t sound) const {
        return std::find(Ecam.SoundQueue.begin(), Ecam.SoundQueue.end(), sound) !=
               Ecam.SoundQueue.end();
    }
    // Records start at index 1 (tests read TcasTargets[1] as the first target), so this is the
    // count of targets held, 0 when none.
    int32_t upperBound() const { return static_cast<int32_t>(Traffic.TcasTargets.size()) - 1; }

    // Registered as the link in SetUp; slotsAsked records every slot read so tests can check which
    // slots were asked for.
    TcasTableLink table_;
    double now_ = 2000;
};

}  // namespace

// With traffic off the table is never read, no record is added and no sound is queued.
TEST_F(TrafficScan, NothingWithTrafficOff) {
    Layout.TrafficMode = 0;
    table_.table = {TrafficAt(7, 0, 2, 10000, 180, 300)};
    frames(10);
    EXPECT_TRUE(table_.slotsAsked.empty());
    EXPECT_EQ(upperBound(), 0);
    EXPECT_TRUE(Ecam.SoundQueue.empty());
}

// The label comes back uppercased ("dal12" gives "DAL12"); bit 4 of TcasRaBits and sound 10 go
// with the advisory.
TEST_F(TrafficScan, AConvergingTargetAtTwoMilesIsATrafficAdvisory) {
    // 2 NM to the north-east, flying north 50 kt slower: closing, never within 1 NM.
    table_.table = {TrafficAt(7, 45, 2, 10000, 360, 250, 0, "dal12")};
    frames(4);
    ASSERT_EQ(upperBound(), 1);
    const TcasTarget& t = Traffic.TcasTargets[1];
    EXPECT_EQ(t.Id, 7);
    EXPECT_EQ(t.Label, "DAL12");
    EXPECT_EQ(PredictThreat(t).level, 2);
    EXPECT_EQ(Sim.TcasRaBits, 4);
    EXPECT_TRUE(queued(10));
    const RgbaImage image = drawTraffic();
    const PixelBox amber = BoxOfColour(image, kAmber, 40);
    ASSERT_FALSE(amber.empty()) << "an amber symbol";
    // The disc at the target's place, its altitude label centred below it.
    const double expected = 2 * 0.707 * 252 / 20;
    EXPECT_NEAR(centreOf(amber).first, expected, 6);
    // The box's top row, turned into units above the centre, must also sit near the target's north
    // offset.
    EXPECT_NEAR(kSide / 2 - 1 - amber.top, expected, 6);
    EXPECT_TRUE(
        ColourNear(at(image, static_cast<int>(expected), static_cast<int>(expected)), kAmber, 40))
        << "a filled symbol";
    SaveTestImage(image, "traffic_advisory");
}

// A head-on target at the same altitude sets bit 8 and climb (2 in the low two bits), a positive
// vertical speed, and sounds 31 to 33.
TEST_F(TrafficScan, AResolutionAdvisoryQueuesItsSounds) {
    table_.table = {TrafficAt(9, 0, 2, 10000, 180, 300)};  // head-on at the same altitude
    frames(4);
    EXPECT_EQ(Sim.TcasRaBits & 8, 8);
    EXPECT_EQ(Sim.TcasRaBits & 3, 2) << "climb";
    EXPECT_GT(Sim.TcasRaVs, 0);
    for (int32_t sound : {31, 32, 33}) EXPECT_TRUE(queued(sound)) << sound;
    EXPECT_FALSE(BoxOfColour(drawTraffic(), kRed, 40).empty());

    // Emptying the table and moving 6 s on clears every bit in one frame and queues sound 11.
    Ecam.SoundQueue.clear();
    table_.table.clear();  // the target leaves the table
    now_ += 6;
    frames(1);
    EXPECT_EQ(Sim.TcasRaBits, 0);
    EXPECT_TRUE(queued(11)) << "all advisories ended";
}

// The same converging geometry as the advisory test, but with a radio altitude of 800 no advisory
// is raised and the symbol is drawn white.
TEST_F(TrafficScan, LowTargetsStayWhiteWithoutAdvisories) {
    Sim.RadioAltSmooth = 800;
    table_.table = {TrafficAt(7, 45, 2, 10000, 360, 250)};
    frames(4);
    EXPECT_EQ(Sim.TcasRaBits, 0);
    const RgbaImage image = drawTraffic();
    EXPECT_TRUE(BoxOfColour(image, kAmber, 40).empty());
    EXPECT_FALSE(BoxOfColour(image, Rgb{255, 255, 255}, 40).empty());
}

TEST_F(TrafficScan, Labels) {
    struct Case {
        int relAlt;
        const char* text;
        int arrow;
    };
    // The arrow appears only once the magnitude passes the second argument: 9 gives an up arrow,
    // -9 a down arrow, while 5 and -8 get none.
    for (const Case& c :
         {Case{0, "+00", 0}, Case{5, "+05", 0}, Case{9, "+09", 1}, Case{12, "+12", 1},
          Case{-9, "-9", -1}, Case{-12, "-12", -1}, Case{-8, "-08", 0}, Case{-5, "-05", 0}}) {
        const TrafficLabel l = AltitudeLabel(c.relAlt, 8);
        EXPECT_EQ(l.text, c.text) << c.relAlt;
        EXPECT_EQ(l.arrow, c.arrow) << c.relAlt;
    }
}

// The first traffic frames raise a timeout of 10 to 15 and leave an altitude range of 0 alone; a
// later range of 50000 is cut to 9000, and the alert difference, warn and alert distances take
// 800, 8 and 3.
TEST_F(TrafficScan, SettingsTakeTheirDefaultsAtTheFirstTrafficFrame) {
    Settings.TCASTimeout = 10;
    table_.table = {TrafficAt(7, 90, 10, 10000, 90, 250)};
    frames(4);
    EXPECT_EQ(Settings.TCASTimeout, 15);
    EXPECT_EQ(Settings.TCASAltRange, 0) << "no band 0 altitude range yet";
    Settings.TCASAltRange = 50000;
    frames(2);
    EXPECT_EQ(Settings.TCASAltRange, 9000);
    EXPECT_EQ(Settings.TCASAlertAltDiff, 800);
    EXPECT_EQ(Settings.TCASWarnNM, 8);
    EXPECT_EQ(Settings.TCASAlertNM, 3);
}

// Thirty frames cover the three slots many times; the records end up ordered by distance: id 2 at
// 5 NM, id 3 at 10 NM, id 1 at 15 NM.
TEST_F(TrafficScan, ReadsStayInsideTheTableAndTheSweepSortsNearestFirst) {
    table_.table = {TrafficAt(1, 90, 15, 10000, 90, 250), TrafficAt(2, 90, 5, 10000, 90, 250),
                    TrafficAt(3, 270, 10, 10000, 90, 250)};
    frames(30);
    ASSERT_FALSE(table_.slotsAsked.empty());
    EXPECT_LT(*std::max_element(table_.slotsAsked.begin(), table_.slotsAsked.end()), 3);
    ASSERT_EQ(upperBound(), 3);
    std::vector<int32_t> ids;
    for (int i = 1; i <= 3; ++i) ids.push_back(Traffic.TcasTargets[static_cast<size_t>(i)].Id);
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 1}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(
            table_.table[static_cast<size_t>(Traffic.TcasTargets[static_cast<size_t>(i)].Slot)].id,
            Traffic.TcasTargets[static_cast<size_t>(i)].Id)
            << "each record knows the slot it came from";
}

TEST_F(TrafficScan, AFreedRecordIsNotDrawnAndIsTakenByTheNextTarget) {
    table_.table = {TrafficAt(7, 45, 5, 10000, 90, 250)};
    frames(4);
    EXPECT_FALSE(BoxOfColour(drawTraffic(), Rgb{255, 255, 255}, 40).empty());
    // Id 0 stands for a record that is no longer updated; moving 21 s passes the TCASTimeout of 20
    // that TrafficCruise sets, so the record is freed and left undrawn.
    table_.table[0].id = 0;  // no longer updated
    now_ += 21;
    frames(2);
    EXPECT_EQ(Traffic.TcasTargets[1].Id, 0);
    EXPECT_TRUE(BoxOfColour(drawTraffic(), Rgb{255, 255, 255}, 40).empty());
    // The new target reuses record 1 instead of growing the list.
    table_.table[0] = TrafficAt(8, 200, 6, 10000, 90, 250);
    frames(3);
    EXPECT_EQ(upperBound(), 1);
    EXPECT_EQ(Traffic.TcasTargets[1].Id, 8);
}

TEST_F(TrafficScan, A150TargetTableDrawsTheNearest100AndLeavesTheListsAboveAlone) {
    // The glyph "A" of the list base above the traffic lists, before and after.
    auto glyph = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        glScalef(100, 100, 1);
        glWhite();
        // List base 1800 holds the glyphs; drawing "A" before and after the 150 targets shows the
        // traffic lists never overwrite it.
        glCallList(1800 + 'A');
        glPopMatrix();
        return capture();
    };
    const RgbaImage before = glyph();
    for (int32_t k = 0; k < 150; ++k)
        table_.table.push_back(
            TrafficAt(100 + k, k * 2.4, 2 + k * 0.1, 10000 + 100 * (k % 30), 90, 250));
    // 151 + 160 frames let every slot be read and sorted; only 100 symbol lists exist, so records
    // 100 and 101 are checked to be in sort order.
    frames(151 + 160);
    EXPECT_EQ(upperBound(), 150);
    for (GLuint n = ListId::TrafficSymbolFirst; n <= ListId::TrafficSymbolLast; ++n)
        EXPECT_TRUE(glIsList(n)) << n;
    EXPECT_EQ(glyph().pixels, before.pixels) << "glyph lists above 1800 untouched";
    EXPECT_LE(Traffic.TcasTargets[100].SortKey, Traffic.TcasTargets[101].SortKey);
}

TEST_F(TrafficScan, SelfTestPatternAfterThreeSeconds) {
    Display.TcasMode = 1;
    Display.TcasTestStart = now_;
    glClear(GL_COLOR_BUFFER_BIT);
    // Within the first 3 s of the self-test no red is drawn; after 3.5 s the pattern shows amber
    // and a red RA symbol right of and below the centre.
    glTCASTest(0);
    EXPECT_TRUE(BoxOfColour(capture(), kRed, 40).empty()) << "nothing in the first 3 s";
    now_ += 3.5;
    glClear(GL_COLOR_BUFFER_BIT);
    glWhite();
    glTCASTest(0);
    const RgbaImage image = capture();
    EXPECT_FALSE(BoxOfColour(image, kAmber, 40).empty());
    const PixelBox red = BoxOfColour(image, kRed, 40);
    ASSERT_FALSE(red.empty());
    EXPECT_GT(centreOf(red).first, 0) << "the RA symbol lower right";
    EXPECT_LT(centreOf(red).second, 0);
    EXPECT_NE(Display.TcasTestStart, 0) << "the test start stays while the test runs";
}

// A label sits above its symbol when the target is well above with an up arrow, and
// below it otherwise, so its sign never lies under the symbol or the trend arrow. Drawn
// three times the map scale; one em of a label is then 3 x 14 x 10 / 11 pixels.
TEST_F(TrafficScan, LabelsSitAboveAHighTargetAndBelowTheOthers) {
    // One em is 3 x 14 x 10 / 11, about 38.2 pixels at this scale.
    constexpr double kScale = 3, kEm = kScale * 14 * 10 / 11.0;
    struct Case {
        const char* what;
        TableEntry entry;
        bool above;
    } cases[] = {
        {"+12 up arrow, climbing", TrafficAt(21, 270, 4, 11200, 360, 300, 1000), true},
        {"-12 down arrow, descending", TrafficAt(22, 90, 4, 8800, 360, 300, -1000), false},
        {"+05 no arrow, level", TrafficAt(23, 0, 4, 10500, 360, 300), false},
    };
    for (const Case& c : cases) table_.table.push_back(c.entry);
    frames(20);
    glClear(GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glScalef(kScale, kScale, 1);
    glCallList(ListId::NdTrafficOverlay);
    glPopMatrix();
    const RgbaImage image = capture();
    SaveTestImage(image, "nd_traffic_labels");

    // 252 / 20 = 12.6 units per NM, so a target 4 NM away sits about 3 x 12.6 x 4, or 151 pixels,
    // from the centre.
    const double unitsPerNm = Nav.NdPlanScale / Display.NDRange;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double brg = CalcBearing(kAcftLat, kAcftLon, c.entry.lat, c.entry.lon);
        const double nm = CalcDistance(kAcftLat, kAcftLon, c.entry.lat, c.entry.lon);
        const int x = static_cast<int>(std::lround(kScale * unitsPerNm * nm * MySin(brg)));
        const int y = static_cast<int>(std::lround(kScale * unitsPerNm * nm * MyCos(brg)));
        // The rows of the symbol, its arrow and its label, in units above the symbol.
        int top = -1000, bottom = 1000;
        // White pixels in a 121 x 121 window around the symbol give the highest and lowest rows
        // used by the symbol, arrow and label.
        for (int dy = -60; dy <= 60; ++dy)
            for (int dx = -60; dx <= 60; ++dx)
                if (ColourNear(at(image, x + dx, y + dy), Rgb{255, 255, 255}, 60)) {
                    top = std::max(top, dy);
                    bottom = std::min(bottom, dy);
                }
        ASSERT_NE(top, -1000) << "nothing drawn at " << x << ", " << y;
        if (c.above) {
            EXPECT_GT(top, 0.9 * kEm) << "the label above the symbol";
            EXPECT_GT(bottom, -0.4 * kEm) << "nothing below the symbol";
        } else {
            EXPECT_LT(bottom, -0.9 * kEm) << "the label below the symbol";
            EXPECT_LT(top, 0.75 * kEm) << "nothing above the symbol and its arrow";
        }
    }
}

TEST_F(TrafficScan, RenderedOnTheArcMapWithItsLabels) {
    Sim.TAS = 310;
    Sim.WindSpeed = 25;
    Sim.WindDir = 300;
    Engines.Eng1N1 = Engines.Eng2N1 = 80;
    Display.NDPointer1Source = 2;
    Display.NDPointer2Source = 1;
    Display.TcasMode = 5;
    table_.table = {
        TrafficAt(11, 300, 15, 11200, 90, 250, 1000),  // other, +12 climbing
        TrafficAt(12, 270, 5, 9200, 360, 300),         // proximate, -08
        TrafficAt(13, 45, 2, 10500, 360, 250, -800),   // traffic advisory, +05 descending
        TrafficAt(14, 0, 4, 10000, 180, 300),          // resolution advisory, +00
    };
    // Twenty full ND frames let the table be read and the advisories settle before the capture;
    // each frame clears first so the capture holds only the last one.
    for (int i = 0; i < 20; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        crtND(0, 0);
        now_ += 0.05;
    }
    const RgbaImage image = capture();
    SaveTestImage(image, "nd_arc_traffic");
    EXPECT_EQ(CompareWithReference(image, "nd_arc_traffic"), "");
    // Bits 4 and 8 together show the traffic and the resolution advisory were both raised.
    EXPECT_EQ(Sim.TcasRaBits & 12, 12) << "a traffic and a resolution advisory";
}
