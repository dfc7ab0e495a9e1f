#pragma once
// Renders static display lists offscreen into a grid of cells, so a person can look at
// every fixed symbol and the render tests can compare them with reference images.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "platform/png_image.h"

struct SheetCell {
    GLuint id = 0;
    double cx = 0, cy = 0;            // drawing units shown at the cell's centre
    double half = 200;                // drawing units from the centre to the cell's edge
    float colour[3] = {1, 1, 1};      // colour current before the call
    float background[3] = {0, 0, 0};  // cell background
};

struct Sheet {
    std::string name;
    int columns = 4;
    std::vector<SheetCell> cells;
};

// The four sheets of the fixed symbols: "pfd", "nd", "ecam" and "standby".
const std::vector<Sheet>& StandardSheets();
const Sheet* FindSheet(const std::string& name);

// Creates an offscreen context, builds the glyph lists from the shipped font files in
// fontDir and the static lists, and draws the sheet, each cell cellPixels square with its
// list number in the corner. An empty image and a message in `error` when no context can
// be made.
RgbaImage RenderSheet(const Sheet& sheet, int cellPixels, const std::string& fontDir,
                      std::string* error = nullptr);
// One list alone in a cell of `pixels` square, half drawing units from its centre to the
// edge, with the shipped fonts of the build.
RgbaImage RenderOneList(GLuint id, double half, int pixels);
