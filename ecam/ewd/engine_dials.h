#pragma once
// The round engine dials of the E/WD: N1 (or the APU speed with engine 5), EPR and EGT,
// each centred at (x, y) in the caller's units. The dials draw from the engine values they
// are given (the caller's working copy), never from the shared record.
#include <string>

#include "core/state/engine_data.h"

// N1 deflection of the dial: 0 % at -20, 25 % at 0, 50 % at 80, 100 % at 180 degrees.
double N1Deflection(double n);
// The same without the first segment: below 25 % it keeps the slope of 25..50 %.
double ThreeSegmentDeflection(double n);
// Dial angle of e = (EPR - 1) x 1000: EPR 1.0 at 250, 1.2 at 320, 1.4 straight up.
double ScaleEPR(double e);

// The N1 readout: whole part (three characters) and the point with the tenth.
struct N1Readout {
    std::string whole;
    std::string tenth;
};
N1Readout N1ReadoutText(double v);

// The N1 of engine eng (1..4) in e, the APU speed for 5.
double EngineN1(const EngineData& e, int eng);
double EngineN2(const EngineData& e, int eng);
double EngineEgt(const EngineData& e, int eng);
double EngineFf(const EngineData& e, int eng);

// flag non-zero: the small secondary dial under an EPR dial, without the lever symbols.
void crtN1Dial(const EngineData& e, int eng, float x, float y, int flag);
void crtEPRDial(const EngineData& e, int eng, float x, float y);
void crtEGTDial(const EngineData& e, int eng, float x, float y);
