#pragma once
// What the flight mode annunciator keeps from one frame to the next: the last texts and
// the monotonic times (seconds, 0 = none) that time its new-mode boxes, the lever-message
// blink and chimes, and the thrust-lock state. Only the annunciator reads and writes it.
#include <cstdint>
#include <string>

struct FmaStateRecord {
    double BlinkStart = 0;  // taken once: the phase of every blinking lever message
    bool BlinkStartTaken = false;
    std::string LastAthrText, LastVertText, LastLatText;
    double AthrTextTime = 0, VertTextTime = 0, LatTextTime = 0;
    std::string LastApText;
    double ApTextTime = 0;
    int16_t LastFdCode = 0;
    double FdChangeTime = 0;
    int16_t LastAthrBlue = 0;
    double AthrColourTime = 0;
    double LeverAsymTime = 0;
    double ThrLkLever = 0;
    int16_t ThrLkState = 0;  // 0 no lock, 1 announced, 2 acknowledged
    double ThrLkStart = 0;
    double ThrLkChimeTime = 0;
    // Lever chimes forced on for the rest of the run by a failure; the operator's own
    // LeverSound setting is left as chosen.
    bool LeverSoundForced = false;
    // The GPS-altitude disconnect has been logged since the mode began.
    bool GpsDisconnectLogged = false;
};

extern FmaStateRecord FmaState;
