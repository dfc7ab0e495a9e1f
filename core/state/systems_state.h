#pragma once
// Cockpit states that the aircraft-systems logic derives each frame for the PFD, the ECAM
// pages and the warnings (core/systems_logic.cpp); start-up sets its start values and the
// panel commands arm the spoilers. Flags are 16-bit: -1 true, 0 false.
#include <array>
#include <cstdint>

struct SystemsState {
    int16_t GpsAltMode = 0;  // air data lost: altitude from GPS
    double NoSmokingSign = 0;
    int16_t SeatBeltSign = 0;
    int16_t SpoilersArmed = 0;    // ground spoilers armed by the panel
    int16_t SpoilerArmState = 0;  // 1 disarmed, 2 armed by the panel; 0 none
    int16_t ApuFlap = 0;
    int16_t ApuStartAvail = 0;
    int16_t ApuMode = 0;
    double CabinClimb = 0;     // ft/min
    double CabinAlt = 0;       // outflow-valve needle, 0 to 90
    double ApuN = 0;           // percent, lagged
    double ApuEgt = 0;         // deg C, lagged
    double ApuBleedPress = 0;  // psi
    double ApuBleedValve = 0;  // open when not 0; shut while the APU is cold
    double ApuGenVolt = 0;
    double ApuGenHz = 0;
    int16_t Pack1 = 0;
    int16_t Pack2 = 0;
    double BleedPress1 = 0;  // psi
    double BleedPress2 = 0;
    // 0 to 2: hydraulic pressures of systems 1 to 3 (psi); 4: their sum.
    std::array<int32_t, 7> MessageAnalyzeVar1{};
    std::array<int16_t, 4> SecState{};   // elements 1 to 3
    std::array<int16_t, 3> FacState{};   // elements 1 and 2
    std::array<int16_t, 3> ElacState{};  // elements 1 and 2
    double HydPress = 0;                 // cabin altitude shown on the pressurisation page, ft
    // Brake temperatures of wheels 1 to 8 (deg C above the total air temperature): modelled
    // targets, and as the wheel page shows them.
    std::array<double, 11> EngineSystemMoreVar2{};
    std::array<double, 9> EngineSystemMoreVar3{};
    double Oil1 = 0, Oil2 = 0, Oil3 = 0, Oil4 = 0, Oil5 = 0, Oil6 = 0, Oil7 = 0, Oil8 = 0;
    double OilExtra3 = 0, OilExtra4 = 0, OilExtra5 = 0, OilExtra6 = 0, OilExtra7 = 0, OilExtra8 = 0;
    double Eng1Vib = 0;  // engine vibration as shown
    double Eng2Vib = 0;
    double OilQty1Smooth = 0;  // engine vibration, lagged as the engine page shows it
    double OilQty2Smooth = 0;

    // Fixed offset per engine 1 to 4 (5: APU) in [-0.5, 0.5), the same on every run, so the
    // engines' readouts do not match exactly.
    std::array<double, 6> EngScatter{};
    // Fuel used per engine 1 to 4 in the link's fuel unit, and its bookkeeping.
    std::array<double, 5> FormLoadList1{};
    std::array<double, 5> FuelAtLastStep{};
    std::array<double, 5> FuelStepBurn{};

    // Kept between calls of the systems logic.
    int16_t PrevNoSmoking = 0;
    int16_t PrevSeatBelts = 0;
    double BrakeStepTime = 0;    // monotonic seconds of the previous brake step, 0 none
    int16_t PrevBrakesHot = -1;  // starts hot, so the first cool call writes "Brakeshot" 0

    // Program.CycleSerial of the last step the displays asked for; -1 none.
    int64_t StepCycleSerial = -1;

    // ECAM engine oil and cabin zones (core/ecam_values.cpp).
    double Eng1OilTemp = 0, Eng2OilTemp = 0;    // deg C
    double Eng1OilPress = 0, Eng2OilPress = 0;  // psi, at most 200
    double Eng1OilQty = 0, Eng2OilQty = 0;      // quarts
    // Zones 1 cockpit, 2 forward cabin, 3 aft cabin, 4 middle cabin, 5 and 6 cargo (deg C).
    std::array<double, 7> CabinZoneTargets{};
    std::array<double, 7> CabinZoneTemps{};
    int64_t OilCycleSerial = -1;    // Program.CycleSerial of the last oil step; -1 none
    int64_t CabinCycleSerial = -1;  // the same for the cabin zones
};

extern SystemsState Systems;
