/*
 * Declares the builders that draw the contents of each fixed display list, grouped by instrument:
 * clear screen and map symbols, PFD attitude and scales, RMI, ND rose and arc, engine and system
 * frames, and the standby instruments. The number after each declaration is the list that
 * builder's output is compiled into. A builder draws only the commands and does not open or close
 * its list, so it has to be called between the caller's list start and end.
 */
#pragma once
// Builders of the static display lists, one per list number (gl/list_numbers.h). Each
// draws the list's contents; the caller opens and closes the list around it.

// Screen clear, glyph replacements and map symbols.
void BuildGlyphCross();         // 1120
// The list number is 500 above BuildGlyphCross. BuildGlyphUnder (1095) and BuildGlyphUnderLines
// (1595) are 500 apart in the same way.
void BuildGlyphCrossLines();    // 1620
// List 1 is numbered far below the other lists here, so a change of numbering has to keep it apart
// from them.
void BuildClearScreen();        // 1
void BuildAllTrafficSymbols();  // 1700
void BuildNavTriangle();        // 80
void BuildNavDiamond();         // 86
void BuildNavCircle();          // 82
void BuildNavTickedCircle();    // 81
void BuildNavWideCircle();      // 84
void BuildNavLargeCircle();     // 184
void BuildNavSpokes();          // 185
void BuildNavDashedCircle();    // 183
void BuildNavSmallCircle();     // 85

// PFD attitude.
void BuildPfdSkyBeyondLadder();     // 100
// The sky and ground lists are numbered 100 and 109, with the ladder and pointer lists (101 to
// 108) between them.
void BuildPfdGroundBeyondLadder();  // 109
void BuildPfdHorizonLadder();       // 101
void BuildPfdSimpleLadder();        // 107
void BuildPfdYellowPointer();       // 102
void BuildPfdEmpty();               // 104
void BuildPfdSkyColour();           // 105
void BuildPfdAttitudeMask();        // 106

// PFD scales and annunciator frames.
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
// The VS dark band uses a number in the 13000 range, as the failed ND lists (13101, 13102) do,
// apart from the 500 range of the other VS lists.
void BuildVsDarkBand();         // 13501
void BuildVsBackground();       // 501
void BuildVsMarks();            // 503

// RMI card and glass effect.
void BuildRmiCard();        // 4003
void BuildRmiIndexMarks();  // 4004
void BuildGlassEffect();    // 8201

// ND rose and arc.
void BuildNdRoseCard();        // 3002
// This list's number is in the 13000 range, not next to the working rose card (3002).
void BuildNdRoseCardFailed();  // 13101
void BuildNdRoseMarks();       // 3001
void BuildNdArcTicks();        // 3100
void BuildNdArcLabels();       // 3101
void BuildNdArcFrame();        // 3102
void BuildNdArcFrameFailed();  // 13102
// The number 3333 stands outside the 3100 run of the other arc lists.
void BuildNdArcAircraft();     // 3333
// The arc mask uses list 90, below the 3000 range of the other ND lists.
void BuildNdArcMask();         // 90
void BuildNdSpeedCaptions();   // 3400
void BuildNdEmpty();           // 2999

// ND pointers and marks.
void BuildNdCourseWithDots();      // 3009
void BuildNdCourseWithDotsBlue();  // 3017
void BuildNdCoursePointer();       // 3003
void BuildNdDeviationBar();        // 3004
void BuildNdGlideScale();          // 3005
void BuildNdHeadingBugRose();      // 3008
void BuildNdHeadingBugArc();       // 3010
void BuildNdTargetRose();          // 3015
void BuildNdTargetArc();           // 3011
void BuildNdWindArrow();           // 3012
void BuildNdBearing1Vor();         // 3021
void BuildNdBearing1Adf();         // 3023
void BuildNdBearing2Vor();         // 3022
void BuildNdBearing2Adf();         // 3024
void BuildNdArcBearing1Vor();      // 3104
void BuildNdArcBearing1Adf();      // 3103
void BuildNdArcBearing2Vor();      // 3107
void BuildNdArcBearing2Adf();      // 3106

// Engine and system display frames.
void BuildEgtDialFrameAmber();   // 2012
void BuildEgtDialFrame();        // 2002
void BuildEgtDialBand();         // 2004
void BuildArcGaugeFrame();       // 2008
void BuildEwdCaptionColumn();    // 2006
void BuildCruiseCaptions();      // 2009
void BuildFlightControlFrame();  // 2101
void BuildCondCaptions();        // 2019
void BuildCabinThreeZones();     // 2200
void BuildCabinShort();          // 2202
void BuildCabinLong();           // 2203

// Standby altimeter.
void BuildStbyAltimeterDial();  // 700

// Second builder.
void BuildPfdBankScale();      // 108
// The lists from this group onward belong to several instruments (PFD bank scale, standby speed,
// glyph replacements, engine dials), so their numbers are scattered across the ranges above.
void BuildStbySpeedPointer();  // 702
void BuildStbySpeedHub();      // 710
void BuildStbySpeedDial();     // 711
void BuildGlyphUnder();        // 1095
void BuildGlyphUnderLines();   // 1595
void BuildAmberDialArc();      // 2011
void BuildN1DialFace();        // 2001
void BuildEprDialFace();       // 2017
