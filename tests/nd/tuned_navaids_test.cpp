// The tuned-navaid lookup and the auto-tuning against a fake link: which station each
// receiver finds, what is written to the simulator, the ILS needles and the auto-tuned
// DME, radial and TO/FROM.
#include "nd/tuned_navaids.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/nav_math.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "nd_fixture.h"

namespace {

// The position nm nautical miles from the aircraft along brg.
std::pair<double, double> Away(double brg, double nm) {
    // PosFromBrgDist moves lat and lon in place, so the pair returned is the point brg and nm from
    // the fixture's aircraft position.
    double lat = kAcftLat, lon = kAcftLon;
    PosFromBrgDist(lat, lon, brg, nm);
    return {lat, lon};
}

// figure defaults to 0; only the ILS records read it as course and elevation (see kIlsFigure), so
// the VOR and NDB records passing it change nothing the tests check.
NavaidRecord At(const std::string& type, const std::string& ident, double brg, double nm,
                float freq, float figure = 0) {
    auto [lat, lon] = Away(brg, nm);
    return Navaid(type, ident, lat, lon, freq, figure);
}

// Sets the database with its radio-aid indexes as the loader leaves them; a fix far south
// comes first, since the loader's indexes start after the first record.
void Database(std::vector<NavaidRecord> records) {
    // At latitude -80 the fix sorts ahead of every record placed near the aircraft, so it lands at
    // index 0, the slot the index lists treat as empty.
    records.push_back(Navaid("FIX", "SOUTH", -80, 0));
    std::sort(records.begin(), records.end(),
              [](const NavaidRecord& a, const NavaidRecord& b) { return a.Latitude < b.Latitude; });
    UseNavaidDatabase(records);
    // Both lists start with a 0 entry and the loop starts at 1, so the fix at index 0 is never
    // listed; VOR and ILS records share one list, NDBs have their own.
    Nav.VorIlsList = {0};
    Nav.NdbList = {0};
    for (size_t k = 1; k < Nav.NavaidDB.size(); ++k) {
        const std::string& t = Nav.NavaidDB[k].Type;
        if (t == "VOR" || t == "ILS") Nav.VorIlsList.push_back(static_cast<int32_t>(k));
        if (t == "NDB") Nav.NdbList.push_back(static_cast<int32_t>(k));
    }
}

// A fake link whose ILS block answers with the given glide-slope word.
class IlsLink : public FakeLink {
  public:
    // The five values ILS hands back; the tests set only index 4, the glide-slope word.
    double ils[5] = {};
    int32_t ILS(double o[5]) override {
        std::copy(ils, ils + 5, o);
        return 0;
    }
};

class TunedNavaids : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetNdState();
        Settings.NavFontFactor = 1;
        // The lambda reads now_ through this, so a test moves the clock by changing now_; TearDown
        // clears it so no later test calls into a destroyed fixture.
        SetMonotonicClock([this] { return now_; });
        // Every receiver's last search is set to now_, so the 32-second repeat is counted from the
        // start of the test.
        Nav.Nav1SearchTime = Nav.Nav2SearchTime = Nav.AdfSearchTime = now_;
        Nav.NavaidBoxLat = kAcftLat;  // a selection exists; a new station asks for another
        Program.RunWithData = false;  // the selection itself waits for the data
    }
    void TearDown() override { SetMonotonicClock(nullptr); }
    std::vector<FakeLink::Write> writesTo(int32_t offset) const {
        std::vector<FakeLink::Write> out;
        for (const auto& w : link_.writes)
            if (w.offset == offset) out.push_back(w);
        return out;
    }
    // Expects exactly one write at the offset and returns its value, or -1 when there is none,
    // which also makes the value check fail.
    double only(int32_t offset) const {
        const auto w = writesTo(offset);
        EXPECT_EQ(w.size(), 1u) << std::hex << offset;
        return w.empty() ? -1 : w.back().value;
    }

    IlsLink link_;
    double now_ = 500;
};

