// Approach and NAV1 steering of the flight director (simulator variant). Both re-read the
// tuned station and the NAV receivers into the shared values first, as the data cycle does,
// and apply the first officer's setting and the course wrap again as it does. A raw station
// latitude is scaled on the steering's own copy, so the record keeps the link's value.
#include "pfd/approach_steering.h"

#include <cmath>

#include "core/receiver_reads.h"
#include "gl/display_room.h"

namespace {

// The first officer's altimeter setting replaces the simulator's on that side, as the data
// cycle does after its own read of the receivers.
void CopilotBaroRule() {
    if (Sim.CopilotBaro == 0 || Settings.CaptainSide) return;
    Sim.BaroInHg = Sim.CopilotBaro;  // shared: the altimeter displays read it
}

// The localizer course of the re-read, (180, 540), back into (0, 360] as the data cycle has it.
void WrapCourse() {
    if (Sim.IlsCourse > 360) Sim.IlsCourse -= 360;  // shared: the PFD and ND course marks read it
}

// The refresh both procedures start with. The re-reads write the shared values the data
// cycle fills (the displays drawn after read them). Returns the station latitude to steer
// on: one above 90 is a raw value, scaled down on this copy only.
double Refresh(double latitudeScale) {
    ReadIlsStation();    // shared: read by the displays drawn after
    ReadNavReceivers();  // shared: read by the displays drawn after
    CopilotBaroRule();
    return Sim.IlsLatitude > 90 ? Sim.IlsLatitude / latitudeScale : Sim.IlsLatitude;
}

float Diff(double a, double b) {
    return HdgDiff(static_cast<float>(a), static_cast<float>(b));
}

double StationDistance(double stationLat) {
    return CalcDistance(Sim.Latitude, Sim.Longitude, stationLat, Sim.IlsLongitude);
}

// The localizer intercept and tracking heading (step 4 of the approach).
void LocalizerSteering(double D, double stationLat) {
    double aimLat = stationLat, aimLon = Sim.IlsLongitude;
    PosFromBrgDist(aimLat, aimLon, Sim.IlsCourse + 180, D - 2);
    const double b = CalcBearing(Sim.Latitude, Sim.Longitude, aimLat, aimLon);
    const double s = CalcBearing(Sim.Latitude, Sim.Longitude, stationLat, Sim.IlsLongitude);
    if (std::fabs(Diff(s, Sim.IlsCourse)) > 90) {
        FD.ApproachState = 899;  // the station is behind
        return;
    }
    double c = Diff(b, Sim.IlsCourse) * 0.75;
    const double d = Diff(Sim.Heading, Sim.HeadingCopy - Sim.MagVarNeg);
    const double side = Diff(b, Sim.IlsCourse);
    if (FD.ApproachState == 991) {
        const double turn = Diff(b + d + c, Sim.Heading);
        if ((side > 0 && turn < 0) || (side <= 0 && turn > 0)) {
            FD.LocCaptured = true;
            FD.ApproachState = 992;
        }
    }
    if (!FD.LocCaptured) return;
    if (std::fabs(c) < 6) c *= 2;
    if (std::fabs(c) < 3) c *= 2;
    FD.ApproachHeading = b + d + c;
}

// Vertical speed that holds the glide path, softened near the ground and after capture.
double GlidePathVerticalSpeed(double D, double h) {
    double e = (h - Sim.RadioAltSmooth) / (D <= 4 ? 6 : 8);
    if (std::fabs(e) > 119) e = e > 0 ? 119 : -119;
    const double k = Sim.IAS / 140 * 740 * (Sim.IlsCourse2 / 3);
    double vs = 8000 * e / 119 - k;
    const double ra = Sim.RadioAltSmooth;
    if (ra < 70) vs /= 3;
    if (ra < 50) vs /= 5;
    if (ra < 40) vs = -20;
    if (ra < 30) vs = 0;
    const double sinceCapture = MonotonicSeconds() - FD.GsCaptureTime;
    if (sinceCapture < 3)
        vs /= 3;
    else if (sinceCapture < 6)
        vs /= 2;
    return vs;
}

void GlideSlopeSteering(double D) {
    const double h = D * 6076 * MySin(Sim.IlsCourse2);
    int n = (static_cast<int>(Sim.fsNavsOut7) >> 8) & 0xFF;
    if (n >= 129) n -= 255;
    n = -n;
    if ((n > -10 && n < 5 && !AutoFlight.FmaVertMode6) || Sim.RadioAltSmooth < 500) {
        if (!FD.ApproachFromNav) AutoFlight.FmaVertMode6 = -1;  // shared: read by the FMA
        FD.GsCaptureTime = MonotonicSeconds() - (Sim.RadioAltSmooth < 1000 ? 20 : 0);
    }
    if (!AutoFlight.FmaVertMode6) return;
    const double vs = GlidePathVerticalSpeed(D, h);
    FD.ApproachVS = vs;
    FD.ApproachAltitude = vs < 0 ? 0 : 1000;
}

void FinalApproach() {
    if (FD.ApproachState != 899 && !AutoFlight.FmaVertMode6) return;
    if (Sim.RadioAltSmooth < 45) {
        FD.ApproachHeading = Sim.IlsCourse + Sim.MagVarNeg;
        FD.ApproachState = 899;
    }
    if (Sim.RadioAltSmooth < 20) {
        AutoFlight.FmaVertMode6 = 0;  // shared: read by the FMA
        FD.ApproachState = 0;
        FD.LocCaptured = false;
        FD.ApproachCaptureCode = false;
    }
}

// The VOR course: an aim point 20 s ahead on the selected radial, captured once the turn
// towards it changes direction.
void VorSteering(double stationLat) {
    const double D = StationDistance(stationLat);
    const double r = CalcBearing(stationLat, Sim.IlsLongitude, Sim.Latitude, Sim.Longitude);
    const double lead = Sim.GroundSpeed / 180;
    double v = FMod(Radio.fsNavsOut6 / 360 * 360.088 - r + 180, 360) - 180;
    if (v == -180) v = 180;
    const bool toStation = Radio.fsNavsOut3 != 2;
    double aimLat = stationLat, aimLon = Sim.IlsLongitude;
    if (toStation)
        PosFromBrgDist(aimLat, aimLon, Norm360(Radio.fsNavsOut4 - 180) - v, D - lead);
    else
        PosFromBrgDist(aimLat, aimLon, Norm360(Radio.fsNavsOut4) - v, D + lead);
    const double b = CalcBearing(Sim.Latitude, Sim.Longitude, aimLat, aimLon) + Sim.MagVarNeg;
    // b is magnetic: the drift is the magnetic heading less the magnetic track.
    const double d = Diff(Sim.Heading, Sim.HeadingCopy);
    const double side = Diff(b, Radio.fsNavsOut4);
    const double turn = Diff(b + d, Sim.Heading);
    if (!FD.NavCaptured) {
        if (!((side > 0 && turn <= 0) || (side <= 0 && turn >= 0))) return;
        FD.NavCaptured = true;
    }
    FD.ApproachHeading = b + d;
}

}  // namespace

void Approach() {
    const double stationLat = Refresh(-1024.52145502211);
    WrapCourse();
    if (FD.ApproachState == 999 || FD.ApproachFromNav) {
        FD.ApproachCaptureCode = true;
        AutoFlight.FmaVertMode6 = 0;  // shared: read by the FMA
        FD.ApproachState = 991;
    }
    double D = StationDistance(stationLat);
    if (D < 1) D -= 0.05;
    if (FD.ApproachCaptureCode)
        LocalizerSteering(D, stationLat);
    else
        FD.LocCaptured = false;
    if (FD.ApproachState != 0 && Sim.RadioAltSmooth > 15 && Sim.fsNavsOut8 != 0)
        GlideSlopeSteering(D);
    FinalApproach();
}

void Nav1Lock() {
    const double stationLat = Refresh(-1024);
    if (((static_cast<int>(Sim.fsNavsOut7) >> 8) & 0xFF) != 0) {
        FD.ApproachFromNav = true;
        Approach();
        FD.ApproachFromNav = false;
        return;
    }
    WrapCourse();
    ReadNavReceivers(true);  // shared: the radials straight into the shown ones
    CopilotBaroRule();
    if (Radio.fsNavsOut3 == 0) return;
    VorSteering(stationLat);
}
