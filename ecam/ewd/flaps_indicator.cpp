/*
 * Draws the slats and flaps indicator. DrawFlapsIndicator turns the flap position and lever words
 * into texts through the type's tables, and ChooseFlapPicture picks a picture key from them.
 * crtFlaps then draws the wing symbol, the track circles, the target boxes and the surface marks
 * on a Track of fixed offsets. Track coordinates are half units, and glvertex2ff and TargetBox
 * double them. Between frames, Ecam holds each surface's last mark point for lock handling and the
 * stable configuration between moves, and Display.FlapConfigText holds the previous text, which is
 * reused when the position matches no table row.
 */
#include "ecam/ewd/flaps_indicator.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "core/text_fields.h"
#include "ecam/ecam_layout.h"
#include "gl/kit.h"
#include "gl/pushed_matrix.h"

namespace {

// Row indices into the Track arrays and into the per-surface angle table.
constexpr int kSlats = 0;
constexpr int kFlaps = 1;

// Row 0 holds the slats and row 1 the flaps; the sixth column is used only by the flaps.
struct Track {
    double x[2][6];
    double y[2][6];
    int points[2] = {5, 6};  // slats have points 0 to 4, flaps 0 to 5
};

Track MakeTrack(double yc) {
    Track t{};
    // Example with yc 0: slat points 2..4 run left and down to (-12, -4), (-25, -11) and (-38,
    // -18); flap points 2..5 run right and down from (31, -3.5) to (100, -18.5).
    t.x[kSlats][0] = 1, t.y[kSlats][0] = yc + 3;
    t.x[kSlats][1] = -3, t.y[kSlats][1] = yc - 1;
    for (int i = 2; i <= 4; ++i) {
        t.x[kSlats][i] = 1 - 13.0 * (i - 1);
        t.y[kSlats][i] = yc + 3 - 7.0 * (i - 1);
    }
    t.x[kFlaps][0] = 8, t.y[kFlaps][0] = yc + 3;
    t.x[kFlaps][1] = 14, t.y[kFlaps][1] = yc;
    for (int i = 2; i <= 5; ++i) {
        t.x[kFlaps][i] = 8 + 23.0 * (i - 1);
        t.y[kFlaps][i] = yc + 1.5 - 5.0 * (i - 1);
    }
    return t;
}

// A vertex at twice the given coordinates.
void glvertex2ff(double xx, double yy) {
    glVertex2f(static_cast<float>(2 * xx), static_cast<float>(2 * yy));
}

std::string TableText(int row) {
    // Rows outside 0..10 are clamped, so 12 reads row 10; the text comes from column 2 with blanks
    // trimmed.
    const auto r = static_cast<size_t>(std::clamp(row, 0, 10));
    return std::string(TrimBlanks(NumberText(TypeData.TypeApLines[2][r])));
}

bool LowPressure(size_t system, int32_t below) {
    return Systems.MessageAnalyzeVar1[system] < below;
}

// The mark of one surface at point o of its track; a locked surface keeps its last point
// and a hydraulic failure can move the flaps' mark to the retracted point.
void FlapLine(const Track& track, int n, int o) {
    auto& e = Ecam;
    const int32_t code = e.AtaCode;
    // A locked surface reuses the stored point; an unlocked one stores o. The store happens before
    // the pressure check below, so a forced point 1 is never remembered.
    int16_t& last = n == kFlaps ? e.LastFlapsPos : e.LastSlatsPos;
    const bool locked = (n == kFlaps ? e.FlapsLocked : e.SlatsLocked) != 0;
    if (locked) {
        o = last;
    } else {
        last = static_cast<int16_t>(o);
    }
    glGreen();
    if (n == kSlats && (code == kFailSlatsFault || code == kFailFlapsSlatsFault)) glamber();
    if (n == kFlaps && code == kFailFlapsFault) glamber();
    // This block runs only when the flaps are locked or the code is one of the two listed, so the
    // green-blue branch is reached only with locked flaps.
    if (n == kFlaps &&
        (locked || code == kFailFlapsSlatsFault || code == kFailHydGreenYellowLoPress)) {
        if (code == kFailHydGreenYellowLoPress) {
            if (LowPressure(0, 500) && LowPressure(2, 500)) glamber(), o = 1;
        } else if (code == kFailHydGreenBlueLoPress) {
            if (LowPressure(0, 500) && LowPressure(1, 500)) glamber(), o = 1;
        } else {
            glamber();
        }
    }
    if (n == kSlats && (locked || (code == kFailHydGreenBlueLoPress && LowPressure(1, 1500))))
        glamber();
    // Points outside the surface's track, such as -1 or 6 for the flaps, draw nothing after the
    // colour has been set.
    if (o < 0 || o >= track.points[n]) return;
    // The mark is a strip from the track's point 0 to four points on a 5.5-unit circle around
    // point o, at these angles.
    static const double kAngles[2][4] = {{150, 220, 310, 40}, {20, 340, 210, 140}};
    const double px = track.x[n][o], py = track.y[n][o];
    glBegin(GL_LINE_STRIP);
    glvertex2ff(track.x[n][0], track.y[n][0]);
    for (double a : kAngles[n]) glvertex2ff(px + 5.5 * MyCos(a), py + 5.5 * MySin(a));
    glEnd();
}

// Track points of the two marks of a picture key; -1 for a key without marks.
std::pair<int, int> MarkPoints(const std::string& t) {
    // Example: "1+F" marks slat point 2 and flap point 2; an unknown key or an empty one gives -1,
    // so no marks are drawn.
    static const std::pair<const char*, std::pair<int, int>> kKeys[] = {
        {"1", {2, 1}}, {"1+F", {2, 2}},   {"2S", {3, 2}},    {"2F", {2, 3}},  {"2", {3, 3}},
        {"3", {3, 4}}, {"FULLS", {4, 4}}, {"FULLF", {3, 5}}, {"FULL", {4, 5}}};
    for (const auto& [key, points] : kKeys)
        if (t == key) return points;
    return {-1, -1};
}

void TargetBox(const Track& track, int n, int o) {
    glBoxR(2 * track.x[n][o] - 3, 2 * track.y[n][o] + 3, 6, 6);
}

void TargetBoxes(const Track& track, const std::string& wt) {
    // Substring tests, so "1+F" is checked before "1", which it contains. A key such as "2S" still
    // matches "2" and boxes slat 3 and flap 3.
    auto has = [&](const char* s) { return wt.find(s) != std::string::npos; };
    glBlue();
    if (has("1+F")) {
        TargetBox(track, kSlats, 2), TargetBox(track, kFlaps, 2);
    } else if (has("1")) {
        TargetBox(track, kSlats, 2);
    }
    if (has("2")) TargetBox(track, kSlats, 3), TargetBox(track, kFlaps, 3);
    if (has("3")) TargetBox(track, kSlats, 3), TargetBox(track, kFlaps, 4);
    if (has("FULL")) TargetBox(track, kSlats, 4), TargetBox(track, kFlaps, 5);
}

void WingSymbol(double y) {
    glColor3d(0.3, 0.3, 0.3);
    Mygllinewidth(1);
    // The same outline is filled and then traced in the same grey.
    for (GLenum mode : {GL_POLYGON, GL_LINE_LOOP}) {
        glBegin(mode);
        glvertex2ff(1, y + 3);
        glvertex2ff(7.7, y + 3);
        glvertex2ff(10, y - 4);
        glvertex2ff(1, y - 4);
        glEnd();
    }
}

std::string LeftTrimmed(const std::string& s) {
    // Only spaces are trimmed; an all-space string gives "".
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first);
}

}  // namespace

