/*
 * Renders the named standard sheet with 160-pixel cells and the build's fonts, saves the picture,
 * then returns the reference comparison's message or the rendering error.
 */
#include "gl/tools/sheet_check.h"

#include "gl/tools/list_sheet.h"
#include "support/render_check.h"

std::string CheckSheetAgainstReference(const std::string& name) {
    const Sheet* sheet = FindSheet(name);
    if (!sheet) return "no sheet " + name;
    std::string error;
    const RgbaImage image = RenderSheet(*sheet, 160, LUMENFOLD_BIN_DIR, &error);
    if (image.pixels.empty()) return error.empty() ? "sheet " + name + " not drawn" : error;
    SaveTestImage(image, "lists_" + name);
    return CompareWithReference(image, "lists_" + name);
}
