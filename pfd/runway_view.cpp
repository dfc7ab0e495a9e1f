// Runways near the aircraft as translucent strips in perspective, from one display list
// whose geometry is in metres relative to the first runway of the table.
#include "pfd/runway_view.h"

#include <GL/gl.h>

#include "gl/display_room.h"
#include "gl/translucent_drawing.h"

namespace {

constexpr double kMetresPerNm = 1852;
constexpr double kFeetPerMetre = 3.28;

double Sign(double v) {
    return (v > 0) - (v < 0);
}
// East and north offsets of (latB, lonB) from (latA, lonA), metres.
double EastOffset(double latA, double lonA, double lonB) {
    return Sign(lonB - lonA) * CalcDistance(latA, lonA, latA + 1e-10, lonB) * kMetresPerNm;
}
double NorthOffset(double latA, double lonA, double latB) {
    return Sign(latB - latA) * CalcDistance(latA, lonA, latB, lonA) * kMetresPerNm;
}

void Vertex(double x, double z) {
    glVertex3d(x, 0, z);
}

// Darker at the edges than along the centre line.
void Surface(double W, double L) {
    glBegin(GL_QUADS);
    glColor4d(0.1, 0.1, 0.1, 0.5);
    Vertex(W, -L);
    Vertex(W, 0);
    glColor4d(0.3, 0.3, 0.3, 0.5);
    Vertex(0, 0);
    Vertex(0, -L);
    glColor4d(0.1, 0.1, 0.1, 0.5);
    Vertex(-W, -L);
    Vertex(-W, 0);
    glColor4d(0.3, 0.3, 0.3, 0.4);
    Vertex(0, 0);
    Vertex(0, -L);
    glEnd();
}

void Outline(double W, double L) {
    glColor4d(0.8, 0.8, 0.8, 0.4);
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    Vertex(W, 0);
    Vertex(-W, 0);
    Vertex(-W, -L);
    Vertex(W, -L);
    glEnd();
    glBegin(GL_LINES);
    Vertex(0, -L);
    Vertex(0, 0);
    glGreen();
    Vertex(-W, -L);
    Vertex(W, -L);
    Vertex(-W, 0);
    Vertex(W, 0);
    glEnd();
}

// The name flat on the runway, 40 m from its start, as large as the runway is wide.
void Label(const std::string& name, double W) {
    glWhite();
    glRotated(-90, 1, 0, 0);
    glRotated(180, 0, 1, 0);
    glTextCenter(name.substr(0, name.find_last_not_of(' ') + 1), 0, 40, 0, W);
}

// The strip's first size value is its width and the second its length, so the entry's
// width goes first.
void CompileRunways() {
    const auto& table = Nav.RunwayTable;
    for (size_t i = 1; i < table.size(); ++i) {
        const RunwayEntry& r = table[i];
        if (r.Heading < 180)
            ShowRunway(r.Latitude, r.Longitude, r.Elevation, r.Heading, r.Width, r.Length, r.Label);
    }
}

}  // namespace

void ShowView() {
    const auto& table = Nav.RunwayTable;
    if (table.size() <= 1) return;
    const TranslucentDrawing blend;  // the strips are translucent also without Quality
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 1000000);
    Nav.RunwayRefLat = table[1].Latitude;
    Nav.RunwayRefLon = table[1].Longitude;
    const double dx = EastOffset(Sim.Latitude, Sim.Longitude, Nav.RunwayRefLon);
    const double dy = NorthOffset(Sim.Latitude, Sim.Longitude, Nav.RunwayRefLat);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotated(Sim.Bank, 0, 0, 1);
    glRotated(-2 * Sim.Pitch, 1, 0, 0);  // the view turns twice the pitch
    glRotated(Sim.Heading - Sim.MagVarNeg, 0, 1, 0);
    glRotated(180, 0, 0, 1);
    glTranslated(-dx, Sim.Altitude / kFeetPerMetre + 10, -dy);
    CompileListIfMissing(ListId::RunwayOutlines3d, CompileRunways);
    glCallList(ListId::RunwayOutlines3d);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(mode));
}

void ShowRunway(double lat, double lon, double Alt, double Hdg, double Ln, double Wd,
                const std::string& Name) {
    const double ex = EastOffset(Nav.RunwayRefLat, Nav.RunwayRefLon, lon);
    const double ny = NorthOffset(Nav.RunwayRefLat, Nav.RunwayRefLon, lat);
    glPushMatrix();
    glTranslated(-ex, -Alt / kFeetPerMetre, -ny);
    glRotated(Hdg, 0, 1, 0);
    const double W = Ln / 4.5, L = Wd / 4;
    Surface(W, L);
    Outline(W, L);
    Label(Name, W);
    glPopMatrix();
}
