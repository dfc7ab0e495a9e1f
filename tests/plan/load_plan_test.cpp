// LoadPlan as a whole: the busy guard, the reference, the sources and working copies,
// and the route list read back in ND units.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/log.h"
#include "plan/route_build.h"
#include "plan_fixture.h"
#include "support/file_override.h"

namespace fs = std::filesystem;

namespace {

// A path point on a named point: the companion draws the line through such points.
PlanWaypoint PathAt(const PlanWaypoint& w) {
    // Gives a blank ident at the point's position. Such records carry the route line and are
    // expected never to show up in PlanIdents.
    return Wp("", w.Lat, w.Lon);
}

// Collects the trimmed idents of the loaded plan from index 1 on, because element 0 is never
// counted as a plan point.
std::vector<std::string> PlanIdents() {
    std::vector<std::string> idents;
    for (size_t i = 1; i < Plan.PlanWaypoints.size(); ++i)
        idents.push_back(TrimmedIdent(Plan.PlanWaypoints[i]));
    return idents;
}

class RenderPlanLoad : public PlanFixture {};

}  // namespace

TEST_F(RenderPlanLoad, ANestedCallReturnsAtOnceAndTheCentreComesBack) {
    companionPlan({Wp("HEAD"), Wp("FIRST", 34.1, -118.4), Wp("SECOND", 34.2, -118.3),
                   Wp("THIRD", 34.3, -118.2)});
    LoadPlan();
    ASSERT_EQ(PlanIdents(), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
    // A negative busy flag makes LoadPlan return at once: even with pfd.pln deleted, the four
    // elements of the earlier load stay. The flag is set back to 0 by hand, or every later load
    // would return too.
    Plan.LoadPlanBusy = -1;
    fs::remove("net/pfd.pln");
    LoadPlan();
    EXPECT_EQ(Plan.PlanWaypoints.size(), 4u) << "a call during a load changes nothing";
    Plan.LoadPlanBusy = 0;

    Display.NDMode = 2;
    // With NDMode 2 and NDPlanIndex 3, the load takes its reference from THIRD, the third point of
    // the previous plan. LoadPlan moves the navaid selection centre while it works and must put it
    // back at the aircraft's latitude.
    Display.NDPlanIndex = 3;  // centred on the third point of the previous load
    companionPlan({Wp("FIRST", 34.1, -118.4), WpAt("SECOND", 0, 0)});
    LoadPlan();
    EXPECT_EQ(Nav.NavaidBoxLat, kAcftLat) << "the selection centre is put back";
    EXPECT_EQ(Plan.LoadPlanBusy, 0);
    const auto lines = routeLines();
    // The reference of the load was THIRD (34.3, -118.2): SECOND, at the aircraft, lies
    // south-west of it.
    PlanPoint second{};
    for (const FbPrimitive& l : lines) second = {l.v[1].x, l.v[1].y};
    EXPECT_FALSE(lines.empty());
}

TEST_F(RenderPlanLoad, WorkingCopiesFollowTheNetworkFolder) {
    companionPlan({Wp("ONLY", 34.1, -118.4)});
    WritePlan("net/tmp.pln", {Wp("X", 34.2, -118.2)});
    LoadPlan();
    EXPECT_TRUE(fs::exists("wpfd.pln"));
    EXPECT_TRUE(fs::exists("wtmp.pln"));
    // The working copies carry a leading w. Each copy's modification time must match its source's,
    // and PlanFileDate is filled.
    EXPECT_EQ(fs::last_write_time("wpfd.pln"), fs::last_write_time("net/pfd.pln"))
        << "the copy keeps the source's date";
    EXPECT_FALSE(Plan.PlanFileDate.empty());
    // Writing zero bytes is enough for the load to delete the earlier wtmp.pln copy.
    WriteFile("net/tmp.pln", "");  // an empty plan counts as missing
    LoadPlan();
    EXPECT_FALSE(fs::exists("wtmp.pln"));
}

TEST_F(RenderPlanLoad, WithoutTheCompanionANewerRouteFileIsTheSource) {
    // With the peer flag and the link both off, the companion is not running, so route.sbp
    // competes with net/pfd.pln by date. An hour newer wins and PlanSource becomes 1.
    SimFlags.PeerVersion3 = 0;
    Program.LinkConnected = false;
    companionPlan({Wp("CDU", 34.1, -118.4)});
    WriteFile("route.sbp", "1:ABCDEF:34.1:-118.3:\n; a note\n1:NEXT:34.2:-118.2:\n");
    fs::last_write_time("route.sbp", fs::last_write_time("net/pfd.pln") + std::chrono::hours(1));
    LoadPlan();
    EXPECT_EQ(Plan.PlanSource, 1);
    // ABCDEF comes back as ABCDE, so route-file idents keep five characters. The line starting
    // with a semicolon is skipped.
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"ABCDE", "NEXT"}));
    EXPECT_TRUE(joined(routeLines(), PlanProject(34.1, -118.3), PlanProject(34.2, -118.2)))
        << "one line through both points";

    // Equal dates leave route.sbp behind. PlanSource 2 means the simulator reader ran; it finds no
    // plan here, so only element 0 remains.
    fs::last_write_time("route.sbp", fs::last_write_time("net/pfd.pln"));
    LoadPlan();
    EXPECT_EQ(Plan.PlanSource, 2) << "an equal date does not win; the simulator reader runs";
    EXPECT_TRUE(Plan.PlanWaypoints.size() == 1);
}

