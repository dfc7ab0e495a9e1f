// The route's labels on the ND: plans of every source at the point bound, crowded over a box of
// 1 degree around the aircraft so that every label lies within the ND's reach, and a plan of
// every kind of label, loaded through the navaid selection and drawn through the ND frame
// with the shipped fonts. The labels are drawn in batches between the pieces of the route
// list: the picture of the list compiled label by label, for a few primitives a label.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <iostream>
#include <string>

#include "gl/glyph_runs.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "plan/route_list.h"
#include "plan_fixture.h"
#include "support/plan_sources.h"

namespace fs = std::filesystem;

namespace {

struct SourceCase {
    RouteSource source;
    const char* name;
    size_t labels;  // labelled points of the crowded plans
};

constexpr SourceCase kCrowded[] = {
    {RouteSource::RouteFile, "route_file", kPlanMaxPoints},
    {RouteSource::TextPlan, "text_plan", kPlanMaxPoints},
    {RouteSource::XmlPlan, "xml_plan", kPlanMaxPoints},
    {RouteSource::CompanionActive, "pfd", kPlanMaxPoints / 2},
    {RouteSource::Companion, "pfd_tmp_sec", 3 * (kPlanMaxPoints / 2)},
};

PlanWaypoint PathAt(const PlanWaypoint& w) {
    return Wp("", w.Lat, w.Lon);
}

// The active plan with a label of every kind: a runway, the active waypoint, altitude and
// speed constraints, a final approach fix, a fix ring and a cyan point; a temporary plan with
// a turning point and a secondary plan beside it.
void WriteMixedPlans(const fs::path& net) {
    PlanWaypoint runway = WpAt(" RWY", -4, 2);
    runway.Extent = 5.5f;
    runway.Name = "KTST36L";
    runway.Name.resize(22, ' ');
    PlanWaypoint active = WpAt("ACTIV", 4, 2);
    active.Flags = 1;
    active.Altitude = -12500;
    active.Speed = -250;
    PlanWaypoint slow = WpAt("SLOW", 8, -3);
    slow.Speed = -210;
    slow.ConstraintAmber = 1;
    PlanWaypoint faf = WpAt("FAF-A", 12, 4);
    PlanWaypoint ring = WpAt("  FXRNG", 16, -6);
    ring.Extent = 3;
    ring.Bearing = 90;
    PlanWaypoint cyan = WpAt("(CYAN)", 20, 0);
    cyan.PointKind = 3200;
    WritePlan(net / "pfd.pln", {Wp("HEAD"), runway, PathAt(runway), PathAt(active), active,
                                PathAt(slow), slow, faf, PathAt(faf), PathAt(ring), cyan, ring});
    WritePlan(net / "tmp.pln", {WpAt("X", -5, -5), WpAt("TA", 0, -10), WpAt("T-P", 3, -8),
                                WpAt("TB", 8, -8), WpAt("TC", 15, -12)});
    WritePlan(net / "sec.pln", {WpAt("S0", 0, 8), WpAt("SA", 2, 9), WpAt("SB", 9, 12)});
}

class RenderCrowdedRoute : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        if (HasFatalFailure()) return;
        Display.NDMode = 1;
        Sim.Heading = 0;
    }
    void TearDown() override {
        UseGlyphTextures(true);
        Program.NetDir.clear();
        Program.FsPath2.clear();
        Program.LinkConnected = false;
        SimFlags.PeerVersion3 = 0;
        Settings.FMCExclusive = false;
    }

    // The plan of the source as the only one in the folders, crowded at the bound; the
    // companion's with the companion running. With mixed, the plans of every kind of label.
    void use(RouteSource source, bool mixed = false) {
        const fs::path& dir = folder_.path();
        for (const char* name :
             {"demo.sbp", "route.sbp", "sim", "net", "wpfd.pln", "wtmp.pln", "wsec.pln"})
            fs::remove_all(dir / name);
        fs::create_directories(dir / "net");
        fs::create_directories(dir / "sim" / "pilots");
        Plan = {};
        Settings.FMCExclusive = false;
        SimFlags.PeerVersion3 = 0;
        Program.LinkConnected = false;
        Program.FsPath2 = (dir / "sim").string() + "/";
        if (mixed)
            WriteMixedPlans(dir / "net");
        else if (source == RouteSource::Shipped)
            fs::copy_file(LUMENFOLD_SOURCE_DIR "/data/demo.sbp", dir / "demo.sbp");
        else
            WriteSourcePlan(source, {dir, dir / "sim" / "pilots", dir / "net"},
                            CrowdedPlaces(kPlanMaxPoints, kAcftLat, kAcftLon),
                            CrowdedPlaces(kPlanMaxPoints / 2, kAcftLat, kAcftLon));
        if (mixed || FromCompanion(source)) {
            CompanionLoadState(dir);
            Panel.PlanConstraintsOn = -1;
        }
        Sim.RadioAltSmooth = Sim.RadioAlt = 3000;
        if (mixed) Sim.RadioAltSmooth = 100;  // the whole plan, its runway too
    }
    // Selects the navaids, which loads the plan, and draws one ND frame; the primitives the
    // frame sends (whatever the scissor box then cuts away).
    GLuint frame() {
        UseNavaidDatabase(TwelveNavaids());
        Nav.NavaidBoxLat = -99.0;
        LoadNavaids();
        glClear(GL_COLOR_BUFFER_BIT);
        GLuint query = 0, primitives = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        crtND(0, 0);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        glDeleteQueries(1, &query);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return primitives;
    }
    // The ND frame of the case's plan with its route labels in batches, or with the route
    // drawn from list 99 compiled label by label, as the ND draws it while there are no runs.
    RgbaImage picture(RouteSource source, bool mixed, int16_t mode, bool batches) {
        use(source, mixed);
        Display.NDMode = mode;
        frame();
        if (batches) return capture();
        CallRouteList();  // compiles list 99 from the runs
        const std::vector<RouteRun> runs = std::move(Plan.RouteRuns);
        Plan.RouteRuns.clear();
        glClear(GL_COLOR_BUFFER_BIT);
        crtND(0, 0);
        const RgbaImage listed = capture();
        Plan.RouteRuns = runs;
        return listed;
    }
    // Pixels of the colours the route's labels are drawn in.
    static int labelInk(const RgbaImage& image) {
        int n = 0;
        for (Rgb colour : {Rgb{25, 255, 25}, Rgb{255, 255, 0}, Rgb{255, 255, 255},
                           Rgb{255, 25, 255}, Rgb{0, 255, 255}})
            n += BoxOfColour(image, colour, 10).count;
        return n;
    }

    PlanFolder folder_;
};

}  // namespace