// ILS course 248.0, elevation 156 ft (a fraction a float holds exactly).
constexpr float kIlsFigure = 2480.015625f;

}  // namespace

// The VOR FAR shares the ILS frequency but lies 50 NM away, so the nearer ILS at 10 NM is the one
// found.
TEST_F(TunedNavaids, IlsWithin30NmWritesTheWholeBlockThenNeedlesEveryCycle) {
    Database({At("ILS", "IOSS", 90, 10, 109.9f, kIlsFigure), At("VOR", "FAR", 0, 50, 109.9f)});
    // The word holds the frequency's digits without the leading 1: 0x0990 for 109.90, as 0x1310
    // stands for 113.10 below.
    Radio.Nav1Freq = 0x0990;
    FindNavaids(3);
    const NavaidRecord& ils = Nav.NavaidDB[static_cast<size_t>(Nav.FoundNav1)];
    // Idents come back padded with spaces to five characters.
    EXPECT_EQ(ils.Ident, "IOSS ");
    EXPECT_EQ(Sim.Nav1Name, "IOSS ");
    EXPECT_EQ(Sim.fsNavsOut1, 129);
    EXPECT_EQ(only(0x085C), std::nearbyint(ils.Latitude * 10001750 / 90));
    EXPECT_EQ(only(0x0864), std::nearbyint(ils.Longitude * 65536 / 360 * 65536));
    EXPECT_EQ(only(0x086C), 48);  // 156 ft
    // The course written is the reverse of the ILS course, 248 − 180 = 68 degrees, scaled so a
    // full turn is 65536.
    EXPECT_EQ(only(0x0870), std::nearbyint(68.0 / 360 * 65536));
    EXPECT_EQ(only(0x0C4A), 129);
    EXPECT_EQ(only(0x0C4B), 1);
    EXPECT_EQ(only(0x0C4C), 1);
    EXPECT_EQ(only(0x3300), 4166);
    EXPECT_EQ(link_.requests, 1);
    // -99 makes the selection run again on the next pass.
    EXPECT_EQ(Nav.NavaidBoxLat, -99.0) << "the selection runs again to show the station tuned";

    link_.writes.clear();
    // The frequency stays the same over these cycles, so only the needle and 0x0020 words are
    // written each time; Longitude moves so each cycle has a new position.
    for (int cycle = 0; cycle < 3; ++cycle) {
        FindNavaids(3);
        Sim.Longitude += 0.01;
    }
    EXPECT_EQ(writesTo(0x0C48).size(), 3u);
    EXPECT_EQ(writesTo(0x0020).size(), 3u);
    EXPECT_EQ(writesTo(0x0C48).back().value, Sim.fsNavsOut7);
    EXPECT_TRUE(writesTo(0x085C).empty()) << "no new search while the frequency stays";
}

TEST_F(TunedNavaids, StationsBeyondTheirRanges) {
    struct Case {
        const char* type;
        double nm;
        size_t flagWrites;  // 0x0C4A
        int32_t found;
    };
    // An ILS at 31 NM is past its 30 NM limit and writes no flag; a VOR at 200 NM writes the flag
    // but is not found; at 100 NM it is found; every case writes the position.
    for (const Case& c : {Case{"ILS", 31, 0, 0}, Case{"VOR", 200, 1, 0}, Case{"VOR", 100, 1, 1}}) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.nm));
        // One test body runs all cases, so SetUp runs again to reset the state each case left.
        SetUp();
        link_.writes.clear();
        Database({At(c.type, "STN", 45, c.nm, 113.1f, kIlsFigure)});
        Radio.Nav1Freq = 0x1310;
        FindNavaids(3);
        EXPECT_EQ(writesTo(0x085C).size(), 1u) << "the position is written";
        EXPECT_EQ(writesTo(0x0864).size(), 1u);
        EXPECT_EQ(writesTo(0x0C4A).size(), c.flagWrites);
        EXPECT_TRUE(writesTo(0x086C).empty());
        EXPECT_EQ(Nav.FoundNav1, c.found);
        EXPECT_EQ(Sim.Nav1Name.empty(), c.found == 0);
    }
}