TEST_F(RenderPlanLoad, SimulatorPlansAreReadFromThePilotsFolder) {
    SimFlags.PeerVersion3 = 0;
    Program.LinkConnected = false;
    fs::create_directories("fs/Pilots");
    // FsPath2 needs its trailing slash; plans are looked for in its Pilots folder.
    Program.FsPath2 = (folder_.path() / "fs").string() + "/";
    WriteFile("fs/Pilots/kjfk.pln",
              "[flightplan]\r\nwaypoint.0=, KJFK, , KJFK, A, N40* 38.39', W73* 46.72', +0,\r\n"
              "waypoint.1=K6, CRI, , CRI, V, N40* 37.49', W73* 49.42', +0,\r\n");
    // The empty xml.pln.old must not be taken for a plan. Only kjfk.pln is read, in its text
    // format with CRLF line ends.
    WriteFile("fs/Pilots/xml.pln.old", "");
    LoadPlan();
    EXPECT_EQ(PlanIdents(), (std::vector<std::string>{"KJFK", "CRI"}));
    WriteFile("fs/Pilots/later.pln",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ATCWaypoint id=\"KJFK\">\n"
              "<WorldPosition>N5\xC2\xB0 3' 7.5\",W73\xC2\xB0 46' 43.32\",+0</WorldPosition>\n");
    // The XML file is made an hour newer, so it replaces the text plan. Its latitude of 5 degrees
    // 3 minutes 7.5 seconds gives 5 + 0.05 + 0.0020833 = 5.0520833.
    fs::last_write_time("fs/Pilots/later.pln",
                        fs::last_write_time("fs/Pilots/kjfk.pln") + std::chrono::hours(1));
    LoadPlan();
    ASSERT_EQ(PlanIdents(), (std::vector<std::string>{"KJFK"}));
    EXPECT_NEAR(Plan.PlanWaypoints[1].Lat, 5 + 3.0 / 60 + 7.5 / 3600, 1e-12);
}