// The frame sends for each label of a crowded plan no more than its symbol's four lines, two
// triangles a glyph and its leg of the route line: 16 primitives a label more than the frame
// of the shipped route. The labels' glyph shapes compiled into the route list sent over 130.
TEST_F(RenderCrowdedRoute, EachLabelCostsTheFrameNoMoreThanItsSymbolAndAQuadAGlyph) {
    use(RouteSource::Shipped);
    const GLuint shipped = frame();
    ASSERT_EQ(PlanUpperBound(), 6);
    for (const SourceCase& c : kCrowded) {
        use(c.source);
        const GLuint crowded = frame();
        SaveTestImage(capture(), std::string("plan_crowded_") + c.name);
        std::cout << c.name << ": " << crowded << " primitives, " << shipped
                  << " with the shipped route\n";
        EXPECT_EQ(static_cast<size_t>(PlanUpperBound()),
                  c.labels == kPlanMaxPoints ? kPlanMaxPoints : kPlanMaxPoints / 2 - 1)
            << c.name << ": the whole plan is read";
        EXPECT_LE(crowded, shipped + 16 * c.labels) << c.name;
    }
}

// Each label where the list compiled label by label draws it, in its colour: from the glyphs'
// shapes alike, but for edge pixels where vertices placed on the CPU round apart from the
// list's matrices (a few a plan, one for every ten labels of the crowded ones), and from the
// glyph textures with the same weight of ink give or take a fifth.
TEST_F(RenderCrowdedRoute, TheBatchesDrawThePictureOfTheListCompiledLabelByLabel) {
    struct Case {
        RouteSource source;
        bool mixed;
        const char* name;
        int16_t mode;
        int edgePixels;
    };
    for (const Case& c : {Case{RouteSource::Companion, true, "mixed_arc", 1, 30},
                          Case{RouteSource::Companion, true, "mixed_rose", 2, 30},
                          Case{RouteSource::Companion, false, "pfd_tmp_sec", 1, 300},
                          Case{RouteSource::RouteFile, false, "route_file", 2, 200}}) {
        UseGlyphTextures(false);
        const RgbaImage listed = picture(c.source, c.mixed, c.mode, false);
        const RgbaImage shapes = picture(c.source, c.mixed, c.mode, true);
        UseGlyphTextures(true);
        const RgbaImage batched = picture(c.source, c.mixed, c.mode, true);
        const std::string name = std::string("plan_labels_") + c.name;
        SaveTestImage(listed, name + "_list");
        SaveTestImage(batched, name);
        ASSERT_GT(labelInk(listed), 1000) << name;
        EXPECT_LE(DifferingPixels(listed, shapes), c.edgePixels) << name;
        EXPECT_NEAR(labelInk(batched), labelInk(listed), labelInk(listed) / 5) << name;
    }
}
