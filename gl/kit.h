#pragma once
// The drawing kit: everything a display draws with. Coordinates are instrument units in
// the caller's current transform, y up; primitives draw in the current colour and line
// width and leave the colour and width they set last. Angles are degrees (see arcs.h for
// the two conventions). State the kit reads: Settings (FontFactor, NavFontFactor, the
// smoothing, colour and rotation keys), Layout (page offsets and zoom), SimFlags.DataInvalid1
// (valves and boxed values show "XX") and Kit.TextRotation (centred text turned clockwise).
#include "core/number_format.h"  // myFormat
#include "gl/arcs.h"             // circles, arcs, sectors, discs, round valve, rounded box
#include "gl/colours.h"          // the colour set, sky and ground, dimming
#include "gl/map_labels.h"       // map labels, traffic symbols, rose labels
#include "gl/primitives.h"       // lines, boxes, ECAM boxes and valves, triangles, lists
#include "gl/storm_cell.h"       // DrawJitter
#include "gl/text.h"             // glText, glTextCenter and friends
#include "gl/textures.h"         // bezel pictures
#include "gl/viewport.h"         // scissor, viewport, line width, degree trigonometry