TEST_F(RenderPlanLoad, ActiveIndexAndPlanArrayTable) {
    struct Case {
        const char* name;
        std::vector<PlanWaypoint> records;
        std::vector<std::string> idents;
        int16_t active;
        double radioAlt = 3000;
    };
    auto active = [](PlanWaypoint w) {
        w.Flags = 1;
        return w;
    };
    auto cyan = [](PlanWaypoint w) {
        w.PointKind = 3200;
        return w;
    };
    const PlanWaypoint a = WpAt("AAA", 5, 0), b = WpAt("BBB", 10, 0), c = WpAt("CCC", 15, 0);
    const PlanWaypoint rwy = WpAt(" RWY", 0, 0);
    // The active field is the 1-based position among the kept idents. It is 0 when nothing is
    // flagged, or when the flagged point is a runway or a final approach fix. Dropped points shift
    // it: BBB is the third record in the cyan case but becomes 2 once CY is left out.
    const std::vector<Case> cases = {
        {"active second", {a, active(b), c}, {"AAA", "BBB", "CCC"}, 2},
        {"none active", {a, b, c}, {"AAA", "BBB", "CCC"}, 0},
        {"runway first, left out in the air", {rwy, a, b}, {"AAA", "BBB"}, 0},
        {"runway first near the ground", {rwy, a, b}, {" RWY", "AAA", "BBB"}, 1, 100},
        {"active runway later", {a, active(WpAt(" RWY", 20, 0))}, {"AAA", " RWY"}, 0},
        {"final approach fix not active", {a, active(WpAt("FAF-25", 3, 0))}, {"AAA", "FAF-25"}, 0},
        {"cyan point left out", {a, cyan(WpAt("CY", 1, 1)), active(b)}, {"AAA", "BBB"}, 2},
        {"intercept renamed",
         {a, Wp("(INTC", b.Lat, b.Lon), active(c)},
         {"AAA", "INTCPT", "CCC"},
         3},
        {"pseudo and path points",
         {a, Wp("T/C", 34.1, -118.4), PathAt(b), active(b)},
         {"AAA", "BBB"},
         2},
    };
    Display.NDMode = 1;  // the whole plan from element 1
    for (const Case& k : cases) {
        // Every case starts with a HEAD record at the aircraft; it becomes element 0 and stays out
        // of PlanIdents.
        std::vector<PlanWaypoint> records = {Wp("HEAD", kAcftLat, kAcftLon)};
        records.insert(records.end(), k.records.begin(), k.records.end());
        companionPlan(records);
        // The radio altitude decides whether a leading runway is kept: at 3000 ft it is left out,
        // at 100 ft it is the first point.
        Sim.RadioAltSmooth = k.radioAlt;
        LoadPlan();
        EXPECT_EQ(PlanIdents(), k.idents) << k.name;
        EXPECT_EQ(Plan.PlanActiveIndex, k.active) << k.name;
    }
}

TEST_F(RenderPlanLoad, StartIndexFollowsTheActiveLegUnlessTheWholePlanIsShown) {
    // Element 0 is the file's first record; element 3 blank, the active waypoint at 5.
    std::vector<PlanWaypoint> records = {WpAt("E0", -10, 0), WpAt("E1", -5, 0),
                                         WpAt("E2", 0, 2),   Wp(""),
                                         WpAt("E4", 5, 0),   WpAt("E5", 10, 0)};
    // Only E5 is flagged active, and the blank element 3 sits between it and E2.
    records[5].Flags = 1;
    companionPlan(records);
    struct Case {
        int16_t mode;
        double radioAlt;
        const char* first;
    } cases[] = {{0, 3000, "E4"}, {1, 3000, "E1"}, {2, 3000, "E1"}, {0, 100, "E1"}};
    // In NDMode 0 at 3000 ft the plan starts at E4, the named point before the active one, with
    // blank element 3 skipped. Modes 1 and 2, or mode 0 at 100 ft, show the whole plan, which
    // starts at E1 because element 0 is not part of it.
    for (const Case& k : cases) {
        Display.NDMode = k.mode;
        Sim.RadioAltSmooth = k.radioAlt;
        LoadPlan();
        ASSERT_GT(Plan.PlanWaypoints.size(), 1u);
        EXPECT_EQ(TrimmedIdent(Plan.PlanWaypoints[1]), k.first) << k.mode << " " << k.radioAlt;
    }
}

TEST_F(RenderPlanLoad, ADiscontinuityBreaksTheLineAlsoAfterAPseudoWaypoint) {
    const PlanWaypoint a = WpAt("AAA", 5, 0), b = WpAt("BBB", 10, 0), c = WpAt("CCC", 15, 5),
                       d = WpAt("DDD", 20, 5);
    const PlanWaypoint p1 = Wp("", 34.2, -118.1), p2 = PathAt(c);
    // The path points around a and b carry the line between them. DIS/ marks a discontinuity: the
    // first path point after it, p1, is left out, and drawing resumes at p2 on c.
    companionPlan({Wp("HEAD", kAcftLat, kAcftLon), a, PathAt(a), PathAt(b), b, Wp("DIS/"), p1, c,
                   p2, PathAt(d), d});
    LoadPlan();
    auto lines = routeLines();
    EXPECT_TRUE(joined(lines, at(a), at(b)));
    EXPECT_FALSE(touches(lines, at(p1))) << "the first path point after the break is not drawn";
    EXPECT_TRUE(joined(lines, at(p2), at(d)));
    EXPECT_FALSE(joined(lines, at(b), at(p2))) << "no line across the discontinuity";

    // The same route with a T/D pseudo waypoint on b just before the break; the break must hold
    // there as well.
    companionPlan({Wp("HEAD", kAcftLat, kAcftLon), a, PathAt(a), PathAt(b), b,
                   Wp("T/D", b.Lat, b.Lon), Wp("DIS/"), p1, c, p2, PathAt(d), d});
    LoadPlan();
    lines = routeLines();
    EXPECT_TRUE(joined(lines, at(a), at(b)));
    EXPECT_FALSE(joined(lines, at(b), at(p2))) << "a discontinuity after T/D still breaks the line";
    EXPECT_TRUE(joined(lines, at(p2), at(d)));
}

