#pragma once
// The rows of the message analysis: each row is one message line and the named condition
// that makes it active. A row stated with StateRows calls MessageHandler with its line and
// its condition's value; rows not stated in a frame keep their entries.
#include <cstdint>
#include <span>
#include <string>

// Values worked out once per frame that several conditions read.
struct RuleFrame {
    bool airborne = false;
    int16_t thrLeverState = 0;    // 0 none, 1 levers to TO/GA, 2 levers to MCT/FLX (after delay)
    bool companionFresh = false;  // link down, or up for less than 150 s
    bool landAsapRed = false;
    bool landAsapAmber = false;
    bool athrLimited = false;
    int16_t law = 0;  // 0 normal, 1 alternate, 2 direct, 3 mechanical backup
    bool continuousIgnition = false;
    bool afterTakeoff = false;
    int16_t airMask = 0;    // 1 pack 1 off, 2 pack 2, 4 bleed 1, 8 bleed 2
    int16_t genMask = 0;    // 1 generator 1 off, 2 generator 2
    int16_t pumpMask = 0;   // 1 engine 1 pump off, 2 engine 2 pump
    int16_t hydLowSum = 0;  // 1 green, 4 blue, 2 yellow below the low-pressure limit
    double fuelLeftKg = 0;
    double fuelRightKg = 0;
    int16_t ptuState = 0;
};

struct MessageRow {
    const char* line;
    bool (*active)(const RuleFrame&);
};

void StateRows(std::span<const MessageRow> rows, const RuleFrame& f);

// A named system variable (core/sysvar_access.h); a bit variable reads 0 or 1 and is tested
// for non-zero.
double Var(const char* name);
bool VarOn(const char* name);

// The groups, in the order MessageAnalyze runs them.
void FlagMessages();                              // 1
void ThrustLeversAndTakeoffConfig(RuleFrame& f);  // 2
void CompanionAvailability(RuleFrame& f);         // 3
void LandAsap(RuleFrame& f);                      // 4
void AthrEvacuationSpoilers(RuleFrame& f);        // 5
void SpeedBrakeAndLaws(RuleFrame& f);             // 6
void FailureItems(RuleFrame& f);                  // 7
void CompanionlessDefaults();                     // 8
void SystemMemos(RuleFrame& f);                   // 9
void CompanionlessMemos(RuleFrame& f);            // 9, without the systems companion
void TakeoffLandingInhibit(RuleFrame& f);         // 10
void HydraulicAndFuel(RuleFrame& f);              // 11
void ApuFuelLightsPtu(RuleFrame& f);              // 12
