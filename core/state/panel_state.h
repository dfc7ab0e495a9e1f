#pragma once
// Cockpit panel words of the companion programs and what the data cycle remembers of them
// (app/cycle/panel_words.cpp, command_word.cpp): the captain and first-officer panel words,
// the FCU flip counters, the CDU mode words, the status word written back and the state of
// the panel command word. Written by those data-cycle steps and the keys; the PFD attitude
// display clears LsOn while the FCU is lost.
#include <array>
#include <cstdint>

struct PanelState {
    std::array<double, 9> Captain{};       // C1 to C8 (elements 1 to 8), offsets 0x04F0 to 0x04FE
    std::array<double, 9> FirstOfficer{};  // F1 to F8, offsets 0x5520 to 0x552E

    // Remembered words: a word acts only in a cycle in which it differs from these.
    double F1Last = 0, F2Last = 0, F3Last = 0, F4Last = 0, F7Last = 0;
    double C5Last = 0, C6Last = 0;

    int32_t FcuFlipBits = 0;  // captain FCU button flip counters (0x541C)
    int32_t FcuFlipBitsLast = 0;
    int32_t CopilotFlipBits = 0;  // first-officer FCU button flip counters (0x5420)
    int32_t CopilotFlipBitsLast = 0;

    // CDU mode words (fsCDUModes outputs 1, 3, 4 and 6; output 2 is in SimData).
    int32_t fsCDUModesOut1 = 0;
    int32_t fsCDUModesOut3 = 0;
    int32_t CduPlanWord = 0;
    int32_t fsCDUModesOut6 = 0;
    int32_t CduPlanWordLast = 0;

    int16_t PlanConstraintsOn = 0;
    int16_t PlanConstraintsLast = 0;
    int16_t EfisOptionBit64Last = 0;
    int16_t FoPanelBit13Last = 0;
    int16_t BaroStdFo = 0;  // first officer's standard altimeter setting
    int16_t LsOn = 0;       // while false the PFD draws the ILS scales and texts
    int16_t BaroHpa = 0;    // altimeter setting shown in hectopascals
    int32_t PanelStatusBitsLast = 0;
    int16_t TerrainFlagOutCaptain = 0;  // terrain flags last written, one per side
    int16_t TerrainFlagOutFirstOfficer = 0;

    // The panel command word.
    int32_t PanelCommandLast = 0;     // the word as last handled, 0 when it read 0
    uint32_t PanelCommandTick = 0;    // monotonic milliseconds of the word's last change
    double PanelCommandTime = 0;      // monotonic seconds of the last command above 5; 0 = none
    int16_t NdModeKnobPos = 0;        // ND mode selector position 1 to 5
    int32_t PanelCommandChained = 0;  // the word the mode selector wrote, to be carried out
};

extern PanelState Panel;
