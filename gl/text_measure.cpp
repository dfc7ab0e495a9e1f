#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "core/log.h"
#include "core/state/fma_text.h"
#include "core/state/program_state.h"
#include "gl/text.h"
#include "platform/outline_font.h"

namespace {

// The measuring label's font: one FreeType face, reloaded when the face name changes.
struct MeasureFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string name = "Arial";
    bool tried = false;

    ~MeasureFont() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    FT_Face get() {
        if (tried) return face;
        tried = true;
        if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
        const FaceMatch match = FindFace(name);
        if (match.file.empty() ||
            FT_New_Face(library, match.file.c_str(), match.index, &face) != 0) {
            face = nullptr;
            LogMsg("no font for text measurement: " + name);
        }
        return face;
    }

    void setName(std::string_view n) {
        if (n == name) return;
        if (face) FT_Done_Face(face);
        face = nullptr;
        name = n;
        tried = false;
    }
};

MeasureFont& measureFont() {
    static MeasureFont font;
    return font;
}

}  // namespace

void SetTestLenFace(std::string_view face) {
    measureFont().setName(face);
}

void MeasureFmaWidths(std::string_view face) {
    SetTestLenFace(face);
    for (int column = 1; column < FmaTextTable::Columns; ++column)
        for (int mode = 1; mode < FmaTextTable::Modes; ++mode) {
            FmaCell& cell = FmaText.Cells[column][mode];
            cell.Width = TestLen(cell.Text);
        }
}

float TestLenOffset(double labelPixels, int twipsPerPixel) {
    const double w = labelPixels * twipsPerPixel / 15.0;
    return static_cast<float>((72.0 - w) / 2.0);
}

float TestLen(std::string_view inword) {
    FT_Face face = measureFont().get();
    const int twips = Program.TwipsPerPixel > 0 ? Program.TwipsPerPixel : 15;
    if (!face) return 0;
    const FT_UInt dpi = static_cast<FT_UInt>(1440 / twips);
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(9.75 * 64), dpi, dpi) != 0) return 0;
    long pixels = 0;
    for (unsigned char c : ToAnsi(inword)) {
        if (FT_Load_Char(face, Cp1252ToUnicode(c), FT_LOAD_DEFAULT) == 0)
            pixels += face->glyph->advance.x;
    }
    return TestLenOffset(static_cast<double>(pixels) / 64.0, twips);
}