TEST_F(RenderPlanLoad, TemporaryPlanDrawsFromTheTurningPoint) {
    companionPlan({Wp("HEAD", kAcftLat, kAcftLon), WpAt("AAA", 5, 0)});
    const PlanWaypoint x = WpAt("X", -5, -5), a = WpAt("A", 0, -10), tp = WpAt("T-P", 3, -8),
                       b = WpAt("B", 8, -8), c = WpAt("C", 15, -3);
    // Exactly one amber line is expected, from b to c. Neither the points before T-P nor the leg
    // from T-P itself are drawn amber.
    WritePlan("net/tmp.pln", {x, a, tp, b, c});
    LoadPlan();
    EXPECT_EQ(TrimmedIdent(Wp(Nav.TurnPointIdent)), "T-P");
    // Despite their names, TurnPointLat and TurnPointLon hold the ND x and y of the point after
    // T-P.
    EXPECT_NEAR(Nav.TurnPointLat, at(b).x, 1e-6) << "x of the point after T-P";
    EXPECT_NEAR(Nav.TurnPointLon, at(b).y, 1e-6);
    std::vector<FbPrimitive> amber;
    for (const FbPrimitive& l : routeLines())
        if (l.v[0].r > 0.9f && std::fabs(l.v[0].g - 0.7f) < 0.05f && l.v[0].b < 0.1f)
            amber.push_back(l);
    ASSERT_EQ(amber.size(), 1u);
    EXPECT_TRUE(joined(amber, at(b), at(c)));

    // Renaming b to start with an asterisk makes it a start marker. Placed right after T-P, it
    // leaves the turning point ident all blanks.
    WritePlan("net/tmp.pln", {x, a, tp,
                              [&] {
                                  PlanWaypoint w = b;
                                  w.Name = "*ISIB";
                                  w.Name.resize(22, ' ');
                                  return w;
                              }(),
                              c});
    LoadPlan();
    EXPECT_TRUE(AllBlanks(Nav.TurnPointIdent)) << "a start marker after T-P clears it";
}

TEST_F(RenderPlanLoad, ARefusedHoldLeavesTheRestOfTheTemporaryPlan) {
    companionPlan({Wp("HEAD", kAcftLat, kAcftLon), WpAt("AAA", 5, 0)});
    PlanWaypoint hold = WpAt("HLD/H/", 5, -5);
    // A hold at speed 0 gives an empty path, so the hold draws nothing, yet S1 must still be
    // joined to S3.
    hold.Speed = 0;
    WritePlan("net/sec.pln", {WpAt("S0", 0, -5), WpAt("S1", 2, -5), hold, WpAt("S3", 10, -5)});
    LoadPlan();
    EXPECT_TRUE(joined(routeLines(), at(WpAt("S1", 2, -5)), at(WpAt("S3", 10, -5))));
    // At 230 kt with a one-minute leg, the racetrack is built from one-second steps, which gives
    // well over 200 lines.
    hold.Speed = 230;
    hold.LegTime = 1;
    WritePlan("net/sec.pln", {WpAt("S0", 0, -5), WpAt("S1", 2, -5), hold, WpAt("S3", 10, -5)});
    LoadPlan();
    EXPECT_GT(routeLines().size(), 200u) << "the racetrack in one-second steps";
}

TEST_F(RenderPlanLoad, PseudoWaypointSymbolsLeaveTheStippleAsTheyFoundIt) {
    Settings.ApVariant = -1;  // dashed route line
    const PlanWaypoint a = WpAt("AAA", 5, 0), b = WpAt("BBB", 10, 0);
    // UALT/ and ACP/ are pseudo waypoints whose symbols are drawn within the dashed route.
    // Whatever they change, the list must end with GL_LINE_STIPPLE disabled.
    companionPlan({Wp("HEAD", kAcftLat, kAcftLon), a, PathAt(a), Wp("UALT/", 34.1, -118.4),
                   Wp("ACP/", 34.12, -118.4), PathAt(b), b});
    LoadPlan();
    CallRouteList();
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE)) << "the list ends with stippling off";
}

