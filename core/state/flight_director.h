#pragma once
// Flight-director commands, bars and targets, and the state of the flight-director laws and
// of the approach and NAV1 steering. The companion-data scan writes the targets and zeroes
// the commands and bars while no flight director is on (the switches are in AutoFlight);
// the PFD attitude display runs the laws and draws the bars.
#include <cstdint>

struct FlightDirectorState {
    // Commands (companion variant: degrees; simulator variant: display units) and the
    // drawn bar positions that follow them.
    double FDRollCmd = 0;
    double FDPitchCmd = 0;
    double FDRollBar = 0;
    double FDPitchBar = 0;

    // Targets the scan copies from the autopilot every cycle.
    double FDTargetHeading = 0;
    double FDTargetVS = 0;
    double FDTargetAltitude = 0;
    double FDTargetSpeed = 0;
    double FDTargetMach = 0;

    // Kept by the laws between calls.
    double FdVerticalSpeed = 0;   // vertical speed the laws use; held while slewing or paused
    double FdPitchHold = 0;       // 1: keep the held pitch target, 0: recompute it
    double FdAccelCheckTime = 0;  // monotonic seconds of the last acceleration check
    double FdCommandedBank = 0;   // bank the heading law steers to, moved in 1-degree steps
    double FdBankStepTime = 0;    // monotonic seconds of the last 1-degree step
    float FdTargetBank = 0;       // target bank of the heading law
    double FdTargetPitch = 0;     // held pitch attitude target, degrees
    double TogaPitchTarget = 0;   // take-off / go-around pitch target
    double RotationPitch = 0;     // pitch captured on the ground at 80 kt, 0 in the air
    double SavedTargetHeading = 0;
    double SavedTargetVS = 0;
    double SavedTargetAltitude = 0;
    // The simulator's flight director (fsGAStuffEx), kept while the link is down: output 2
    // its pitch, output 3 its bank, degrees with the opposite sign to Pitch and Bank.
    double GaStuffOut1 = 0;
    double GaStuffOut2 = 0;
    double GaStuffOut3 = 0;

    // Handed to and back from the approach and NAV1 steering.
    double ApproachHeading = 0;
    double ApproachVS = 0;
    double ApproachAltitude = 0;
    // 0 off, 999 armed, 991 active, 992 localizer captured, 899 final.
    int16_t ApproachState = 0;
    bool NavLogicStarted = false;  // the NAV steering has run once; never cleared
    bool ApproachCaptureCode = false;
    bool LocCaptured = false;
    bool ApproachFromNav = false;
    double GsCaptureTime = 0;  // monotonic seconds of the glide-slope capture
    bool NavCaptured = false;  // VOR course capture latch; never cleared
};

extern FlightDirectorState FD;
