#pragma once
// The one FreeType library of the program, opened at its first use; null when it failed.
#include <ft2build.h>
#include FT_FREETYPE_H

FT_Library FreeTypeLibrary();
