/*
 * Shows a weather-radar picture file on the ND. LoadWxImage copies the file into the working
 * folder, preferring the network folder over the simulator folder. It then reads the pixels and
 * the trailer into Nav, uploads the pixels to texture Kit.TextureIds[1] and compiles the
 * WeatherImage list. Each frame, DrawWxRadar takes the picture centre and mode code from that
 * trailer and places the list on the map. It loads the picture first if the list does not exist
 * yet, then draws the rotating sweep. CrtWxrtest draws the separate test pattern, timed from
 * Nav.WxrTestStart.
 */
#include "nd/weather_radar.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "core/byte_record.h"
#include "core/file_helpers.h"
#include "core/long_load.h"
#include "core/main_window.h"
#include "gl/display_room.h"
#include "gl/textures.h"
#include "gl/translucent_drawing.h"
#include "nd/nd_map.h"

namespace fs = std::filesystem;

namespace {

// The same name is the local copy and the name looked for in the network and simulator folders.
constexpr const char* kWxFile = "qowx.dat";
constexpr double kSweepDegreesPerSecond = 45;
constexpr double kTestTurnDegreesPerSecond = 15;
constexpr double kMaskRadius = 300;

// True while a load runs: the message pass inside it may switch the radar again.
bool wxLoading = false;

// The copy step: the network folder's picture over the local one, or, when that folder has
// none, the simulator folder's.
void CopyPicture() {
    const std::string net = (fs::path(Program.NetDir) / kWxFile).string();
    std::error_code ec;
    (void)fs::last_write_time(ResolvePathNoCase(net), ec);
    // Once the network path's timestamp can be read, this branch is final: the simulator folder is
    // not tried, even when the copy below is skipped.
    if (!ec) {
        if (!Program.NetDir.empty() && FileExists(net)) SafeFileCopy(net, kWxFile, kWxFileMaxBytes);
        return;
    }
    const std::string sim = (fs::path(Program.FsPath2) / kWxFile).string();
    if (!Program.FsPath.empty() && FileExists(sim)) SafeFileCopy(sim, kWxFile, kWxFileMaxBytes);
}

// Reads pixels and trailer; false (logged) when the file holds no picture.
bool ReadPicture(WxPictureSize& size) {
    std::string bytes, why;
    // The read is capped at the wide layout's size; a Refused result returns without a log entry
    // here.
    const FileTake read = ReadFileWithin(kWxFile, kWxFileMaxBytes, bytes, &why);
    if (read != FileTake::Done) {
        if (read != FileTake::Refused)
            LogFileOnce(kWxFile, std::string(kWxFile) + " could not be read (" + why + ")");
        return false;
    }
    // Only two exact lengths are accepted: 196640 bytes (256 × 256 × 3 + 32) or 614432 bytes (640
    // × 320 × 3 + 32).
    size = WxPictureSizeForLength(bytes.size());
    if (!size.valid()) {
        LogMsg(std::string(kWxFile) + " refused: " + std::to_string(bytes.size()) +
                   " bytes are no 256 x 256 or 640 x 320 picture with its trailer",
               true);
        return false;
    }
    // The pixels are everything before the 32-byte trailer.
    const size_t pixels = bytes.size() - kWxTrailerSize;
    Nav.WxImageBytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(pixels));
    RecordReader trailer(std::string_view(bytes).substr(pixels));
    // The trailer fills Nav.WxHeader in order. DrawWxRadar reads element 0 as the centre latitude,
    // 1 as the centre longitude and 3 as the mode code; PlacePicture uses element 2 as a heading
    // in the wide layout.
    for (double& v : Nav.WxHeader) trailer.Field(v);
    Nav.WxImageHeight = static_cast<float>(size.rowLength);
    Nav.WxImageWidth = static_cast<float>(size.rows);
    return true;
}

// One textured quad; a pixel is 1 unit square, 2 units in the wide layout. The quad takes
// the caller's colour, the tint the picture is modulated with.
void CompilePictureList(const WxPictureSize& size) {
    const float b = static_cast<float>(size.rowLength) / 2;
    // Example: 256 × 256 gives a = b = 128, a 256-unit square. 640 × 320 gives b = 320 and a =
    // 640, a 1280 × 640 quad.
    const float a = size.rows == size.rowLength ? b : 2 * b;
    CompileList(ListId::WeatherImage, [a, b] {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, Kit.TextureIds[1]);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(a, -b);
        glTexCoord2f(0, 1);
        glVertex2f(a, b);
        glTexCoord2f(1, 1);
        glVertex2f(-a, b);
        glTexCoord2f(1, 0);
        glVertex2f(-a, -b);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        // Resets the colour after the tinted quad so later drawing is not tinted.
        glWhite();
    });
}

// The point at t degrees clockwise from straight ahead, radius r.
void Ahead(double t, double r) {
    glVertex2d(r * MySin(t), r * MyCos(t));
}

