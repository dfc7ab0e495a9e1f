// Small labels of the system display pages, drawn with the shipped faces as the pages draw them
// and at the scales the displays are shown at: each character must come out as one shape of
// its own, with the strokes and the open counters its letter needs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gl/kit.h"
#include "kit_fixture.h"

namespace {

// How the displays are shown: pixels a unit, and the zoom that sets the line width.
struct Scale {
    const char* where;
    double perUnit;
    int zoom;
};

// The pages that show the system display, at their reset views: page 7 and page 8 in a
// 1280 x 1024 window, and page 7 in a 1920 x 1080 one.
constexpr Scale kScales[] = {
    {"page 7 at 1280 x 1024", 1.58, -445},
    {"page 8 at 1280 x 1024", 1.76, -400},
    {"page 7 at 1920 x 1080", 2.37, -445},
};

struct Label {
    const char* text;
    double size;
    bool centred = true;  // glTextCenter, else glText from its baseline start
};

// The labels as the pages draw them.
const Label kLabels[] = {
    {"AIL", 10},
    {"+0.", 10, false},
    {"0", 8, false},
    {"CABIN", 12},
    {"CABIN", 10},
    {"IP", 9},
    {"HI", 9},
    {"PTU", 10},
    {"ESS TR", 9},
    {"ESS TR", 10},
    {"ESS TR", 12},
    {"EMER GEN", 9},
    {"EMER GEN", 10},
    {"EMER GEN", 12},
    {"FT/MIN", 10},
    {"MAN", 10},
    {"LOW OIL", 11},
    {"WHEEL", 14, false},
    {"F/CTL", 14, false},
    {"(ELEC)", 6},
    {"(F/CTL)", 6},
    {"(WHEEL)", 6},
    {"(BLEED)", 6},
    {"(HYD)", 6},
    {"(DOOR)", 6},
    {"CLR", 6},
    {"STS", 6},
    {"H", 8, false},
    {"\u00B0C", 8, false},
    {"DC ESS", 10},
    {"SPD BRK", 10},
    {"195", 8},
    {"28", 12},
    {"LDG ELEV", 10},
};

// The top-left corner of a letter's box: lit where the face has a square corner (5, D, B, E),
// open where it has a curve (S, 8, 0, 2), so that S does not read as 5, nor 8 as B.
enum class Corner { Unchecked, Open, Lit };

// What a letter needs to read as itself. Strokes are counted along the rows through the middle
// half of its height (across) and the columns through the middle of its width (down); the most
// any such row or column crosses counts.
struct Needs {
    char letter;
    int down = 0;         // exactly this many strokes down; 0: not checked
    int across = 0;       // exactly this many across; 0: not checked
    int leastAcross = 0;  // at least this many across
    bool round = false;   // its left corners are open: a 0 that does not read as a D
    bool stem = false;    // a stem at least three times as high as it is wide, not a block
    Corner topLeft = Corner::Unchecked;
};

constexpr Corner kOpen = Corner::Open, kLit = Corner::Lit;
const Needs kNeeds[] = {
    {'E', 3, 0, 0, false, false, kLit},   // three bars
    {'B', 3, 2, 0, false, false, kLit},   // two counters
    {'8', 3, 2, 0, false, false, kOpen},  //
    {'S', 3, 0, 0, false, false, kOpen},  // top, middle and bottom
    {'5', 3, 0, 0, false, false, kLit},   //
    {'H', 1, 2},                          // a bar between two stems
    {'M', 0, 0, 3},                       // its middle strokes apart from its stems
    {'W', 0, 0, 3},                       //
    {'0', 2, 2, 0, true},                 // an open counter, round
    {'C', 2, 0, 0, true},                 //
    {'D', 2, 2, 0, false, false, kLit},   //
    {'2', 0, 0, 0, false, false, kOpen},  //
    {'I', 0, 0, 0, false, true},          //
};

// One shape of lit pixels (eight-connected).
struct Shape {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive, rows from the top
    std::vector<char> lit;                         // the box's pixels, row by row
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool at(int x, int y) const { return lit[static_cast<size_t>(y) * width() + x] != 0; }
};

bool Lit(const RgbaImage& image, int x, int y) {
    const Rgb p = PixelAt(image, x, y);
    return std::max({p.r, p.g, p.b}) >= 128;
}

// The shapes of the picture from left to right.
std::vector<Shape> Shapes(const RgbaImage& image) {
    const int w = image.width, h = image.height;
    std::vector<int> mark(static_cast<size_t>(w) * h, -1);
    std::vector<std::vector<std::pair<int, int>>> found;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (mark[static_cast<size_t>(y) * w + x] >= 0 || !Lit(image, x, y)) continue;
            const int id = static_cast<int>(found.size());
            found.emplace_back();
            std::vector<std::pair<int, int>> open{{x, y}};
            mark[static_cast<size_t>(y) * w + x] = id;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                found[id].push_back({px, py});
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        int& m = mark[static_cast<size_t>(ny) * w + nx];
                        if (m >= 0 || !Lit(image, nx, ny)) continue;
                        m = id;
                        open.push_back({nx, ny});
                    }
            }
        }
    std::vector<Shape> shapes;
    for (const auto& pixels : found) {
        Shape s{pixels[0].first, pixels[0].second, pixels[0].first, pixels[0].second, {}};
        for (auto [x, y] : pixels) {
            s.left = std::min(s.left, x), s.right = std::max(s.right, x);
            s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
        }
        s.lit.assign(static_cast<size_t>(s.width()) * s.height(), 0);
        for (auto [x, y] : pixels)
            s.lit[static_cast<size_t>(y - s.top) * s.width() + x - s.left] = 1;
        shapes.push_back(std::move(s));
    }
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape& a, const Shape& b) { return a.left < b.left; });
    return shapes;
}