std::string FlapConfigFromPosition(double position, const std::string& kept) {
    // Scales 0..16383 to 0..40: 8192 gives 20.001, which rounds to 20. The first table row i, for
    // i from 1 up to at most 10, whose column 1 value is at least that gives the text; if none
    // does, the kept text returns.
    const double a = RoundHalfEven(position / 16383 * 40);
    if (a == 0) return "UP";
    const int count = std::min<int>(TypeData.FlapPosCount, 10);
    for (int i = 1; i <= count; ++i)
        if (a <= TypeData.TypeApLines[1][static_cast<size_t>(i)]) return TableText(i);
    return kept;
}

std::string FlapLeverFromWord(double position, double lever) {
    // A zero position gives "UP" whatever the lever says. A table of one row or fewer gives "0".
    if (position == 0) return "UP";
    const int count = std::min<int>(TypeData.FlapPosCount, 10);
    if (count <= 1) return "0";
    const double step = 16384.0 / (count - 1);
    // Example with 5 positions: the step is 4096, so a lever of 8192 gives 2 + 1 = row 3, and
    // 16383 gives round(3.9998) + 1 = row 5.
    const double k = RoundHalfEven(std::clamp(lever, 0.0, 16383.0) / step) + 1;
    return TableText(std::clamp(static_cast<int>(k), 1, count));
}