TEST_F(TunedNavaids, NothingFoundClearsTheFlagsAndEqualDistancesTakeTheFirst) {
    // Both VORs lie at the same point on the same frequency, so the distance cannot decide between
    // them.
    Database({At("VOR", "FIRST", 90, 20, 113.1f), At("VOR", "TWIN", 90, 20, 113.1f)});
    Radio.Nav1Freq = 0x1310;
    FindNavaids(3);
    EXPECT_EQ(Nav.FoundNav1, Nav.VorIlsList[1]) << "the earlier of two at the same distance";

    link_.writes.clear();
    // No record has this frequency: the search ends with exactly one write, an 'I' write of 0 to
    // the flag byte.
    Radio.Nav1Freq = 0x1720;
    FindNavaids(3);
    EXPECT_EQ(Nav.FoundNav1, 0);
    EXPECT_EQ(link_.writes.size(), 1u);
    EXPECT_EQ(writesTo(0x0C4A).at(0).kind, 'I');
    EXPECT_EQ(writesTo(0x0C4A).at(0).value, 0);
}

TEST_F(TunedNavaids, NeedleBytes) {
    struct Case {
        double course, vertical;
        int32_t word;
    };
    // The course sets the low byte and the vertical deviation the high byte; when the high byte is
    // 128 or more the word reads as negative, e.g. 255 * 256 − 65536 = −256; NaN in both gives 0.
    for (const Case& c :
         {Case{0, 0, 0}, Case{10, 0, 129}, Case{2, 0, 182}, Case{-2, 0, 73},
          Case{0, 300, 127 * 256}, Case{0, -1, 255 * 256 - 65536}, Case{0, -0.5, 255 * 256 - 65536},
          Case{NAN, NAN, 0}, Case{INFINITY, -INFINITY, 129 + 129 * 256 - 65536}})
        EXPECT_EQ(IlsNeedleWord(c.course, c.vertical), c.word) << c.course << " " << c.vertical;
}

TEST_F(TunedNavaids, AnIlsBlockAtZeroIsNoGlideSlopeData) {
    Database({At("ILS", "IOSS", 90, 10, 109.9f, kIlsFigure)});
    Radio.Nav1Freq = 0x0990;
    FindNavaids(3);
    const double d = CalcDistance(Sim.Latitude, Sim.Longitude, Nav.Nav1NavLat, Nav.Nav1NavLon);
    // One foot above a 3-degree path: distance in NM × 6076 ft per NM × sin 3°, added to the ILS
    // elevation.
    Sim.AltitudeGps = Nav.Nav1IlsElevation + d * 6076 * MySin(3) + 1;  // on a 3-degree slope
    for (double word : {0.0, 357.0}) {
        link_.ils[4] = word;
        FindNavaids(3);
        EXPECT_EQ(static_cast<int32_t>(Sim.fsNavsOut7) >> 8, 0) << "on the slope, block " << word;
    }
}

TEST_F(TunedNavaids, Nav2AndAdf) {
    Database({At("ILS", "INAV", 0, 8, 110.3f, kIlsFigure), At("NDB", "LA", 180, 100, 338.0f),
              At("NDB", "FAR", 180, 300, 359.0f)});
    Radio.Nav2Freq = 0x1030;
    Radio.AdfFreq = 0x3380;
    FindNavaids(3);
    EXPECT_EQ(Sim.Nav2Ident, "INAV ");
    EXPECT_EQ(Radio.fsNavsOut9, 131);
    EXPECT_EQ(only(0x0C5A), 131);
    EXPECT_EQ(only(0x0C5B), 3);
    EXPECT_EQ(Sim.AdfIdent, "LA   ");
    EXPECT_NE(Nav.FoundAdf, 0);

    // 0x3590 selects FAR, 300 NM away: it is still found, but past 250 NM it gets no ident.
    Radio.AdfFreq = 0x3590;  // beyond 250 NM: found but no ident
    FindNavaids(3);
    EXPECT_TRUE(Sim.AdfIdent.empty());
    EXPECT_NE(Nav.FoundAdf, 0);
    Radio.AdfFreq = 0;
    FindNavaids(3);
    EXPECT_TRUE(Sim.AdfIdent.empty());
    EXPECT_EQ(Nav.FoundAdf, 0);

    FindNavaids(1);  // NAV1 only: the ADF keeps its search frequency
    EXPECT_EQ(Nav.AdfSearchFreq, 0);
}