// Runs of lit pixels along a row (across) or a column (down) of the shape.
int Runs(const Shape& s, int line, bool across) {
    int runs = 0;
    bool in = false;
    for (int i = 0, n = across ? s.width() : s.height(); i < n; ++i) {
        const bool lit = across ? s.at(i, line) : s.at(line, i);
        runs += lit && !in;
        in = lit;
    }
    return runs;
}

// The most runs along the rows through the middle half of the height, or along the columns
// through the middle fifth of the width.
int MostRuns(const Shape& s, bool across) {
    const int n = across ? s.height() : s.width();
    const int from = across ? n / 4 : n * 2 / 5, to = across ? n - 1 - n / 4 : n - 1 - n * 2 / 5;
    int most = 0;
    for (int line = from; line <= to; ++line) most = std::max(most, Runs(s, line, across));
    return most;
}

bool RoundOnTheLeft(const Shape& s) {
    return !s.at(0, 0) && !s.at(0, s.height() - 1);
}

// What the shape lacks for the letter; empty when nothing.
std::string Lacks(const Shape& s, char letter) {
    for (const Needs& n : kNeeds) {
        if (n.letter != letter) continue;
        std::string out;
        const int down = MostRuns(s, false), across = MostRuns(s, true);
        if (n.down && down != n.down)
            out += " " + std::to_string(down) + " strokes down, not " + std::to_string(n.down);
        if (n.across && across != n.across)
            out +=
                " " + std::to_string(across) + " strokes across, not " + std::to_string(n.across);
        if (n.leastAcross && across < n.leastAcross)
            out += " " + std::to_string(across) + " strokes across, fewer than " +
                   std::to_string(n.leastAcross);
        if (n.round && !RoundOnTheLeft(s)) out += " square corners on the left";
        if (n.stem && s.width() * 3 > s.height())
            out += " a block " + std::to_string(s.width()) + " x " + std::to_string(s.height());
        if (n.topLeft == kOpen && s.at(0, 0)) out += " a square top-left corner";
        if (n.topLeft == kLit && !s.at(0, 0)) out += " a round top-left corner";
        return out;
    }
    return {};
}