// RadarSweep is 55 wedges of 5 degrees, spanning 275 degrees anticlockwise. Wedge k has alpha
// k/270, from transparent at 0 to opaque black at 270, and the line marks the far edge. RadarMask
// is 20 black wedges of 10 degrees covering 80 to 280 degrees anticlockwise.
void CompileSweepLists() {
    CompileList(ListId::RadarSweep, [] {
        glBegin(GL_TRIANGLES);
        for (int k = 0; k <= 270; k += 5) {
            glColor4d(0, 0, 0, k / 270.0);
            glVertex2d(0, 0);
            Ahead(-k, kMaskRadius);
            Ahead(-k - 5, kMaskRadius);
        }
        glEnd();
        glColor3d(0.1, 0.1, 0.1);
        glBegin(GL_LINES);
        glVertex2d(0, 0);
        Ahead(-275, kMaskRadius);
        glEnd();
    });
    CompileList(ListId::RadarMask, [] {
        glBlack();
        glBegin(GL_TRIANGLES);
        for (int k = 80; k <= 270; k += 10) {
            glVertex2d(0, 0);
            Ahead(-k, kMaskRadius);
            Ahead(-k - 10, kMaskRadius);
        }
        glEnd();
    });
}

void PlacePicture() {
    const double lat = Sim.Latitude, lon = Sim.Longitude, f = MapUnitsPerNm();
    // u is map units per degree of latitude and v is map units per degree of longitude at this
    // latitude. x and y are the signed east and north offsets of the picture centre.
    double u = CalcDistance(lat, lon, lat + 1, lon) * f;
    const double v = CalcDistance(lat, lon, lat + 0.000001, lon + 1) * f;
    const double y =
        SignOf(Nav.WxCentreLat - lat) * CalcDistance(lat, lon, Nav.WxCentreLat, lon) * f;
    const double x =
        SignOf(Nav.WxCentreLon - lon) * CalcDistance(lat, lon, lat + 0.000001, Nav.WxCentreLon) * f;
    PushedMatrix m;
    glTranslated(x, y, 0);
    // With a mode code above 100, both axes use the longitude scale.
    if (std::floor(Nav.WxHeader[3]) > 100) u = v;
    if (Nav.WxWideImage) {
        glRotated(-Nav.MapRotation, 0, 0, 1);
        glRotated(-HdgDiff(static_cast<float>(Nav.WxHeader[2]), static_cast<float>(Sim.Heading)), 0,
                  0, 1);
    } else {
        glRotated(Sim.MagVarNeg, 0, 0, 1);
    }
    // Scales by a tenth of the degree sizes; both signs are negated, which turns the mirrored
    // quad.
    glScaled(-v / 10, -u / 10, 1);
    float tint[3];
    WxTint(Display.NDRange, tint);
    // The list sets no colour before its vertices, so this tint is the one the texture is
    // modulated with.
    glColor3fv(tint);
    if (Nav.WxWideImage) {
        glScaled(0.151, 0.151, 1);
        glTranslated(0, -48, 0);
    } else {
        glScaled(0.235, 0.235, 1);
    }
    glCallList(ListId::WeatherImage);
}

void DrawSweep() {
    const double now = MonotonicSeconds();
    if (Settings.ShowSweep && Nav.WxSweepTime != 0) {
        // The angle advances 45 degrees per second of elapsed time; a 0.02 s frame turns it 0.9
        // degrees. A zero WxSweepTime skips both the advance and the drawing. The time is stored
        // even while the sweep is hidden, so switching it on does not jump.
        Nav.WxSweepAngle += std::fabs(Nav.WxSweepTime - now) * kSweepDegreesPerSecond;
        PushedMatrix m;
        glRotated(-Nav.WxSweepAngle, 0, 0, 1);
        TranslucentDrawing blend;
        glCallList(ListId::RadarSweep);
    }
    Nav.WxSweepTime = now;
}

// Largest disc first, so each smaller one covers the centre of the last: red 126–252, yellow
// 63–126, green 31.5–63, black inside.
void DrawTestDiscs() {
    glRed();
    glCircleFill(0, 0, 252);
    glYellow();
    glCircleFill(0, 0, 126);
    glGreen();
    glCircleFill(0, 0, 63);
    glBlack();
    glCircleFill(0, 0, 31.5);
}

// The black half disc that turns away at 15 degrees a second and uncovers the discs.
void DrawTestCover(double seconds) {
    PushedMatrix m;
    // The cover starts turned 180 degrees and reaches 0 after 12 s; after 6 s it is at 90 degrees.
    glRotated(180 - kTestTurnDegreesPerSecond * seconds, 0, 0, 1);
    glBlack();
    glBegin(GL_TRIANGLES);
    for (int a = 0; a < 181; ++a) {
        glVertex2d(0, 0);
        glVertex2d(251 * MyCos(a), 251 * MySin(a));
        glVertex2d(251 * MyCos(a + 1), 251 * MySin(a + 1));
    }
    glEnd();
}

