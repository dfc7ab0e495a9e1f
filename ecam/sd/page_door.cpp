// The door and oxygen page: a top view of the fuselage with the passenger, cargo, service
// and emergency-exit doors, the escape slides and the cockpit oxygen bottle pressure.
#include "ecam/sd/page_door.h"

#include <cmath>
#include <initializer_list>

#include "core/sysvar_access.h"
#include "ecam/sd/sd_page.h"

namespace {

bool On(double v) {
    // Any nonzero value counts as on, negatives included.
    return v != 0;
}

bool Invalid1() {
    return SimFlags.DataInvalid1 != 0;
}
bool Invalid2() {
    return SimFlags.DataInvalid2 != 0;
}

void Fuselage() {
    // One half of the outline as an open strip, ending at x 18, where the mirrored half joins it.
    static constexpr float kHalf[][2] = {
        {5.625f, -130.0854f}, {3.75f, -127.3317f}, {1.875f, -122.5126f}, {0.625f, -117.6935f},
        {0, 55.1055f},        {1.25f, 66.8090f},   {4.375f, 74.3819f},   {7.5f, 81.2663f},
        {10.625f, 86.0854f},  {13.125f, 89.5276f}, {16.25f, 91.5930f},   {16.5f, 92},
        {18, 92.5f}};
    glDWhite();
    PushedMatrix side;
    for (int mirror = 0; mirror < 2; ++mirror) {
        glBegin(GL_LINE_STRIP);
        for (const auto& p : kHalf) glVertex2f(p[0], p[1]);
        glEnd();
        // The other side: mirrored about x = 18.
        glScalef(-1, 1, 1);
        // Translate after scale acts first on each vertex, so x maps to 36 - x: 0 goes to 36,
        // 5.625 to 30.375, and 18 stays at 18.
        glTranslatef(-36, 0, 0);
    }
}

// The cockpit oxygen label, value, low-pressure half-frame and unit (frame of the title
// moved up by 10).
void Oxygen() {
    PushedMatrix frame;
    glTranslatef(0, 10, 0);
    glWhite();
    // The branches are checked in order: a zero peer value shows only "OXY" at the value position,
    // before any validity or supply test.
    if (SimFlags.SystemsPeerValue == 0) {
        glText("OXY", 58.125f, 84.0201f, 0, 10);
    } else if (Invalid1()) {
        glText(" CKPT OXY", 78.125f, 97.0201f, 0, 12);
    } else if (!On(GetVar("crewoxygen"))) {
        glamber();
        glText(" CKPT OXY", 78.125f, 97.0201f, 0, 12);
        glText("REGUL LO PR", 76.125f, 71.0201f, 0, 12);
    } else {
        // Supply on: the label stays, in green.
        glGreen();
        glText(" CKPT OXY", 78.125f, 97.0201f, 0, 12);
    }
    glGreen();
    const double press = Ecam.CrewOxyPress;
    if (Invalid1()) {
        glamber();
        glText("      XX", 58.125f, 84.0201f, 0, 12);
    } else {
        // Pressure is cut down to tens toward zero: 1847 shows 1840 and -15 shows -10.
        glText(myFormat(std::trunc(press / 10) * 10, "    ####"), 58.125f, 84.0201f, 0, 12);
        // The amber half-frame needs valid data, the aircraft on the ground and pressure below 800
        // for IsPW types or 1500 otherwise: 1200 on a type that is not IsPW draws it.
        const double low = TypeData.IsPW ? 800 : 1500;
        if (Sim.OnGround != 0 && press < low) {
            glamber();
            Mygllinewidth(2);
            glLine(55, 81, 135, 81);
            glLine(135, 81, 135, 94);
        }
    }
    glBlue();
    // The leading spaces place the unit after the value text at the same x.
    glText("           PSI", 58.125f, 84.0201f, 0, 10);
}

struct DoorBox {
    bool amber;
    float x1, y1, x2, y2;
};

void Boxes(std::initializer_list<DoorBox> boxes) {
    for (const DoorBox& b : boxes) {
        // Each box picks amber or green on its own; DataInvalid1 is passed to every box.
        b.amber ? glamber() : glGreen();
        glBox(b.x1, b.y1, b.x2, b.y2, SimFlags.DataInvalid1);
    }
}

struct Fill {
    float x1, y1, x2, y2;
};

// A door label: the name, its dashed leader and the filled door. A cabin-style label turns
// white and loses its fill while the data are invalid; a cargo label stays amber and filled.
void Label(bool shown, bool cargo, const char* text, float x, float y, float size,
           const float (&leader)[4], std::initializer_list<Fill> fills) {
    if (!shown) return;
    glamber();
    if (!cargo && Invalid1()) glWhite();
    glTextCenter(text, x, y, 0, size);
    glDashLine(leader[0], leader[1], leader[2], leader[3]);
    if (!cargo && Invalid1()) return;
    for (const Fill& f : fills) glRectf(f.x1, f.y1, f.x2, f.y2);
}

void Doors() {
    // DataInvalid2 forces all four passenger door boxes amber whatever their door variables say.
    const bool i1 = Invalid1(), i2 = Invalid2();
    const bool p1 = On(GetVar("pdoor1")), p2 = On(GetVar("pdoor2"));
    const bool p3 = On(GetVar("pdoor3")), p4 = On(GetVar("pdoor4"));
    const bool c1 = On(GetVar("cdoor1")), c2 = On(GetVar("cdoor2"));
    Mygllinewidth(1.5);
    glGreen();
    // The four emergency exit boxes are always green; only sdoor1 and the forward cargo door
    // change colour.
    Boxes({{On(GetVar("sdoor1")), 5, 106, 15, 98},
           {i2 || p1, -9, 74, -2, 64},
           {i2 || p2, 28, 74, 21, 64},
           {c1, 17, 37, 28, 26},
           {false, -9, -16, -4, -26},
           {false, 28, -16, 23, -26},
           {false, -9, -34, -4, -44},
           {false, 28, -34, 23, -44}});
    // These boxes and the EMER EXIT captions appear only while DataInvalid1 is set.
    if (i1) {
        Boxes({{false, 1, 93, 6, 83},
               {false, 18, 93, 13, 83},
               {false, 16, 53, 6, 45},
               {false, 28, -84, 23, -94}});
        glWhite();
        glTextCenter("EMER", -84, -13, 0, 12);
        glTextCenter("EXIT", -84, -25, 0, 12);
        glDashLine(-69, -30, -18, -30);
        glWhite();
        glTextCenter("EMER", 104, -13, 0, 12);
        glTextCenter("EXIT", 104, -25, 0, 12);
        glDashLine(89, -30, 38, -30);
    }
    Boxes({{c2, 17, -58, 28, -69}, {i2 || p3, -9, -101, -2, -111}, {i2 || p4, 28, -101, 21, -111}});

    // Either invalid flag shows every cabin, bulk and avionics label; cargo labels respond only to
    // DataInvalid1 or their own door.
    const bool inv = i1 || i2;
    Label(inv || p1, false, "CABIN", -84, 69, 12, {-69, 69, -12, 69}, {{-9, 74, -2, 64}});
    Label(inv || p2, false, "CABIN", 104, 69, 12, {31, 69, 88, 69}, {{28, 74, 21, 64}});
    // A cargo label keeps its amber fill even with invalid data, unlike the cabin-style labels.
    Label(i1 || c1, true, "CARGO", 104, 32, 12, {31, 32, 88, 32}, {{17, 37, 28, 26}});
    Label(inv || p3, false, "CABIN", -84, -105, 10, {-69, -105, -12, -105}, {{-9, -101, -2, -111}});
    // The bulk door and the avionics hatches are named only while the data are invalid.
    Label(inv, false, "BULK", 89, -90, 12, {31, -90, 78, -90}, {{23, -86, 19, -96}});
    Label(inv, false, "AVIONIC", -69, 50, 12, {-49, 50, 5, 50}, {{23, 47, 11, 53}});
    Label(inv, false, "AVIONIC", -69, 100, 12, {-49, 100, -2, 100},
          {{7, 106, 13, 100}, {-3, 96, 3, 88}, {17, 96, 23, 88}});
    Label(inv || p4, false, "CABIN", 104, -105, 12, {31, -105, 88, -105}, {{28, -101, 21, -111}});
    Label(i1 || c2, true, "CARGO", 104, -62, 12, {31, -62, 88, -62}, {{17, -58, 28, -69}});
}

// The escape-slide flags, in the page frame.
void Slides() {
    // No slide flag is drawn at all while DataInvalid1 is set.
    if (Invalid1()) return;
    struct Slide {
        const char* name;
        bool hiddenByInvalid2;
        float x1, y1, x2, y2, textY;
    };
    // Only slides 3 and 4 stay visible under DataInvalid2; the other four are skipped then.
    static constexpr Slide kSlides[] = {
        {"slide1", true, -29, 50, -4, 57, 51},       {"slide2", true, 40, 50, 65, 57, 51},
        {"slide3", false, -29, -40, -4, -32, -39},   {"slide4", false, 40, -40, 65, -32, -39},
        {"slide5", true, -29, -108, -4, -101, -108}, {"slide6", true, 40, -108, 65, -101, -108}};
    for (const Slide& s : kSlides) {
        if (s.hiddenByInvalid2 && Invalid2()) continue;
        if (!On(GetVar(s.name))) continue;
        // A black rectangle clears the area behind the white caption.
        glBlack();
        glRectf(s.x1, s.y1, s.x2, s.y2);
        glWhite();
        glText("SLIDE", s.x1, s.textY, 0, 9);
    }
}

}  // namespace