TEST_F(RenderPlanLoad, TheDecelerationColourComesFromList70AtDrawTime) {
    const PlanWaypoint a = WpAt("AAA", 5, 0), dcl = Wp("DCL/", kAcftLat + 0.1, kAcftLon);
    companionPlan({Wp("HEAD", kAcftLat, kAcftLon), a, PathAt(a), dcl, WpAt("BBB", 10, 0)});
    LoadPlan();
    // Counts the deceleration ring's segments: lines whose first vertex lies 6 ± 0.3 units from
    // the DCL point, with each colour channel matching within 0.02.
    auto ringColour = [&](float r, float g, float b) {
        int count = 0;
        for (const FbPrimitive& l : LinesOf(Feedback([] { CallRouteList(); }, 4000))) {
            const double radius = std::hypot(l.v[0].x - at(dcl).x, l.v[0].y - at(dcl).y);
            if (std::fabs(radius - 6) < 0.3 && std::fabs(l.v[0].r - r) < 0.02f &&
                std::fabs(l.v[0].g - g) < 0.02f && std::fabs(l.v[0].b - b) < 0.02f)
                ++count;
        }
        return count;
    };
    // List 70 is recompiled after LoadPlan. A display list called from list 99 is looked up only
    // when list 99 runs, so the ring changes colour without recompiling list 99.
    glNewList(70, GL_COMPILE);
    glColor3f(1, 0.1f, 1);
    glEndList();
    EXPECT_GT(ringColour(1, 0.1f, 1), 60);
    glNewList(70, GL_COMPILE);
    glColor3f(1, 1, 1);
    glEndList();
    EXPECT_GT(ringColour(1, 1, 1), 60) << "list 99 was not compiled again";
    // Once list 70 is white, no magenta ring segment may remain.
    EXPECT_EQ(ringColour(1, 0.1f, 1), 0);
}

TEST_F(RenderPlanLoad, TheCyanArcKeepsTheRouteScaleInArcMode) {
    Display.NDMode = 1;
    PlanWaypoint older = WpAt("CY1", 0, 0), newer = WpAt("CY2", 5, 0), turn = WpAt("CY3", 10, 0);
    older.PointKind = newer.PointKind = turn.PointKind = 3200;
    // Flags2 128 marks the third cyan point as the turn; the two older cyan points lead up to it.
    turn.Flags2 = 128;
    companionPlan({Wp("HEAD", kAcftLat, kAcftLon), older, newer, turn, WpAt("AAA", 20, 0)});
    LoadPlan();
    double farthest = 0;
    for (const FbPrimitive& l : routeLines())
        if (l.v[0].r > 0.9f && l.v[0].g > 0.9f && l.v[0].b > 0.9f)
            for (const FbVertex& v : l.v)
                farthest = std::max(farthest, std::hypot(v.x - at(turn).x, v.y - at(turn).y));
    // k converts NM to ND units, with 252 units spanning the selected range. Example: 19 steps of
    // 0.2 NM make 3.8 NM of half circle, whose diameter, 3.8 × 2 / π ≈ 2.42 NM, is the expected
    // farthest distance from the turn point, within 0.15 NM.
    const double k = 252 / Display.NDRange;
    EXPECT_NEAR(farthest, 19 * 0.2 * k * 2 / 3.14159265358979, 0.15 * k)
        << "a half circle of 19 steps of 0.2 NM spans about its diameter";
}

