// Approach and NAV1 steering: the localizer intercept heading, the station-behind rule,
// the glide-path vertical speed near the ground, the capture sequence, and the VOR course.
#include "pfd/approach_steering.h"

#include <gtest/gtest.h>

#include "core/nav_math.h"
#include "pfd_fixture.h"

namespace {

constexpr double kStationLat = 45;
constexpr double kStationLon = 10;

class ApproachSteering : public PfdStateTest {
  protected:
    void SetUp() override {
        PfdStateTest::SetUp();
        // A localizer for a runway pointing north, with a 3-degree glide slope.
        link_.ils[0] = kStationLat;
        link_.ils[1] = kStationLon;
        link_.ils[3] = 360;
        link_.ils[4] = 3;
        link_.navs[1] = 1;
        link_.navs[8] = 1;       // glide slope received
        link_.navs[7] = 0x2000;  // glide-slope needle 32: outside the capture window
        Sim.IAS = 140;
        Sim.RadioAltSmooth = 3000;
        FD.ApproachHeading = 123;  // a value the steering has not written
    }
    // Puts the aircraft dist nm from the station along the true bearing brg.
    static void AircraftAt(double brg, double dist) {
        Sim.Latitude = kStationLat;
        Sim.Longitude = kStationLon;
        PosFromBrgDist(Sim.Latitude, Sim.Longitude, brg, dist);
    }
    static void Heading(double heading, double drift) {
        Sim.Heading = heading;
        Sim.HeadingCopy = Norm360(heading - drift);
    }
    static double Distance() {
        return CalcDistance(Sim.Latitude, Sim.Longitude, kStationLat, kStationLon);
    }
};

TEST_F(ApproachSteering, OnTheCentreLineTheHeadingIsTheCourseCorrectedByTheDrift) {
    AircraftAt(180, 10);
    Heading(4, 5);
    FD.ApproachState = 992;
    FD.ApproachCaptureCode = FD.LocCaptured = true;
    Approach();
    EXPECT_NEAR(HdgDiff(static_cast<float>(FD.ApproachHeading), 5), 0, 0.01);
    EXPECT_EQ(FD.ApproachState, 992);
}

TEST_F(ApproachSteering, StationBehindOnEitherSideEndsTheLateralSteering) {
    for (double brg : {45.0, 315.0}) {
        FD = {};
        FD.ApproachHeading = 123;
        FD.ApproachState = 999;
        AircraftAt(brg, 3);
        Heading(360, 0);
        Approach();
        EXPECT_EQ(FD.ApproachState, 899) << brg;
        EXPECT_EQ(FD.ApproachHeading, 123) << brg;
    }
}

TEST_F(ApproachSteering, GlidePathVerticalSpeedFromTheDeviation) {
    AircraftAt(180, 8);
    Heading(360, 0);
    FD.ApproachState = 992;
    AutoFlight.FmaVertMode6 = -1;
    const double pathHeight = Distance() * 6076 * MySin(3);
    struct Case {
        double radioAlt, vs, altitude;
    };
    // 740 ft/min at 140 kt on a 3-degree path; a deviation of 119 or more adds 8000.
    const Case cases[] = {
        {pathHeight, -740, 0}, {pathHeight - 1000, 8000 - 740, 1000}, {35, -20, 0}, {25, 0, 1000}};
    for (const Case& c : cases) {
        Sim.RadioAltSmooth = c.radioAlt;
        Approach();
        EXPECT_NEAR(FD.ApproachVS, c.vs, 1e-6) << c.radioAlt;
        EXPECT_EQ(FD.ApproachAltitude, c.altitude) << c.radioAlt;
    }
}

TEST_F(ApproachSteering, VerticalSpeedIsSoftenedForSixSecondsAfterCapture) {
    AircraftAt(180, 8);
    Heading(360, 0);
    FD.ApproachState = 992;
    AutoFlight.FmaVertMode6 = -1;
    Sim.RadioAltSmooth = Distance() * 6076 * MySin(3);
    FD.GsCaptureTime = now_ - 2;
    Approach();
    EXPECT_NEAR(FD.ApproachVS, -740.0 / 3, 1e-6);
    FD.GsCaptureTime = now_ - 4;
    Approach();
    EXPECT_NEAR(FD.ApproachVS, -740.0 / 2, 1e-6);
}

TEST_F(ApproachSteering, CaptureSequenceFromArmedToOff) {
    AircraftAt(180, 10);
    PosFromBrgDist(Sim.Latitude, Sim.Longitude, 260, 1);  // a mile west of the centre line
    FD.ApproachState = 999;
    Heading(10, 0);  // parallel to the course: no capture yet
    Approach();
    EXPECT_EQ(FD.ApproachState, 991);
    EXPECT_FALSE(FD.LocCaptured);
    EXPECT_EQ(FD.ApproachHeading, 123);

    Heading(90, 0);  // turned past the intercept heading
    Approach();
    EXPECT_EQ(FD.ApproachState, 992);
    EXPECT_TRUE(FD.LocCaptured);
    EXPECT_GT(HdgDiff(static_cast<float>(FD.ApproachHeading), 0), 0) << "towards the centre line";

    Sim.RadioAltSmooth = 40;
    Approach();
    EXPECT_NE(AutoFlight.FmaVertMode6, 0) << "glide slope captured below 500 ft";
    EXPECT_EQ(FD.ApproachState, 899);
    EXPECT_NEAR(FD.ApproachHeading, 360, 1e-9) << "the course, in magnetic";

    Sim.RadioAltSmooth = 19;
    Approach();
    EXPECT_EQ(FD.ApproachState, 0);
    EXPECT_EQ(AutoFlight.FmaVertMode6, 0);
    EXPECT_FALSE(FD.LocCaptured);
    EXPECT_FALSE(FD.ApproachCaptureCode);
}

TEST_F(ApproachSteering, NoToFromFlagLeavesNavSteeringAlone) {
    link_.navs[7] = 0;  // no glide-slope needle: a VOR
    link_.navs[3] = 0;
    AircraftAt(180, 20);
    Nav1Lock();
    EXPECT_EQ(FD.ApproachHeading, 123);
    EXPECT_FALSE(FD.NavCaptured);
    EXPECT_EQ(link_.navsCalls, 2) << "the refresh reads the receivers twice";
}

TEST_F(ApproachSteering, GlideSlopeAidUnderNavHoldIsFlownAsALocalizer) {
    AircraftAt(180, 8);
    PosFromBrgDist(Sim.Latitude, Sim.Longitude, 260, 1);
    Heading(10, 0);
    Sim.RadioAltSmooth = 400;  // low enough to capture a glide slope from an approach
    Nav1Lock();
    EXPECT_EQ(AutoFlight.FmaVertMode6, 0);
    EXPECT_EQ(FD.ApproachState, 991);
    EXPECT_FALSE(FD.ApproachFromNav);
}

// The steering re-reads the station and the receivers into the shared values; what it leaves
// there is what the data cycle's conditioning leaves, whichever procedure ran.
TEST_F(ApproachSteering, SharedValuesAreLeftAsTheDataCycleConditionsThem) {
    constexpr double kRawScale = -1024.52145502211;
    link_.ils[0] = -kStationLat * kRawScale;  // a raw latitude: the station at 45 S
    link_.ils[3] = 450;                       // the link's course, 180 up to 540
    link_.navs[18] = 29.92;
    Settings.CaptainSide = false;
    Sim.CopilotBaro = 30.12;
    Sim.Latitude = -kStationLat;
    Sim.Longitude = kStationLon;
    PosFromBrgDist(Sim.Latitude, Sim.Longitude, 270, 10);  // on the centre line, course 090
    Heading(90, 0);
    for (auto steer : {Approach, Nav1Lock}) {
        FD = {};
        FD.ApproachState = 992;
        FD.ApproachCaptureCode = FD.LocCaptured = true;
        FD.ApproachHeading = 123;
        steer();
        EXPECT_EQ(Sim.IlsLatitude, link_.ils[0]) << "the record keeps the link's latitude";
        EXPECT_EQ(Sim.IlsCourse, 90);
        EXPECT_EQ(Sim.BaroInHg, 30.12) << "the first officer's setting";
    }
    EXPECT_NEAR(HdgDiff(static_cast<float>(FD.ApproachHeading), 90), 0, 0.05)
        << "steered on the scaled station";
}

TEST_F(ApproachSteering, WithTheNavigationLostTheReReadReportsNoStation) {
    link_.navs[1] = 3;  // NAV1 status
    link_.navs[9] = 4;  // NAV2 status
    AutoFlight.PfdFlagMask = kNavFailedBit;
    for (auto steer : {Approach, Nav1Lock}) {
        steer();
        EXPECT_EQ(Sim.fsNavsOut1, 0);
        EXPECT_EQ(Radio.fsNavsOut9, 0);
    }
}

class VorSteering : public ApproachSteering {
  protected:
    void SetUp() override {
        ApproachSteering::SetUp();
        link_.navs[7] = 0;
        link_.navs[3] = 1;    // to the station
        link_.navs[4] = 350;  // magnetic course
        Sim.MagVarNeg = -10;
        link_.navs[6] = 170 * 360 / 360.088;  // the magnetic radial of the aircraft
        Sim.GroundSpeed = 180;
        AircraftAt(180, 20);
    }
};

TEST_F(VorSteering, HeadingIsTheMagneticBearingCorrectedByTheDrift) {
    FD.NavCaptured = true;
    Heading(353, 5);
    Nav1Lock();
    EXPECT_NEAR(HdgDiff(static_cast<float>(FD.ApproachHeading), 355), 0, 0.05);
}

TEST_F(VorSteering, CourseIsCapturedOnceTheTurnChangesDirection) {
    PosFromBrgDist(Sim.Latitude, Sim.Longitude, 260, 0.5);  // west of the course
    Heading(330, 5);                                        // still turning towards the course
    Nav1Lock();
    EXPECT_FALSE(FD.NavCaptured);
    EXPECT_EQ(FD.ApproachHeading, 123);
    Heading(10, 5);
    Nav1Lock();
    EXPECT_TRUE(FD.NavCaptured);
    EXPECT_NEAR(HdgDiff(static_cast<float>(FD.ApproachHeading), 355), 0, 3);
}

}  // namespace