// How wide the shape's left stroke comes out: the most common length of the first run of lit
// pixels along the rows through the middle half of its height.
int LeftStroke(const Shape& s) {
    std::vector<int> count(static_cast<size_t>(s.width()) + 1, 0);
    for (int y = s.height() / 4; y < s.height() - s.height() / 4; ++y) {
        int x = 0;
        while (x < s.width() && !s.at(x, y)) ++x;
        int run = 0;
        while (x + run < s.width() && s.at(x + run, y)) ++run;
        ++count[static_cast<size_t>(run)];
    }
    return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

// The cells of the procedure texts and memo rows: the text size and the pitch in units.
constexpr double kCellTextSize = 10, kCellPitch = 5.25;

class RenderSmallText : public KitRenderTest {
  protected:
    int side() const override { return 512; }

    // Draws `draw` at the scale, from the centre of the picture.
    template <typename Draw>
    RgbaImage DrawAt(const Scale& scale, Draw draw) {
        for (int page = 0; page <= 10; ++page) Layout.Zoom1[page] = scale.zoom;
        glClear(GL_COLOR_BUFFER_BIT);
        glPushMatrix();
        glScalef(static_cast<float>(scale.perUnit), static_cast<float>(scale.perUnit), 1);
        glWhite();
        draw();
        glPopMatrix();
        return capture();
    }

    RgbaImage Draw(const Scale& scale, const Label& label) {
        return DrawAt(scale, [&] {
            if (label.centred)
                glTextCenter(label.text, 0, 0, 0, label.size);
            else
                glText(label.text, -40, 0, 0, label.size);
        });
    }

    // What the label lacks; empty when every character reads as itself.
    std::string Misreads(const Scale& scale, const Label& label) {
        const std::string drawn = ToAnsi(label.text);
        std::string letters;
        for (char c : drawn)
            if (c != ' ') letters += c;
        const std::vector<Shape> shapes = Shapes(Draw(scale, label));
        if (shapes.size() != letters.size())
            return std::to_string(shapes.size()) + " shapes for " + std::to_string(letters.size()) +
                   " characters";
        std::string out;
        for (size_t i = 0; i < shapes.size(); ++i) {
            const std::string lacks = Lacks(shapes[i], letters[i]);
            if (!lacks.empty()) out += std::string(" ") + letters[i] + ":" + lacks + ";";
        }
        return out;
    }
};

}  // namespace

TEST_F(RenderSmallText, EveryCharacterKeepsItsStrokesAndStandsApart) {
    ShippedFonts fonts;
    for (const Scale& scale : kScales)
        for (const Label& label : kLabels)
            EXPECT_EQ(Misreads(scale, label), "")
                << "\"" << label.text << "\" at size " << label.size << ", " << scale.where;
}

// The wide letters a cell narrows stay inside their cells, and an M keeps the stems of the M
// drawn as text (at the larger size, where stems are cut at half coverage, within a pixel).
TEST_F(RenderSmallText, LettersNarrowedIntoCellsKeepTheWeightOfTheText) {
    ShippedFonts fonts;
    const std::string letters = "MAWXM";
    // The scales, and how many pixels wider the cells' stems may come out.
    const std::pair<Scale, int> kCases[] = {{kScales[0], 0},
                                            {kScales[1], 0},
                                            {kScales[2], 0},
                                            {{"twice page 7 at 1280 x 1024", 3.16, -445}, 1}};
    for (const auto& [scale, slack] : kCases) {
        const std::vector<Shape> text =
            Shapes(DrawAt(scale, [&] { glText(letters, -40, 0, 0, kCellTextSize); }));
        const std::vector<Shape> cells = Shapes(
            DrawAt(scale, [&] { glTextCells(letters, -40, 0, 0, kCellTextSize, kCellPitch); }));
        ASSERT_EQ(text.size(), letters.size()) << scale.where;
        ASSERT_EQ(cells.size(), letters.size()) << scale.where;
        const double cell = kCellPitch * scale.perUnit;
        const double start = 256 - 40 * scale.perUnit;
        for (size_t i = 0; i < letters.size(); ++i) {
            if (letters[i] == 'M') {
                EXPECT_LE(LeftStroke(cells[i]), LeftStroke(text[i]) + slack) << scale.where;
            }
            EXPECT_GE(cells[i].left, std::floor(start + static_cast<double>(i) * cell))
                << letters[i] << ", " << scale.where;
            EXPECT_LE(cells[i].right, std::ceil(start + static_cast<double>(i + 1) * cell))
                << letters[i] << ", " << scale.where;
        }
    }
}
