/*
 * Measures label texts in an outline font so that each can be centred in a cell 72 units wide, and
 * fills the annunciator table's widths with these offsets. One process-wide font is selected the
 * first time it is needed, and again only after the face name changes. A failed selection is
 * logged once per name and makes every measurement 0.
 */
#include <string>

#include "core/log.h"
#include "core/state/fma_text.h"
#include "core/state/program_state.h"
#include "gl/text.h"
#include "platform/outline_font.h"

namespace {

// The measuring label's font, selected again when the face name changes.
struct MeasureFont {
    OutlineFont font;
    std::string name = "Arial";
    bool tried = false;
    bool ready = false;

    const OutlineFont* get() {
        if (!tried) {
            tried = true;
            ready = font.select(name);
            if (!ready) LogMsg("no font for text measurement: " + name);
        }
        return ready ? &font : nullptr;
    }

    void setName(std::string_view n) {
        // Setting the same name again keeps the selected font and does not trigger another try.
        if (n == name) return;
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
    // Column 0 and mode 0 are skipped, since both loops start at 1.
    for (int column = 1; column < FmaTextTable::Columns; ++column)
        for (int mode = 1; mode < FmaTextTable::Modes; ++mode) {
            FmaCell& cell = FmaText.Cells[column][mode];
            cell.Width = TestLen(cell.Text);
        }
}

float TestLenOffset(double labelPixels, int twipsPerPixel) {
    // Converts pixels at the screen's twips per pixel into pixels at 15 twips. For example, 100
    // pixels at 15 twips give w = 100 and an offset of (72 - 100) / 2 = -14.
    const double w = labelPixels * twipsPerPixel / 15.0;
    return static_cast<float>((72.0 - w) / 2.0);
}

float TestLen(std::string_view inword) {
    const OutlineFont* font = measureFont().get();
    // A zero or negative TwipsPerPixel falls back to 15, which gives 96 dpi and keeps the division
    // below from being by zero.
    const int twips = Program.TwipsPerPixel > 0 ? Program.TwipsPerPixel : 15;
    if (!font) return 0;
    const unsigned dpi = static_cast<unsigned>(1440 / twips);
    return TestLenOffset(font->lineWidthPixels(ToAnsi(inword), 9.75, dpi), twips);
}
