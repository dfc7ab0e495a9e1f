// The landing gear, wheels and brakes page: title, gear and gear doors of the narrow-body
// and wide-body layouts, the nose-wheel tyres and the gear control warning; then the
// spoilers, the braking modes and the wheels and brakes.
#include <cmath>
#include <cstdint>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/more_pages.h"
#include "ecam/sd/sd_page.h"
#include "ecam/sd/wheel_page.h"
#include "gl/list_numbers.h"

namespace {

// The three list numbers are consecutive from SdSymbolsFirst, and DrawWheelPage tests only this
// first one with glIsList to decide whether BuildGearLists must still run.
constexpr GLuint kGearDownTriangles = ListId::SdSymbolsFirst;  // 803
constexpr GLuint kSingleDoorFrame = ListId::SdSymbolsFirst + 1;
constexpr GLuint kDoorPairFrame = ListId::SdSymbolsFirst + 2;
// Gear position meaning fully down. DoorTarget scales positions against it, and DoorColour shows
// green only at exactly 0 or this value.
constexpr double kGearDown = 16383;
constexpr double kGearMoving = 800;  // no triangles at or below

constexpr int32_t kNoseGearOffset = 0x0BEC;
constexpr int32_t kLeftGearOffset = 0x0BF0;
constexpr int32_t kRightGearOffset = 0x0BF4;

// Draws a right triangle 10 wide and 14 high with five vertical hatch lines at x = 0, -2, ... -8,
// each rising from 1.3 × its distance up to the top edge. A sign of -1 mirrors it to the right of
// x = 0.
void HatchedTriangle(double sign) {
    glBegin(GL_LINE_LOOP);
    glVertex2f(static_cast<float>(-10 * sign), 14);
    glVertex2f(0, 14);
    glVertex2f(0, 0);
    glEnd();
    glBegin(GL_LINES);
    for (int c = 0; c <= 8; c += 2) {
        const float x = static_cast<float>(-c * sign);
        glVertex2f(x, static_cast<float>(c * 1.3));
        glVertex2f(x, 14);
    }
    glEnd();
}

// The triangle pair is a left-pointing triangle at x = -3 and a mirrored one at x = +2. Both door
// frames set white inside the list, so placing them changes the current colour.
void BuildGearLists() {
    glNewList(kGearDownTriangles, GL_COMPILE);
    glPushMatrix();
    glTranslatef(-3, 0, 0);
    HatchedTriangle(1);
    glTranslatef(5, 0, 0);
    HatchedTriangle(-1);
    glPopMatrix();
    glEndList();
    glNewList(kSingleDoorFrame, GL_COMPILE);
    glWhite();
    glCircle(0, 0, 2);
    glLine(-2, 0, -6, 0);
    glLine(30, 0, 36, 0);
    glEndList();
    glNewList(kDoorPairFrame, GL_COMPILE);
    glWhite();
    glCircle(0, 0, 2);
    glCircle(28, 0, 2);
    glLine(-2, 0, -6, 0);
    glLine(30, 0, 36, 0);
    glEndList();
}

// Door opening for a gear position: 0 with the gear up or down, 108 degrees mid-travel;
// a gear control fault holds the doors open once the gear is half down.
double DoorTarget(double p, bool lgCtlFault) {
    // Worked example: p = 8191.5 gives a = 90, clamped to 60, returning 108. Fully down gives a =
    // 180, folded to 0. With a fault, fully down is held at 90, then 60, so the doors stay at 108.
    double a = p / kGearDown * 180;
    if (lgCtlFault && a > 90) a = 90;
    if (a > 90) a = 180 - a;
    if (a > 60) a = 60;
    return a * 1.8;
}

void DoorColour(double p, bool lgCtlFault) {
    (!lgCtlFault && (p == 0 || p == kGearDown)) ? glGreen() : glamber();
}

// A door is a line of the given length from its hinge (hx, hy), at angle theta in the units
// DoorTarget returns.
void Door(double hx, double hy, double theta, double length) {
    glLine(hx, hy, hx + length * MyCos(theta), hy + length * MySin(theta));
}

// Calls come in pairs so that the second flip restores x for whatever is drawn after it.
void MirrorX() {
    glScalef(-1, 1, 0);
}

void Triangles(double x, double y) {
    glPlacelist(kGearDownTriangles, x, y, 1);
}

struct GearPositions {
    double nose, left, right;
};

GearPositions ReadGear() {
    return {ReadOffset(kNoseGearOffset, 4), ReadOffset(kLeftGearOffset, 4),
            ReadOffset(kRightGearOffset, 4)};
}

// The door angles live in Ecam and persist across frames. Each frame moves an angle part of the
// way to its target: A by 1/20 of the gap, B and C by 1/2. For example, A goes from 0 toward 108
// in a first step of 5.4.
void WidebodyGear(const GearPositions& g) {
    // No triangles are drawn at or below kGearMoving. Above that, they are green past the
    // threshold t and amber in between.
    auto triangles = [](double p, double t, double x, double y) {
        if (p <= kGearMoving) return;
        p > t ? glGreen() : glamber();
        Triangles(x, y);
    };
    glPlacelist(kDoorPairFrame, 0, 90, 1);
    glPlacelist(kDoorPairFrame, 0, 20, 1);
    double& a = Ecam.GearDoorAngleA;
    a += (DoorTarget(g.nose, false) - a) / 20;
    DoorColour(g.nose, false);
    // The two nose doors hinge at x = 2 and x = 26. Their angles -a and a - 180 mirror each other,
    // so the doors open outward together.
    Door(2, 90, -a, 11);
    Door(26, 90, a - 180, 11);
    triangles(g.nose, 16183, 15, 50);
    double& b = Ecam.GearDoorAngleB;
    b += (DoorTarget(g.left, false) - b) / 2;
    DoorColour(g.left, false);
    Door(2, 20, -b, 11);
    Door(26, 20, b - 180, 11);
    Door(87, 20, -b, 24);
    triangles(g.left, 16243, 100, -20);
    triangles(g.left, 16263, 15, -20);
    glPlacelist(kSingleDoorFrame, 85, 20, 1);
    // The right main door and its frame are drawn inside this mirrored pair. Because of the flip,
    // C is driven toward 180 minus the target, and c - 180 comes to rest at 0 when the door is
    // closed.
    MirrorX();
    double& c = Ecam.GearDoorAngleC;
    c += (180 - DoorTarget(g.right, false) - c) / 2;
    DoorColour(g.right, false);
    Door(56, 20, c - 180, 24);
    glPlacelist(kSingleDoorFrame, 55, 20, 1);
    MirrorX();
    triangles(g.right, 16263, -70, -20);
}

// The whole tyre block sits 40 lower whenever fsControlsOut7 is nonzero. The fixed "170" readings
// carry InvalidMark12, so they show XX when data are invalid or absent.
void NoseWheelTyres() {
    glPushMatrix();
    glTranslatef(-1, Sim.fsControlsOut7 == 0 ? -10 : -50, 0);
    glColor3f(0.7f, 0.7f, 0.8f);
    Mygllinewidth(2);
    glArcD(0, 79, 12, 140, 220);
    glArcD(30, 79, 12, 140, 220);
    glBlue();
    glTextCenter("PSI", 15, 75, 0, 7);
    glGreen();
    glTextCenter("170", 0, 75, 0, 8, 0, InvalidMark12());
    glTextCenter("170", 30, 75, 0, 8, 0, InvalidMark12());
    glPopMatrix();
}

// The narrow-body gear stands 40 lower. A gear control fault holds the doors open, and red
// replaces the wide-body's amber.
void NarrowbodyGear(const GearPositions& g) {
    glPushMatrix();
    glTranslatef(0, -40, 0);
    glPlacelist(kDoorPairFrame, 0, 90, 1);
    glPlacelist(kSingleDoorFrame, 65, 60, 1);
    MirrorX();
    glPlacelist(kSingleDoorFrame, 35, 60, 1);
    MirrorX();
    // The integer division matches any code in the ten codes of the gear control family. The fault
    // also needs fsControlsOut7 above 800.
    const bool fault = Ecam.AtaCode / 10 == kFailGearCtlFamily && Sim.fsControlsOut7 > 800;
    // For the gear whose own failure code is active, triangles show only during the fault. They
    // are green only above t with AtaMode nonzero, and red otherwise.
    auto triangles = [&](double p, double t, int32_t ownCode, double x, double y) {
        if (Ecam.AtaCode == ownCode) {
            if (!fault) return;
            (p > t && Ecam.AtaMode != 0) ? glGreen() : glRed();
        } else {
            if (p <= kGearMoving) return;
            p > t ? glGreen() : glRed();
        }
        Triangles(x, y);
    };
    auto door = [&](double& d, double p) {
        d += (DoorTarget(p, fault) - d) / 10;
        DoorColour(p, fault);
    };
    // Here C drives the nose, A the right and B the left, while the wide-body layout uses A for
    // the nose and C for the right. Switching layout therefore starts each door from the other
    // layout's angle.
    door(Ecam.GearDoorAngleC, g.nose);
    Door(2, 90, -Ecam.GearDoorAngleC, 11);
    Door(26, 90, Ecam.GearDoorAngleC - 180, 11);
    triangles(g.nose, 16183, kFailGearNose, 15, 50);
    door(Ecam.GearDoorAngleA, g.right);
    Door(67, 60, -Ecam.GearDoorAngleA, 24);
    triangles(g.right, 16243, kFailGearRightMain, 80, 20);
    door(Ecam.GearDoorAngleB, g.left);
    Door(-37, 60, Ecam.GearDoorAngleB - 180, 24);
    triangles(g.left, 16263, kFailGearLeftMain, -50, 20);
    NoseWheelTyres();
    // The L/G CTL warning shows only while the fault holds and AtaMode is 0.
    if (fault && Ecam.AtaMode == 0) {
        glamber();
        glTextCenter("L/G CTL", 15, 5, 0, 9);
    }
    glPopMatrix();
}

}  // namespace