// Each source takes a plan of as many points as a plan may hold, and refuses one of a point
// more in one line that names the file and the bound; the refused plan draws nothing.
TEST_F(RenderPlanLoad, EverySourceRefusesAPlanOfMorePointsThanAPlanMayHoldInOneLine) {
    // Each writer takes a point count and writes that many points in its own source's format.
    auto routeFile = [](size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i)
            text += "1:W" + std::to_string(i) + ":34." + std::to_string(i) + ":-118.4:\n";
        WriteFile("route.sbp", text);
    };
    auto textPlan = [](size_t n) {
        std::string text = "[flightplan]\r\n";
        for (size_t i = 0; i < n; ++i)
            text += "waypoint." + std::to_string(i) + "=K6W" + std::to_string(i) + ", I, N34* " +
                    std::to_string(i % 60) + ".00', W118* 24.00', +0,\r\n";
        WriteFile("fs/pilots/plan.pln", text);
    };
    auto xmlPlan = [](size_t n) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        for (size_t i = 0; i < n; ++i)
            text += "<ATCWaypoint id=\"W" + std::to_string(i) +
                    "\">\n<WorldPosition>N34\xC2\xB0 0' " + std::to_string(i % 60) +
                    ".00\",W118\xC2\xB0 24' 0.00\",+0</WorldPosition>\n";
        WriteFile("fs/pilots/plan.pln", text);
    };
    auto companionFile = [](const char* name) {
        return [name](size_t n) {
            std::vector<PlanWaypoint> records;
            for (size_t i = 0; i < n; ++i)
                records.push_back(WpAt("W" + std::to_string(i), static_cast<double>(i % 60), 0));
            WritePlan(std::string("net/") + name, records);
        };
    };
    // Writes a two-record pfd.pln beside the tested file, so the companion has an active plan
    // while tmp.pln or sec.pln is under test.
    auto companionRoute = [companionFile](const std::string& head) {
        return [head, companionFile](size_t n) {
            companionFile(head.c_str())(n);
            if (head != "pfd.pln") WritePlan("net/pfd.pln", {Wp("HEAD"), WpAt("AAA", 5, 0)});
        };
    };
    auto points = [] { return Plan.PlanWaypoints.size() - 1; };
    const std::string bytesBound = std::to_string(kPlanFileMaxBytes);
    // Companion files are refused by byte size: n + 1 records make kPlanFileMaxBytes +
    // kPlanRecordSize bytes, so kPlanMaxPoints records of kPlanRecordSize bytes fill the bound
    // exactly. The other sources are refused by point count.
    const std::string refusedBytes = std::to_string(kPlanFileMaxBytes + kPlanRecordSize) +
                                     " bytes, more than the " + bytesBound + " its format allows";
    const std::string refusedPoints = std::to_string(kPlanMaxPoints + 1) +
                                      " points, more than the " + std::to_string(kPlanMaxPoints) +
                                      " a plan may hold";
    struct Row {
        const char* name;
        const char* file;  // as the refusal names it
        bool companion;
        std::function<void(size_t)> write;
        std::string refusal;
        std::function<bool()> takenWhole, leftOut;
    };
    auto allPoints = [&] { return points() == kPlanMaxPoints; };
    auto noPoint = [&] { return points() == 0; };
    // The active plan holds one point fewer, because its element 0 is not a plan point. The
    // temporary and secondary plans are judged by their working copies: full size at the bound,
    // absent when refused.
    const Row rows[] = {
        {"route file", "route.sbp", false, routeFile, refusedPoints, allPoints, noPoint},
        {"text plan", "fs/pilots/plan.pln", false, textPlan, refusedPoints, allPoints, noPoint},
        {"XML plan", "fs/pilots/plan.pln", false, xmlPlan, refusedPoints, allPoints, noPoint},
        // Element 0 of a companion's plan is not part of it.
        {"active plan", "net/pfd.pln", true, companionRoute("pfd.pln"), refusedBytes,
         [&] { return points() == kPlanMaxPoints - 1; }, noPoint},
        {"temporary plan", "net/tmp.pln", true, companionRoute("tmp.pln"), refusedBytes,
         [] { return fs::file_size("wtmp.pln") == kPlanFileMaxBytes; },
         [] { return !fs::exists("wtmp.pln"); }},
        {"secondary plan", "net/sec.pln", true, companionRoute("sec.pln"), refusedBytes,
         [] { return fs::file_size("wsec.pln") == kPlanFileMaxBytes; },
         [] { return !fs::exists("wsec.pln"); }},
    };
    const bool logOn = Settings.Log;
    // Logging is switched on so the refusal lines can be read back; the earlier setting is
    // restored after the loop.
    Settings.Log = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const size_t n : {kPlanMaxPoints, kPlanMaxPoints + 1}) {
            // Each size gets a fresh PlanFolder, with the paths, companion flags and Plan reset,
            // so each load starts from nothing.
            const PlanFolder folder;
            fs::create_directories("fs/pilots");
            Program.NetDir = (folder.path() / "net").string() + "/";
            Program.FsPath2 = (folder.path() / "fs").string() + "/";
            SimFlags.PeerVersion3 = row.companion ? 1 : 0;
            Program.LinkConnected = row.companion;
            Settings.FMCExclusive = false;
            Plan = {};
            row.write(n);
            LoadPlan();
            std::string log;
            ReadWholeFile(LogFileName(), log);
            std::vector<std::string> refusals;
            // A line counts only if it names this row's file followed by " refused: ".
            for (const std::string& line : SplitLines(log))
                if (line.find(std::string(row.file) + " refused: ") != std::string::npos)
                    refusals.push_back(line);
            if (n == kPlanMaxPoints) {
                EXPECT_TRUE(row.takenWhole()) << points();
                EXPECT_TRUE(refusals.empty()) << log;
                continue;
            }
            ASSERT_EQ(refusals.size(), 1u) << log;
            // The refusal must end by saying nothing is drawn from the file, and leftOut confirms
            // that nothing was.
            EXPECT_NE(refusals[0].find(row.refusal + "; no plan is drawn from it"),
                      std::string::npos)
                << refusals[0];
            EXPECT_TRUE(row.leftOut()) << points();
        }
    }
    Settings.Log = logOn;
    Program.FsPath2.clear();
}