void DrawDoorPage(double x, double y) {
    {
        PushedMatrix page;
        // The whole page is placed at (x - 10, y + 10); the frame below uses x and y unshifted.
        glTranslatef(static_cast<float>(x) - 10, static_cast<float>(y) + 10, 0);
        glScalef(1, 1, 0);
        glWhite();
        {
            PushedMatrix title;
            // The title frame moves "DOOR/OXY" to x -11 and y 107 within the page.
            glTranslatef(85, 15, 0);
            glText("DOOR/OXY", -96, 92, 0, 14);
            Mygllinewidth(2);
            glLine(-96, 90, -38, 90);
        }
        Fuselage();
        glLine(-34.375, -31.63819, 0, -19.93467);
        glLine(37.5, -20.62312, 70.625, -33.70352);
        Oxygen();
        {
            PushedMatrix doors;
            // Translate after scale means each door coordinate is shifted first and then divided
            // by 1.1: x -9 lands at about 0.91.
            glScalef(1 / 1.1f, 1 / 1.1f, 0);
            glTranslatef(10, -10, 0);
            Doors();
        }
        // Slides run after the door frame is closed, so their coordinates are not scaled.
        Slides();
    }
    // Drawn after the page transform is popped, so it sits at x, y directly.
    OpenPageFrame(x, y);
}
