#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

#include "core/log.h"
#include "core/state/program_state.h"
#include "gl/text.h"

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

    static std::string fileOf(const std::string& family) {
        std::string path;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        if (!pattern) return path;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return path;
    }

    FT_Face get() {
        if (tried) return face;
        tried = true;
        if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
        const std::string path = fileOf(name);
        if (path.empty() || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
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
        if (FT_Load_Char(face, UnicodeOfAnsi(c), FT_LOAD_DEFAULT) == 0)
            pixels += face->glyph->advance.x;
    }
    return TestLenOffset(static_cast<double>(pixels) / 64.0, twips);
}
