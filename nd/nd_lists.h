#pragma once
// The ND's fixed symbols: map symbols and traffic, rose and arc, pointers and marks.
// Each builder draws the contents of its numbered list (gl/list_numbers.h) and is
// registered from its own file; the rebuild (gl/relist.h) opens and closes the list.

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

void BuildNdRoseCard();        // 3002
void BuildNdRoseCardFailed();  // 13101
void BuildNdRoseMarks();       // 3001
void BuildNdArcTicks();        // 3100
void BuildNdArcLabels();       // 3101
void BuildNdArcFrame();        // 3102
void BuildNdArcFrameFailed();  // 13102
void BuildNdArcAircraft();     // 3333
void BuildNdArcMask();         // 90
void BuildNdSpeedCaptions();   // 3400
void BuildNdEmpty();           // 2999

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
