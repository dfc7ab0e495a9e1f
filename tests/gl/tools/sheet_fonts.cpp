// Kept apart from the sheet drawing: the glyph-list header and the text header of the
// kit both declare the glyph list bases.
#include <string>

#include "core/state/settings.h"
#include "gl/glyph_lists.h"
#include "platform/outline_font.h"

void BuildSheetFonts(const std::string& fontDir) {
    Settings.Font = "qolmfd";
    AddApplicationFont(fontDir + "/qolmfd.ttf");
    AddApplicationFont(fontDir + "/qodigital.ttf");
    int32_t base = 0;
    CreateGLFont(base, Settings.Font);
}