// Two magenta sectors between radius 50.2 and 251: 170–185 degrees (3 quads) and −10–10 degrees (4
// quads), measured from the x axis.
void DrawTestBands() {
    glNavMagenta();
    glBegin(GL_QUADS);
    auto band = [](int from, int to) {
        for (int a = from; a < to; a += 5) {
            glVertex2d(50.2 * MyCos(a), 50.2 * MySin(a));
            glVertex2d(251 * MyCos(a), 251 * MySin(a));
            glVertex2d(251 * MyCos(a + 5), 251 * MySin(a + 5));
            glVertex2d(50.2 * MyCos(a + 5), 50.2 * MySin(a + 5));
        }
    };
    band(170, 185);
    band(-10, 10);
    glEnd();
}

}  // namespace

WxPictureSize WxPictureSizeForLength(uint64_t length) {
    if (length == 256u * 256u * 3u + kWxTrailerSize) return {256, 256};
    if (length == 640u * 320u * 3u + kWxTrailerSize) return {640, 320};
    return {};
}

// Above 9999 only the wide layout is flagged, and WxTilt is untouched. Otherwise 123.5 gives tilt
// 3.5, and 215 gives tilt −5 with turbulence. Codes of 100 or less leave WxTilt as it was.
void DecodeWxCode(double code) {
    Nav.WxTurbulence = 0;
    Nav.WxWideImage = 0;
    if (code > 9999) {
        Nav.WxWideImage = -1;
        return;
    }
    const double n = std::floor(code);
    if (n > 100) Nav.WxTilt = code - 120;
    if (n > 200) {
        Nav.WxTurbulence = -1;
        Nav.WxTilt = code - 220;
    }
}

void WxTint(double range, float rgb[3]) {
    // Example: 40 NM gives s = 2, green. 160 NM gives s = 4, grey 0.5. 640 NM gives s = 8, white.
    const double s = std::sqrt(range / 10);
    if (s <= 2) {
        rgb[0] = 0, rgb[1] = 0.4f, rgb[2] = 0;
        return;
    }
    rgb[0] = rgb[1] = rgb[2] = static_cast<float>(s / 8);
}

void LoadWxImage() {
    // The message passes below can re-enter through the radar switch; wxLoading turns those calls
    // away.
    if (!Settings.ShowRadar || wxLoading || !Program.OpenGLReady) return;
    BusyScope busy(wxLoading);
    GenerateTextureNames();
    ProcessMainWindowMessages();
    CopyPicture();
    ProcessMainWindowMessages();
    // Cleared before reading, so a failed read makes DrawWxRadar draw nothing rather than a stale
    // picture.
    Nav.WxImageLoaded = false;
    if (!FileExists(kWxFile)) return;
    WxPictureSize size;
    if (!ReadPicture(size)) return;
    // Saves the enable and texture state so the upload leaves it as the caller had it.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    UploadRgbTexture(Kit.TextureIds[1], size.rowLength, size.rows, Nav.WxImageBytes.data());
    glPopAttrib();
    CompilePictureList(size);
    Nav.WxImageLoaded = true;
}

void DrawWxRadar() {
    if (!Settings.ShowRadar || !Nav.WxImageLoaded) return;
    Nav.WxCentreLat = Nav.WxHeader[0];
    Nav.WxCentreLon = Nav.WxHeader[1];
    DecodeWxCode(Nav.WxHeader[3]);
    // When the list is missing, it is loaded this frame and drawn from the next one.
    if (!glIsList(ListId::WeatherImage)) {
        LoadWxImage();
        return;
    }
    PlacePicture();
    if (!glIsList(ListId::RadarSweep)) CompileSweepLists();
    DrawSweep();
}

void CrtWxrtest(double x, double y, const char* opt) {
    if (!Display.WxrTestOn) return;
    // "c" selects the rose layout, with a smaller window and a 0.54 scale.
    const bool rose = std::string_view(opt) == "c";
    if (rose)
        ScissorSetND(x - 160, y, 320, 315);
    else
        ScissorSetND(x - 170, y - 40, 340, 315);
    PushedMatrix m;
    glTranslated(x, y, 0);
    if (rose) glScaled(0.54, 0.54, 1);
    const double now = MonotonicSeconds();
    // The start is taken on the first drawn frame and is not reset here.
    if (Nav.WxrTestStart == 0) Nav.WxrTestStart = now;
    DrawTestDiscs();
    DrawTestCover(std::fabs(Nav.WxrTestStart - now));
    // Outside the rose only the bands turn with the heading; the discs and cover stay fixed.
    if (!rose) glRotated(-Sim.Heading, 0, 0, 1);
    DrawTestBands();
    glBlack();
    // Blacks out the pattern below the origin, 400 units wide and 80 deep.
    glRectf(-200, 0, 200, -80);
    glRed();
    glText("WINDSHEAR", 80, 180, 0, 14);
    glamber();
    glText("SYS", -150, 100, 0, 10);
    glText("TEST", -150, 90, 0, 10);
    ScissorReSet();
}