// The link adds the thousands digit of the ADF above the four digits of its word.
TEST_F(TunedNavaids, AdfFrequenciesOf1000KhzAndAboveKeepTheirThousandsDigit) {
    // 0x12345 carries the thousands digit above the four digits 2345, so it selects 1234.5 kHz,
    // while 0x2345 selects 234.5 kHz.
    Database({At("NDB", "LOW", 90, 20, 234.5f), At("NDB", "HIGH", 270, 20, 1234.5f)});
    for (const auto& [word, ident] : {std::pair{0x12345, "HIGH "}, std::pair{0x2345, "LOW  "}}) {
        Radio.AdfFreq = word;
        FindNavaids(3);
        EXPECT_EQ(Sim.AdfIdent, ident) << std::hex << word;
        ASSERT_NE(Nav.FoundAdf, 0);
        EXPECT_EQ(Nav.NavaidDB[static_cast<size_t>(Nav.FoundAdf)].Ident, ident);
    }
}

TEST_F(TunedNavaids, StandAloneNdbSearchesOnlyOnAChange) {
    // The VOR on 338.0 is nearer, but the stand-alone search takes only the NDB.
    Database({At("NDB", "EAST", 90, 30, 338.0f), At("VOR", "V338", 90, 5, 338.0f)});
    SimFlags.StandAlone3 = 3380;
    FindNavaids(5);
    EXPECT_EQ(Sim.Adf2Ident, "EAST ");
    EXPECT_NE(Nav.Adf2Lat, 0);
    Sim.Adf2Ident = "KEPT";
    // StandAlone3 is unchanged, so no search runs: the ident set by hand stays and nothing is
    // written.
    FindNavaids(5);
    EXPECT_EQ(Sim.Adf2Ident, "KEPT");
    EXPECT_TRUE(link_.writes.empty());
}

TEST_F(TunedNavaids, SearchesAgainEvery32SecondsOnTheMonotonicClock) {
    Database({At("VOR", "EAST", 90, 20, 113.1f)});
    Radio.Nav1Freq = 0x1310;
    FindNavaids(3);
    link_.writes.clear();
    // Exactly 32 seconds later no search runs; half a second more and the position is written
    // again.
    now_ += 32;
    FindNavaids(3);
    EXPECT_TRUE(link_.writes.empty());
    now_ += 0.5;
    FindNavaids(3);
    EXPECT_EQ(writesTo(0x085C).size(), 1u);
}

// With no database loaded, each entry point returns without writing, even with a frequency set and
// the flag byte already at 129.
TEST_F(TunedNavaids, NothingWithoutADatabase) {
    Radio.Nav1Freq = 0x1310;
    Sim.fsNavsOut1 = 129;
    FindNavaids(3);
    FindNavaids(5);
    AutoTuneNavaids();
    EXPECT_TRUE(link_.writes.empty());
    EXPECT_EQ(Nav.Nav1SearchFreq, 0);
}

