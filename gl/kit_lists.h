#pragma once
// The kit's own fixed lists: the screen clear and the glyph replacements.
// Each builder draws the contents of its numbered list (gl/list_numbers.h) and is
// registered by RegisterKitLists; the rebuild (gl/relist.h) opens and closes the list.

void BuildGlyphCross();       // 1120
void BuildGlyphCrossLines();  // 1620
void BuildClearScreen();      // 1
void BuildGlyphUnder();       // 1095
void BuildGlyphUnderLines();  // 1595

// Registers the builders above (the rebuild calls it first, so the kit's lists never depend
// on which libraries were linked whole).
void RegisterKitLists();