std::string FlapDisplayText(const std::string& text) {
    if (text == "UP") return "";
    const double v = Val(text);
    // The table texts "11" and "4" become "1+F" and "FULL"; "UP" becomes empty.
    if (v == 11) return "1+F";
    if (v == 4) return "FULL";
    return text;
}

FlapPicture ChooseFlapPicture(const std::string& c, const std::string& l, const std::string& s,
                              double d, bool early) {
    const std::string lever = LeftTrimmed(l);
    if (c == "2") {
        // Early in a move to 2 from a stable position other than 2 or 3, the key is "2S" with "S"
        // added to the trimmed lever. A stable 2 with d ≤ 0 gives "2F".
        if (s != "2" && s != "3") return early ? FlapPicture{"2S", lever + "S"} : FlapPicture{c, l};
        if (s == "2" && d <= 0 && early) return {"2F", lever + "F"};
        return {c, l};
    }
    if (c == "FULL") {
        // FULL works the same way but keeps the untrimmed lever text and adds no suffix.
        if (s != "FULL") return {early ? "FULLS" : c, l};
        if (d <= 0 && early) return {"FULLF", l};
        return {"FULL", l};
    }
    return {c, l};
}

std::string MovingFlapText(const std::string& lever, const std::string& stable, double d) {
    static const struct {
        bool retracting;
        const char* stable;
        const char* text;
        const char* next;
    } kNext[] = {{true, "FULL", "FULL", "    3"}, {true, "3", "3", "    2"},
                 {true, "2", "2", "  1+F"},       {true, "1+F", "1+F", "    1"},
                 {true, "1", "1", "    0"},       {false, "0", "", "   1"},
                 {false, "1", "1", " 1+F"},       {false, "1+F", "1+F", "   2"},
                 {false, "2", "2", "   3"},       {false, "3", "3", "FULL"}};
    std::string text = lever;
    const std::string trimmed = LeftTrimmed(lever);
    for (const auto& row : kNext) {
        // Direction comes from d < 0 for retracting. Example: retracting from stable "FULL" with
        // lever "FULL" gives "    3". Without a matching row, the lever text stays as it is.
        if (row.retracting == (d < 0) && stable == row.stable && trimmed == row.text) {
            text = row.next;
            break;
        }
    }
    // A retraction that leaves an empty text shows "    0".
    if (d < 0 && text.empty()) text = "    0";
    return text;
}

