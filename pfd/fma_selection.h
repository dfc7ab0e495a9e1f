#pragma once
// The flight mode annunciator's choice of modes and texts for one frame. The mode numbers
// come from the autopilot companion (refined here with the aircraft state) or are derived
// from the simulator autopilot's bit masks; the result is the frame of texts, boxes and
// messages that pfd/fma.cpp draws. Times are monotonic seconds.
#include <cstdint>
#include <string>

struct FmaFrame {
    // Thrust column.
    std::string AthrText;      // line 1: mode text
    std::string AthrColLine1;  // line 1: "MAN" or "THR MCT", over AthrText
    std::string AthrColLine2;  // line 2: "TOGA" or "FLX   "
    std::string FlexText;      // line 2: flex temperature, over "FLX   "
    std::string AthrArmText;   // line 2: armed thrust mode
    std::string LeverMsgText;  // line 3: thrust-lever message
    bool LeverMsgAmber = false;
    bool ManBox = false;      // box round lines 1 and 2
    bool MctBox = false;      // box round line 1
    bool AthrNewBox = false;  // new-mode box

    // Vertical and lateral columns.
    std::string VertText, VertArmText;
    std::string LatText, LatArmText;
    bool LandingLayout = false;  // lateral and vertical columns merged

    // Engagement column, as the selection left it where the column is drawn.
    std::string EngageText;      // autopilot and flight-director engagement
    bool ShowEngage = false;     // EngageText is drawn
    bool ShowAthrLabel = false;  // "A/THR" is drawn
    bool AthrBlue = false;       // "A/THR" in blue rather than white
    bool EngageBoxes = false;    // the engagement and A/THR boxes are drawn

    // Messages in line 3 of the middle columns.
    bool PitchTrimMsgShown = false;
    std::string PitchTrimMsg;  // "USE MAN PITCH TRIM" (amber) or "MAN PITCH TRIM ONLY" (red)

    // Armed vertical cell: the preselected speed takes the place of an armed ALT or CLB.
    std::string PreselText;        // "SPEED  SEL:" and the speed; empty when not shown
    bool PreselOnAltLine = false;  // the ALT case (line 3, scale 13), else the CLB case
    bool VertArmShown = true;      // the armed text itself is drawn
    bool VertArmLeft = false;      // "DES" (or the ALT replacing it), drawn further left

    // Flags of the frame.
    bool LandModeActive = false;
    bool LeverMsgWanted = false;
    bool LeverClimbWanted = false;
};

// Runs the selection for one frame at monotonic time now: updates the mode numbers,
// FmaState, the shared annunciator flags and the queued sounds, and returns the frame.
FmaFrame SelectFma(double now);

// The selected vertical speed or flight-path angle text ("V/S+1200", "FPA-2.5").
std::string SelectedVerticalText(double mcpValue, bool trackFpa);
// The bits of a word delivered as a float; 0 for a value that is no whole word.
int64_t FmaBits(double word);
// True when a text is empty once its trailing blanks are removed.
bool FmaBlank(const std::string& text);
