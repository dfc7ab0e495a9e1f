// The kit's own lists: the screen clear and the glyph replacements of "x" and "_". None of
// them sets a colour: they draw in the colour current at the call.
#include <GL/gl.h>

#include "gl/display_registry.h"
#include "gl/kit.h"
#include "gl/kit_lists.h"
#include "gl/list_numbers.h"
#include "gl/list_shapes.h"

// A cross over the square (0, 0)-(0.5, 0.5). Unlike a glyph it does not advance the pen.
void BuildGlyphCross() {
    Mygllinewidth(3);
    glLine(0, 0, 0.5, 0.5);
    glLine(0, 0.5, 0.5, 0);
}

void BuildGlyphCrossLines() {
    glCallList(ListId::GlyphCrossFilled);
}

void BuildClearScreen() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws the underline and advances the pen like the glyph it replaces.
void BuildGlyphUnder() {
    glLine(0, -0.1, 0.53, -0.1);
    glTranslatef(0.53f, 0, 0);
}

void BuildGlyphUnderLines() {
    glCallList(ListId::GlyphUnderFilled);
}

void RegisterKitLists() {
    static const ListBuilderRegistration kKitLists{
        {ListId::GlyphCrossFilled, BuildGlyphCross},
        {ListId::GlyphCrossLines, BuildGlyphCrossLines},
        {ListId::ClearScreen, BuildClearScreen},
        {ListId::GlyphUnderFilled, BuildGlyphUnder},
        {ListId::GlyphUnderLines, BuildGlyphUnderLines},
    };
}
