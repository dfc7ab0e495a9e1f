#pragma once
// The engine and warning display's fixed symbols: engine dial frames and faces and the
// caption column.
// Each builder draws the contents of its numbered list (gl/list_numbers.h) and is
// registered from its own file; the rebuild (gl/relist.h) opens and closes the list.

void BuildEgtDialFrameAmber();  // 2012
void BuildEgtDialFrame();       // 2002
void BuildEgtDialBand();        // 2004
void BuildArcGaugeFrame();      // 2008
void BuildEwdCaptionColumn();   // 2006

void BuildAmberDialArc();  // 2011
void BuildN1DialFace();    // 2001
void BuildEprDialFace();   // 2017
