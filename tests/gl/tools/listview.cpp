// listview: renders static display lists offscreen into a PNG so a person can look at
// them.
//   listview --sheet pfd|nd|ecam|standby|all [--cell PIXELS] [--out FILE]
//   listview ID[:HALF[:CX:CY]] ... [--cell PIXELS] [--out FILE]
// HALF is the drawing units from the cell's centre (CX, CY) to its edge (default 200).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gl/tools/list_sheet.h"
#include "support/render_check.h"

namespace {

// Splits the argument at each colon and requires every part to be a whole number text, so "12::3"
// fails on its empty part. Only 1, 2 or 4 parts are accepted (ID, ID:HALF, ID:HALF:CX:CY), and an
// ID below 1 is refused. The cast truncates a fractional ID, so "7.9" gives 7. For "12:50:10:-5"
// the result is id 12, half 50 and centre (10, -5).
bool ParseCell(const std::string& arg, SheetCell& cell) {
    std::vector<double> parts;
    size_t start = 0;
    // Using <= lets a trailing colon produce a final empty part, which is then refused, so "12:"
    // fails.
    while (start <= arg.size()) {
        const size_t colon = arg.find(':', start);
        // When no colon is left, colon is npos and colon - start wraps to a huge count, so substr
        // takes the rest of the text.
        const std::string part = arg.substr(start, colon - start);
        char* end = nullptr;
        const double v = std::strtod(part.c_str(), &end);
        if (part.empty() || *end != '\0') return false;
        parts.push_back(v);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (parts.empty() || parts.size() == 3 || parts.size() > 4 || parts[0] < 1) return false;
    cell.id = static_cast<GLuint>(parts[0]);
    if (parts.size() > 1) cell.half = parts[1] > 0 ? parts[1] : 200;
    if (parts.size() == 4) {
        cell.cx = parts[2];
        cell.cy = parts[3];
    }
    return true;
}

// Returns 2 so main can hand it back directly as the exit code for bad arguments.
int Usage() {
    std::fprintf(stderr,
                 "usage: listview --sheet pfd|nd|ecam|standby|all [--cell PIXELS] [--out FILE]\n"
                 "       listview ID[:HALF[:CX:CY]] ... [--cell PIXELS] [--out FILE]\n");
    return 2;
}

// The shipped font files sit beside the program.
std::string ProgramFolder() {
    // Without a readable /proc/self/exe link, the fonts are looked for in the current folder.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "." : exe.parent_path().string();
}

// An empty pixel buffer is the only sign that no context could be made. A successful write prints
// the path on stdout.
bool Write(const Sheet& sheet, int cell, const std::string& path) {
    std::string error;
    const RgbaImage image = RenderSheet(sheet, cell, ProgramFolder(), &error);
    if (image.pixels.empty()) {
        std::fprintf(stderr, "listview: no offscreen OpenGL context: %s\n", error.c_str());
        return false;
    }
    if (!WritePng(path, Opaque(image))) {
        std::fprintf(stderr, "listview: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Sheet custom{"custom", 4, {}};
    std::string sheetName, out;
    int cell = 256;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Makes sure these three options have a value before argv[++i] consumes it.
        if ((arg == "--sheet" || arg == "--out" || arg == "--cell") && i + 1 >= argc)
            return Usage();
        if (arg == "--sheet") {
            sheetName = argv[++i];
        } else if (arg == "--out") {
            out = argv[++i];
        } else if (arg == "--cell") {
            // atoi gives 0 for text that is not a number, so the range check below also refuses
            // it.
            cell = std::atoi(argv[++i]);
            if (cell < 16 || cell > 2048) return Usage();
        } else {
            SheetCell c;
            // Every argument that is not an option is read as a cell and kept in order.
            if (!ParseCell(arg, c)) return Usage();
            custom.cells.push_back(c);
        }
    }
    // With "all", any cells given on the command line are ignored. --out x gives x-lists-pfd.png
    // and so on. Write comes before && ok, so one failed sheet does not skip the ones after it.
    if (sheetName == "all") {
        bool ok = true;
        for (const Sheet& s : StandardSheets())
            ok = Write(s, cell, (out.empty() ? "" : out + "-") + "lists-" + s.name + ".png") && ok;
        return ok ? 0 : 1;
    }
    const Sheet* sheet = &custom;
    if (!sheetName.empty()) {
        // A named sheet takes priority over any cells given alongside it.
        sheet = FindSheet(sheetName);
        if (!sheet) return Usage();
    } else if (custom.cells.empty()) {
        return Usage();
    } else {
        // Fewer than four cells get one column each, so 2 cells give 2 columns.
        custom.columns = std::min(4, static_cast<int>(custom.cells.size()));
    }
    return Write(*sheet, cell, out.empty() ? "lists-" + sheet->name + ".png" : out) ? 0 : 1;
}
