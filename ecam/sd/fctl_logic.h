#pragma once
// The arithmetic of the flight-control page: the rudder travel limit and source, the pitch
// trim read-out and the spoiler states and arrows. Pure functions of their inputs.
#include <array>
#include <cstdint>
#include <string>

// A link word of 16 bits as a signed value (rounded first; not finite counts as 0).
int32_t SignedLinkWord(double word);

// Rudder travel limit in degrees of dial deviation at the true airspeed (kt).
double RudderTravelLimit(double tas);

// Rudder input in the units of the control words, from the page's sources in precedence:
// the alternate word (when non-zero) over the fly-by-wire companion's word (when the
// companion is present and its source is in use) over the control input, which falls back
// to the negated simulator word when it is 0.
struct RudderSources {
    double controlInput = 0;  // fsControls output 5
    double simWord = 0;       // fsRudderEx output 1, unsigned
    double fbwWord = 0;       // fsRudderEx output 2, unsigned
    double altWord = 0;       // fsRudderEx output 3, unsigned; 0 = none
    bool fbwPresent = false;  // the fly-by-wire companion's word is non-zero
    bool fbwLatched = false;  // the companion's rudder word was used before (or is set)
};
struct RudderChoice {
    double input = 0;        // signed, full scale 16384
    bool alternate = false;  // the alternate word is shown (the small "A")
    bool usesFbw = false;    // the companion's word is the source: latch it for the run
};
RudderChoice ChooseRudder(const RudderSources& s);

// The pitch trim read-out of the trim input: the large part (sign, whole degrees, point and
// direction), the small tenths digit and where they and the degree sign go.
struct PitchTrimText {
    double degrees = 0;
    std::string large;
    std::string small;
    float smallX = 0;
    float degreeX = 0;
};
PitchTrimText PitchTrim(double trimInput);

// Spoiler states 0 to 5 (index 0 non-zero: no arrows; 1 to 5 from the wing root): 0
// normal, 1 amber number, 2 amber cross.
struct SpoilerInputs {
    int32_t ataCode = 0;
    int16_t pageStep = 0;
    bool enginesStopped = false;    // N1 sum below 5
    std::array<int16_t, 3> elac{};  // elements 1 and 2
    std::array<int16_t, 4> sec{};   // elements 1 to 3
    int32_t bluePress = 0;
    bool dataInvalid2 = false;
    bool hydAllLow = false;
};
std::array<int16_t, 6> SpoilerStates(const SpoilerInputs& in);

// Height of the deflection arrow of spoiler i (1 to 5) on one wing; 0 draws none.
struct SpoilerDrive {
    double speedBrake = 0;  // fsControls output 2
    double roll = 0;        // fsControls output 4
    bool onGround = false;
    bool suppressed = false;  // spoiler state 0 non-zero
};
double SpoilerArrow(int spoiler, bool leftWing, const SpoilerDrive& d);