// On the first frame the symbol lists do not exist yet, so they are built and no gear is drawn on
// that frame. Only the narrow-body path hands spoilers to DrawWheelSpoilers; on every other path
// DrawBrakingModes receives them value-initialised.
void DrawWheelPage() {
    glPushMatrix();
    glTranslatef(-2, -40, 0);
    glWhite();
    glText("WHEEL", -96, 92, 0, 14);
    Mygllinewidth(2);
    glLine(-96, 90, -59, 90);
    glPopMatrix();
    const bool wide = TypeData.IsWidebody != 0;
    // MainWheels draws wheelCount / 2 wheel groups, so 4 groups on the wide body and 2 on the
    // narrow body.
    const int wheelCount = wide ? 8 : 4;
    SpoilerStates spoilers{};
    if (glIsList(kGearDownTriangles)) {
        const GearPositions gear = ReadGear();
        if (wide) {
            WidebodyGear(gear);
        } else {
            NarrowbodyGear(gear);
            DrawWheelSpoilers(spoilers);
        }
    } else {
        BuildGearLists();
    }
    glPushMatrix();
    // The narrow body lowers the braking texts and wheels by 40 to match its lowered gear.
    if (!wide) glTranslatef(0, -40, 0);
    DrawBrakingModes(spoilers);
    DrawWheelsAndBrakes(wheelCount);
    glPopMatrix();
}
