// The route on the ND, drawn through the ND frame with the shipped fonts, against reviewed
// reference pictures and pixel probes at the places the plan projection gives.
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "plan_fixture.h"

namespace {

constexpr Rgb kGreen{25, 255, 25};
constexpr Rgb kMagenta{255, 25, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kAmber{255, 178, 0};

PlanWaypoint PathAt(const PlanWaypoint& w) {
    return Wp("", w.Lat, w.Lon);
}

class RenderPlanRoute : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        Plan = {};
        CompanionLoadState(folder_.path());
        Sim.Heading = 0;
        Sim.GroundSpeed = 280;
        Sim.Altitude = 12000;
        Sim.ApAltitude = 12000;
        Panel.PlanConstraintsOn = -1;
    }
    // Selects the fixture navaids, which loads the plan, then draws one ND frame.
    RgbaImage draw() {
        UseNavaidDatabase(TwelveNavaids());
        Nav.NavaidBoxLat = -99.0;
        LoadNavaids();
        crtND(0, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return capture();
    }
    void expectPicture(const RgbaImage& image, const std::string& name) {
        SaveTestImage(image, name);
        EXPECT_EQ(CompareWithReference(image, name), "");
    }
    // Pixels of the colour inside the box of ND units around (x, y).
    static int countNear(const RgbaImage& image, Rgb colour, double x, double y, int half) {
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx)
                if (ColourNear(at(image, static_cast<int>(x) + dx, static_cast<int>(y) + dy),
                               colour, 40))
                    ++n;
        return n;
    }
    // Where a plan point appears on the ARC map (heading north, aircraft 100 units below
    // the ND origin).
    static PlanPoint onArc(const PlanWaypoint& w) {
        const PlanPoint p = PlanProject(w.Lat, w.Lon);
        return {p.x, p.y - 100};
    }

    PlanFolder folder_;
};

}  // namespace

TEST_F(RenderPlanRoute, ArcShowsRunwayConstraintAndABreakAtTheDiscontinuity) {
    Sim.RadioAltSmooth = 100;  // near the ground: the whole plan with its runway
    PlanWaypoint runway = WpAt(" RWY", 1, 6);
    runway.Heading = 0;
    runway.Extent = 5.5f;
    runway.Name = "KTST36L";
    runway.Name.resize(22, ' ');
    PlanWaypoint aaa = WpAt("AAA", 10, 3);
    aaa.Altitude = -12500;
    const PlanWaypoint bbb = WpAt("BBB", 16, 6), ccc = WpAt("CCC", 22, -6),
                       ddd = WpAt("DDD", 30, -4);
    folder_.companionPlan({Wp("HEAD"), runway, PathAt(runway), WpAt("", 3, 0), PathAt(aaa), aaa,
                           PathAt(bbb), bbb, Wp("DIS/"), WpAt("", 19, 0), ccc, PathAt(ccc),
                           PathAt(ddd), ddd});
    const RgbaImage image = draw();
    Nav.NavaidBoxLat = kAcftLat;  // the reference of the load, for the probes
    Nav.NavaidBoxLon = kAcftLon;
    const PlanPoint a = onArc(aaa), b = onArc(bbb), c = onArc(ccc), d = onArc(ddd);
    EXPECT_GT(countNear(image, kGreen, (a.x + b.x) / 2, (a.y + b.y) / 2, 2), 0) << "A-B line";
    EXPECT_GT(countNear(image, kGreen, (c.x + d.x) / 2, (c.y + d.y) / 2, 2), 0) << "C-D line";
    EXPECT_EQ(countNear(image, kGreen, (b.x + c.x) / 2, (b.y + c.y) / 2, 3), 0)
        << "no line across the discontinuity";
    EXPECT_GT(countNear(image, kMagenta, a.x + 5, a.y, 2), 0) << "constraint circle";
    const PlanPoint t = onArc(runway);
    const double k = 252 / Display.NDRange;
    EXPECT_GT(countNear(image, kWhite, t.x + 0.5 * k, t.y + 3 * k, 1), 0) << "right edge";
    EXPECT_GT(countNear(image, kWhite, t.x - 0.5 * k, t.y + 3 * k, 1), 0) << "left edge";
    EXPECT_EQ(countNear(image, kWhite, t.x, t.y + 3 * k, 1), 0) << "nothing on the centreline";
    EXPECT_EQ(Sim.RunwayLat, runway.Lat);
    expectPicture(image, "plan_arc_route");
}

TEST_F(RenderPlanRoute, PlanShowsTheTemporaryPlanFromItsTurningPointAndAHold) {
    Display.NDMode = 2;
    Display.NDPlanIndex = 1;
    Display.NDRange = 40;
    const PlanWaypoint centre = WpAt("CTR", 10, 0);
    Nav.PlanCentreLat = centre.Lat;
    Nav.PlanCentreLon = centre.Lon;
    folder_.companionPlan({Wp("HEAD"), WpAt("AAA", 5, 0), PathAt(WpAt("AAA", 5, 0)),
                           PathAt(WpAt("EEE", 20, 0)), WpAt("EEE", 20, 0)});
    PlanWaypoint hold = WpAt("HLD/H/", 18, -12);
    hold.Speed = 230;
    hold.LegTime = 1;
    hold.Course10 = 90;
    WritePlan("net/tmp.pln", {WpAt("X", -5, -5), WpAt("A", 0, -10), WpAt("T-P", 3, -8),
                              WpAt("B", 8, -8), WpAt("C", 15, -12), hold});
    const RgbaImage image = draw();
    EXPECT_EQ(TrimmedIdent(Wp(Nav.TurnPointIdent)), "T-P");
    EXPECT_GT(BoxOfColour(image, kAmber, 40).count, 100) << "the dashed amber line";
    expectPicture(image, "plan_plan_temporary");
}

// The route list leaves out the labels of points beyond the map's reach, but never one
// whose text reaches into the map from beyond its edge: here at the largest text factor,
// with the aircraft 9 NM west of where the plan was loaded.
TEST_F(RenderPlanRoute, ALabelFromBeyondTheMapEdgeStillShowsWhatReachesIn) {
    Settings.NavFontFactor = 2;
    const double k = 252 / Display.NDRange;
    // 240 units left of and 180 above the aircraft once it has moved: 300 from it, 347
    // from where the plan was loaded.
    folder_.companionPlan({Wp("HEAD"), WpAt("ABCDEFGH", 180 / k, -240 / k - 9)});
    UseNavaidDatabase(TwelveNavaids());
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    Sim.Longitude -= 9.0 / 60 / std::cos(kAcftLat * 3.14159265358979 / 180);
    crtND(0, 0);
    const RgbaImage image = capture();
    SaveTestImage(image, "plan_label_from_beyond_the_edge");
    // The map ends 167 units left of the aircraft (which is 100 below the ND's origin).
    int green = 0;
    for (int x = -166; x <= -120; ++x)
        for (int y = 75; y <= 100; ++y) green += ColourNear(at(image, x, y), kGreen, 40);
    EXPECT_GT(green, 20);
}
