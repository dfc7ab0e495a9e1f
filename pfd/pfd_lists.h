#pragma once
// The PFD's fixed symbols: attitude sphere and ladders, bank scale, annunciator frames,
// heading, altitude, speed and vertical-speed scales.
// Each builder draws the contents of its numbered list (gl/list_numbers.h) and is
// registered from its own file; the rebuild (gl/relist.h) opens and closes the list.

void BuildPfdSkyBeyondLadder();     // 100
void BuildPfdGroundBeyondLadder();  // 109
void BuildPfdHorizonLadder();       // 101
void BuildPfdSimpleLadder();        // 107
void BuildPfdYellowPointer();       // 102
void BuildPfdEmpty();               // 104
void BuildPfdSkyColour();           // 105
void BuildPfdAttitudeMask();        // 106
void BuildPfdBankScale();           // 108

void BuildFmaDividers();        // 119
void BuildFmaDividersNarrow();  // 219
void BuildFmaBoxColumn1();      // 121
void BuildFmaBoxColumn3();      // 122
void BuildFmaBoxColumn2();      // 123
void BuildHdgBackground();      // 201
void BuildHdgTicks();           // 202
void BuildHdgPointer();         // 203
void BuildHdgDiamond();         // 204
void BuildAltScale();           // 301
void BuildAltScaleFromZero();   // 306
void BuildAltReadoutBox();      // 302
void BuildSpeedScale();         // 401
void BuildVsDarkBand();         // 13501
void BuildVsBackground();       // 501
void BuildVsMarks();            // 503