void crtFlaps(double x, double y, const std::string& t, const std::string& wt) {
    const auto& e = Ecam;
    PushedMatrix m;
    const Track track = MakeTrack(y);
    glTranslated(x, y, 0);
    WingSymbol(y);
    glamber();
    if (e.FlapsLocked) glText("F LOCKED", 60, 12, 0, 22);
    if (e.SlatsLocked) glText("S LOCKED", -88, 12, 0, 22);
    const bool locked = e.FlapsLocked || e.SlatsLocked;
    // The circles are drawn for any picture key or lock. With no key, both marks go at point 1,
    // and without a lock they are drawn again at width 2.
    if (!t.empty() || locked) {
        glColor3d(1, 1, 1);
        // glCircle2 doubles its coordinates as the track does.
        for (int i = 2; i <= 4; ++i) glCircle2(track.x[kSlats][i], track.y[kSlats][i], 1);
        for (int i = 2; i <= 5; ++i) glCircle2(track.x[kFlaps][i], track.y[kFlaps][i], 1);
        if (t.empty()) FlapLine(track, kSlats, 1), FlapLine(track, kFlaps, 1);
    }
    if (t.empty() && !locked) {
        Mygllinewidth(2);
        FlapLine(track, kSlats, 1), FlapLine(track, kFlaps, 1);
    }
    // Target boxes appear only while the flaps move, and are chosen from the lever text wt.
    if (Sim.FlapsMoving) TargetBoxes(track, wt);
    Mygllinewidth(2);
    const auto [slat, flap] = MarkPoints(t);
    if (slat >= 0) FlapLine(track, kSlats, slat), FlapLine(track, kFlaps, flap);
    Mygllinewidth(1);
}

void DrawFlapsIndicator(double x, double y) {
    auto& e = Ecam;
    std::string& config = Display.FlapConfigText;  // shared: the type loader reads it
    PushedMatrix m;
    // The previous frame's stored text is the fallback here, and that stored text is the padded or
    // moving text written back below.
    config = FlapDisplayText(FlapConfigFromPosition(Sim.fsControlsOut1, config));
    const std::string lever =
        FlapDisplayText(FlapLeverFromWord(Sim.fsControlsOut1, Sim.fsControlsInOut1));
    // FlapConfigShown gets the unpadded text before the padding and moving-text changes below.
    e.FlapConfigShown = config;
    glTranslated(x, y, 0);
    glScaled(0.4, 0.4, 1);
    const bool twin = EcamTwinLayout();
    const double X = twin ? -40 : -80, Y = twin ? -0.5 : -1;
    const int32_t code = e.AtaCode;
    if (!config.empty() || e.FlapsLocked || e.SlatsLocked || code == kFailFlapsFault ||
        code == kFailSlatsFault) {
        Mygllinewidth(1);
        (e.SlatsLocked || code == kFailSlatsFault) ? glamber() : glWhite();
        glText("S", static_cast<float>(X - 62), static_cast<float>(Y - 8), 0, 22);
        (e.FlapsLocked || code == kFailFlapsFault) ? glamber() : glWhite();
        glText("F", static_cast<float>(X + 105), static_cast<float>(Y - 8), 0, 22);
    }
    const bool early = std::fabs(Sim.FlapsMoveStart - MonotonicSeconds()) < 0.4;
    const FlapPicture picture =
        ChooseFlapPicture(config, lever, e.StableFlapConfig, Sim.FlapsMoveDelta, early);
    crtFlaps(X, Y, picture.key, picture.lever);
    // Right-aligns in four characters: "2" becomes "   2" and "1+F" becomes " 1+F"; "FULL" is left
    // as it is.
    if (!config.empty() && config != "FULL") config = (config == "1+F" ? " " : "   ") + config;
    if (Sim.FlapsMoving) {
        config = MovingFlapText(lever, e.StableFlapConfig, Sim.FlapsMoveDelta);
        glBlue();
    } else {
        // The stable configuration updates only while nothing moves, so during a move
        // MovingFlapText and ChooseFlapPicture compare against where the move began.
        e.StableFlapConfig = LeftTrimmed(config);
        glGreen();
    }
    if (code == kFailFlapsSlatsFault) {
        glamber();
        glTextCenter("XX", static_cast<float>(X + 12), static_cast<float>(Y - 30), 0, 24);
    } else {
        glTextCenter(LeftTrimmed(config), static_cast<float>(X + 12), static_cast<float>(Y - 30), 0,
                     24);
    }
}