// The companion's active plan replaced by one that is refused (larger than a plan may be, or
// no regular file) leaves nothing of the plan drawn before: no route, no pseudo waypoint, no
// working copy; the one line says that no plan is drawn from it.
TEST_F(RenderPlanLoad, ARefusedActivePlanLeavesNothingOfTheEarlierOneDrawn) {
    const bool logOn = Settings.Log;
    Settings.Log = true;
    struct Row {
        const char* name;
        std::function<void()> replace;
        std::string refusal;
    };
    // Three replacements for pfd.pln that the load refuses: a file one record over the byte bound,
    // a directory and a named pipe. The last two are refused as not regular files.
    const Row rows[] = {
        {"too large",
         [] { WriteFile("net/pfd.pln", std::string(kPlanFileMaxBytes + kPlanRecordSize, ' ')); },
         std::to_string(kPlanFileMaxBytes + kPlanRecordSize) + " bytes, more than the " +
             std::to_string(kPlanFileMaxBytes) + " its format allows; no plan is drawn from it"},
        {"a folder", [] { fs::create_directory("net/pfd.pln"); },
         "it is not a regular file; no plan is drawn from it"},
        {"a pipe", [] { mkfifo("net/pfd.pln", 0600); },
         "it is not a regular file; no plan is drawn from it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A plan with an active point yields both route lines and pseudo waypoints, so the refusal
        // has something to clear.
        PlanWaypoint active = Wp("SECOND", 34.2, -118.3);
        active.Flags = 1;
        companionPlan({Wp("HEAD"), Wp("FIRST", 34.1, -118.4), active});
        LoadPlan();
        ASSERT_FALSE(routeLines().empty());
        ASSERT_GT(Plan.PlanPseudoWaypoints.size(), 1u);

        fs::remove("net/pfd.pln");
        row.replace();
        // After three loads exactly one refusal line is expected: the refusal is logged once, not
        // once per load.
        for (int load = 0; load < 3; ++load) LoadPlan();
        EXPECT_TRUE(routeLines().empty());
        // Only element 0 remains in the waypoint and pseudo waypoint lists, and wpfd.pln is gone.
        EXPECT_EQ(Plan.PlanWaypoints.size(), 1u);
        EXPECT_EQ(Plan.PlanPseudoWaypoints.size(), 1u);
        EXPECT_FALSE(fs::exists("wpfd.pln"));
        std::string log;
        ReadWholeFile(LogFileName(), log);
        int lines = 0;
        for (const std::string& line : SplitLines(log))
            if (line.find("pfd.pln refused: ") != std::string::npos) {
                EXPECT_NE(line.find(row.refusal), std::string::npos) << line;
                ++lines;
            }
        EXPECT_EQ(lines, 1) << log;
        // The replacement and the log are removed, so the next row counts from zero.
        fs::remove("net/pfd.pln");
        fs::remove(LogFileName());
    }
    Settings.Log = logOn;
}

// A plan that exists but cannot be read draws nothing and is said once, however often the
// plan is loaded: a route file, and the companion's plan whose working copy can neither be
// written nor read (a stale copy is named once, the unread copy once).
TEST_F(RenderPlanLoad, APlanThatCannotBeReadIsSaidOnceAndDrawsNothing) {
    const NoFileOverride asAUser;
    ASSERT_TRUE(asAUser.held());
    const bool logOn = Settings.Log;
    Settings.Log = true;
    // Counts the log lines that contain the text, rereading the whole log on each call.
    auto linesWith = [](const std::string& text) {
        std::string log;
        ReadWholeFile(LogFileName(), log);
        int n = 0;
        for (const std::string& line : SplitLines(log)) n += line.find(text) != std::string::npos;
        return n;
    };

    SimFlags.PeerVersion3 = 0;
    Program.LinkConnected = false;
    WriteFile("route.sbp", "1:ABCDEF:34.1:-118.3:\n1:NEXT:34.2:-118.2:\n");
    // With all permissions removed, the route file exists but cannot be read. PlanSource stays 1,
    // no point is drawn, and the Permission denied reason is logged once over three loads.
    fs::permissions("route.sbp", fs::perms::none);
    for (int load = 0; load < 3; ++load) LoadPlan();
    EXPECT_EQ(Plan.PlanSource, 1);
    EXPECT_EQ(Plan.PlanWaypoints.size(), 1u);
    EXPECT_EQ(linesWith("route.sbp cannot be read (Permission denied); no plan is drawn from it"),
              1);

    SimFlags.PeerVersion3 = 1;
    Program.LinkConnected = true;
    companionPlan({Wp("HEAD"), Wp("ONLY", 34.1, -118.4)});
    LoadPlan();
    ASSERT_EQ(PlanIdents(), (std::vector<std::string>{"ONLY"}));
    companionPlan({Wp("HEAD"), Wp("OTHER", 34.2, -118.4)});
    // The first companion load wrote wpfd.pln. Removing its permissions makes the next copy fail
    // and leaves the stale copy unreadable: two distinct lines, each expected exactly once over
    // three loads.
    fs::permissions("wpfd.pln", fs::perms::none);
    for (int load = 0; load < 3; ++load) LoadPlan();
    EXPECT_EQ(Plan.PlanWaypoints.size(), 1u);
    EXPECT_EQ(linesWith("pfd.pln could not be copied to wpfd.pln (cannot write wpfd.pln: "
                        "Permission denied); the plan shown is the older copy (stale)"),
              1);
    EXPECT_EQ(linesWith("wpfd.pln cannot be read (Permission denied); no plan is drawn from it"),
              1);
    Settings.Log = logOn;
}

TEST(LevelOff, PlacedAtTheFirstEntryThatReachesTheSelectedAltitude) {
    struct Case {
        double aircraft, selected;
        std::vector<float> predicted;
        int renamed;  // index, -1 none
        const char* ident;
    } cases[] = {
        {35000, 10000, {35000, 30000, 20000, 9000, 5000}, 3, "DALT/"},
        {10300, 10000, {35000, 30000, 20000, 9000, 5000}, -1, ""},
        {2000, 15000, {5000, 15000, 20000}, 1, "UALT/"},
        {2000, 15000, {16000, 20000}, 0, "UALT/"},
    };
    // Descending from 35000 to 10000, the first entry at or below 10000 is 9000 at index 3,
    // renamed DALT/. Climbing from 2000 to 15000, an entry equal to the selected altitude already
    // counts, so index 1; with 16000 first it is index 0. From 10300 no entry is renamed.
    for (const Case& k : cases) {
        // Sim is reset per case, so only the aircraft and selected altitudes differ.
        Sim = {};
        Sim.Altitude = k.aircraft;
        Sim.ApAltitude = k.selected;
        std::vector<PlanWaypoint> recs(k.predicted.size(), Wp(""));
        RouteBuild b(recs);
        for (size_t i = 0; i < recs.size(); ++i) {
            // Predicted altitudes are stored negated, and each entry is tested right after it is
            // filled, in order.
            recs[i].Altitude = -k.predicted[i];
            LevelOffTest(b, recs[i]);
        }
        // Only the first entry reaching the altitude is renamed; every other ident stays blank.
        for (size_t i = 0; i < recs.size(); ++i)
            EXPECT_EQ(TrimmedIdent(recs[i]), static_cast<int>(i) == k.renamed ? k.ident : "")
                << k.aircraft << " entry " << i;
    }
}