TEST_F(TunedNavaids, AutoTuneDmeRadialAndToFrom) {
    struct Case {
        const char* type;
        double brgFromStation;  // where the aircraft is
        double nm;
        double altitude;
        double dme;
        double radial;
        double toFrom;
        int16_t status;
    };
    // The first DME is the slant range: 10000 ft is 10000 / 6076 ≈ 1.646 NM, and √(30² + 1.646²) ≈
    // 30.045. Beyond 112 NM the VOR case reports TO/FROM 0.
    const Case cases[] = {
        {"VOR", 90, 30, 10000, 30.045, 88, 2, 128},  // due east of the station
        {"VOR", 90, 120, 0, 120, 88, 0, 128},        // no signal beyond 112 NM
        {"ILS", 270, 25, 0, 25, 268, 1, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + std::to_string(c.nm));
        SetUp();
        // Placing the station at brgFromStation + 180 from the aircraft puts the aircraft on the
        // brgFromStation bearing from the station.
        Database({At(c.type, "SMO", c.brgFromStation + 180, c.nm, 113.1f, kIlsFigure)});
        Sim.Altitude = c.altitude;
        Radio.Vor0Out1 = 0x1310;
        Radio.Vor0Out2 = 90;
        AutoTuneNavaids();
        EXPECT_EQ(Sim.AutoTuneIdent, "SMO  ");
        EXPECT_EQ(Sim.AutoTuneStatus, c.status);
        EXPECT_NEAR(Radio.Vor0Out6, c.dme, 0.01);
        EXPECT_NEAR(Radio.Vor0Out4, c.radial, 0.05);
        EXPECT_EQ(Radio.Vor0Out3, c.toFrom);
    }
}

TEST_F(TunedNavaids, AutoTuneLosesFarStations) {
    // At 35 NM the ILS is past 30 NM, so it is not taken at all and Vor0Out6 keeps the 7 set
    // beforehand.
    Database({At("ILS", "IFAR", 0, 35, 113.1f, kIlsFigure)});
    Radio.Vor0Out1 = 0x1310;
    Radio.Vor0Out6 = 7;
    AutoTuneNavaids();
    EXPECT_TRUE(Sim.AutoTuneIdent.empty()) << "an ILS beyond 30 NM is no station";
    EXPECT_EQ(Nav.AutoTuneIndex, 0);
    EXPECT_EQ(Radio.Vor0Out6, 7) << "the companion's values stay";

    SetUp();
    // At 131 NM the VOR is still named this cycle, but AutoTuneIndex is 0, so on the next cycle
    // the DME is not updated even though the aircraft has moved.
    Database({At("VOR", "VFAR", 0, 131, 113.1f)});
    Radio.Vor0Out1 = 0x1310;
    AutoTuneNavaids();
    EXPECT_EQ(Sim.AutoTuneIdent, "VFAR ");
    EXPECT_EQ(Nav.AutoTuneIndex, 0) << "lost from the next cycle on";
    const double dme = Radio.Vor0Out6;
    Sim.Latitude += 0.1;
    AutoTuneNavaids();
    EXPECT_EQ(Radio.Vor0Out6, dme);
}

TEST_F(TunedNavaids, AutoTuneTakesTheNav2ReceiverOnTheSameFrequency) {
    Database({At("VOR", "SMO", 270, 20, 113.1f)});
    Radio.Vor0Out1 = Radio.Nav2Freq = 0x1310;
    Radio.fsNavsOut14 = 123;
    Radio.fsNavsOut9 = 128;
    Radio.NavVar5 = 1;
    Sim.Nav2Ident = "SMO";
    // Nav2Var packs the characters "19.5" one per byte from the lowest up; the auto-tune reads it
    // as a DME of 19.5 because NAV2 holds the same frequency and station.
    Radio.Nav2Var = '1' | ('9' << 8) | ('.' << 16) | ('5' << 24);
    AutoTuneNavaids();
    EXPECT_EQ(Radio.Vor0Out6, 19.5) << "the simulator's DME of the same station";
    EXPECT_EQ(Radio.Vor0Out4, 123);
    EXPECT_EQ(Radio.Vor0Out3, 1);
    EXPECT_EQ(Nav.AutoTuneLastFreq, 0);
}
