/*
 * Loads the bezel picture: a raw RGB file whose length must give a square, or rows of
 * kTextureRowLength pixels. The picture is uploaded into the first of two texture names and
 * compiled into kBezelList, a centred quad, and DoBitmap then draws that list scaled to each
 * display's size from Layout. When PanelBitmapOn is set, DoBitmap paints a plain panel instead.
 * Shared state lives in Kit (texture ids, bytes, load flag, picture size). The texture names, the
 * upload and the list all need a current rendering context.
 */
#include "gl/textures.h"

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/clock.h"
#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/display_state.h"
#include "core/state/kit_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/colours.h"
#include "platform/window.h"

void GenerateTextureNames() {
    if (Kit.TexturesGenerated) return;
    // Name 0 holds the bezel picture and name 1 the weather image. Both are made once per run.
    glGenTextures(1, &Kit.TextureIds[0]);
    glGenTextures(1, &Kit.TextureIds[1]);
    Kit.TexturesGenerated = true;
    if (Program.MainWindow) Program.MainWindow->processPendingMessages();
}

namespace {

// Reads the whole image file; refuses (and logs) a length that is no valid square image.
bool readImage(const std::string& path, TextureSize& size) {
    std::error_code ec;
    const auto length = std::filesystem::file_size(path, ec);
    // With an error code, file_size does not throw. A missing or empty file is refused without a
    // log line.
    if (ec || length == 0) return false;
    size = TextureSizeForLength(static_cast<long long>(length));
    if (!size.valid) {
        LogMsg("bezel image " + path + " refused: " + std::to_string(length) +
                   " bytes are no RGB image, square or in rows of " +
                   std::to_string(kTextureRowLength) + " pixels, of at most " +
                   std::to_string(kMaxTextureSide) + " pixels a side",
               true);
        return false;
    }
    std::string bytes, why;
    if (ReadFilePart(path, 0, static_cast<size_t>(length), bytes, &why) != FileTake::Done) {
        LogMsg("bezel image " + path + " could not be read (" + why + ")", true);
        // The buffer is cleared so that the bytes of an earlier picture are not kept.
        Kit.TextureBytes.clear();
        return false;
    }
    Kit.TextureBytes.assign(bytes.begin(), bytes.end());
    return true;
}

void uploadWeatherImage() {
    if (!Nav.WxImageLoaded) return;
    const auto w = static_cast<GLsizei>(Nav.WxImageHeight);
    const auto h = static_cast<GLsizei>(Nav.WxImageWidth);
    // The upload is skipped when fewer bytes are held than w x h RGB pixels need.
    if (w <= 0 || h <= 0 || Nav.WxImageBytes.size() < static_cast<size_t>(w) * h * 3) return;
    glBindTexture(GL_TEXTURE_2D, Kit.TextureIds[1]);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, Nav.WxImageBytes.data());
}

void compileBezelList() {
    // The quad is centred on the origin with a side of about TextureHeight, and the texture
    // coordinates span the whole picture.
    const auto h = static_cast<float>(RoundHalfEven(Kit.TextureHeight / 2.0));
    glNewList(kBezelList, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, Kit.TextureIds[0]);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-h, -h);
    glTexCoord2f(0, 1);
    glVertex2f(-h, h);
    glTexCoord2f(1, 1);
    glVertex2f(h, h);
    glTexCoord2f(1, 0);
    glVertex2f(h, -h);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

bool samePair(int a, int b) {
    // Displays 4 to 11 come in these pairs. Two numbers match when both lie in the same pair, so a
    // number always matches itself.
    static constexpr int kPairs[4][2] = {{4, 5}, {6, 7}, {8, 9}, {10, 11}};
    for (const auto& p : kPairs)
        if ((a == p[0] || a == p[1]) && (b == p[0] || b == p[1])) return true;
    return false;
}

bool pairedDisplay(int n) {
    return n >= 4 && n <= 11;
}

void paintedPanel(int16_t n, float f, int16_t x, int16_t y) {
    glPushMatrix();
    glTranslatef(static_cast<float>(Layout.BitmapX[n]), static_cast<float>(Layout.BitmapY[n]), 0);
    // An f of 0 leaves the scale unchanged.
    if (f != 0) glScalef(f, f, 0);
    glTranslatef(x, y, 0);
    glColor3f(0, 0, 0);
    glRectf(-200, -200, 200, 200);
    // The side strips use the same hue as the lower edge, only lighter: the components are divided
    // by 180 instead of 220.
    glColor3f(120.0f / 180, 110.0f / 180, 90.0f / 180);
    glRectf(-200, -200, -215, 200);
    glRectf(200, -200, 215, 200);
    glColor3f(120.0f / 220, 110.0f / 220, 90.0f / 220);
    glRectf(-200, -202, 200, -200);
    if (n == 5) {
        glColor3f(120.0f / 180, 110.0f / 180, 90.0f / 180);
        glRectf(-130, -203, 130, -223);
        glColor3f(0, 0, 0);
        glLineWidth(4);
        // The line strip of display 5 is mirrored to the other side according to CaptainSide.
        const float side = Settings.CaptainSide ? 1.0f : -1.0f;
        glBegin(GL_LINE_STRIP);
        glVertex2f(240 * side, 210);
        glVertex2f(240 * side, -230);
        glVertex2f(210 * side, -230);
        glVertex2f(210 * side, -430);
        glEnd();
    }
    glPopMatrix();
}

void applySmoothing() {
    if (Settings.Quality) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
        glEnable(GL_LINE_SMOOTH);
    } else {
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
        // Without Quality the line-smoothing text option is also switched off, so text is then
        // drawn without its outline pass.
        Settings.FontSmoothViaLines = 0;
    }
}

}  // namespace

TextureSize TextureSizeForLength(long long bytes) {
    TextureSize size;
    // For example, 196608 bytes give 65536 pixels, a 256 x 256 square if within the limit. A
    // length that is not a multiple of 3 is refused.
    if (bytes <= 0 || bytes % 3 != 0) return size;
    const long long pixels = bytes / 3;
    const long long maxSide = kMaxTextureSide;
    // The total is checked before the square root, so an oversized file is refused whatever its
    // shape. The row case checks its row count again further down.
    if (pixels > maxSide * maxSide) return size;
    const auto side = static_cast<long long>(std::llround(std::sqrt(static_cast<double>(pixels))));
    // The rounded root is squared back, so only an exact square passes as square.
    if (side * side == pixels) {
        size = {true, static_cast<int>(side), static_cast<int>(side)};
    } else if (pixels % kTextureRowLength == 0) {
        const long long rows = pixels / kTextureRowLength;
        if (rows <= maxSide) size = {true, kTextureRowLength, static_cast<int>(rows)};
    }
    return size;
}

namespace {

// A missing image is looked for again at most once a second, not on every cycle: each look
// at a missing name reads the whole folder.
bool FrameFileFound() {
    const double now = MonotonicSeconds();
    // Within one second of the last miss, the file is reported missing without touching the disk.
    // A time of 0 means no miss has been recorded.
    if (Kit.FrameFileMissingTime != 0 && std::fabs(now - Kit.FrameFileMissingTime) < 1)
        return false;
    if (FileExists(Settings.FrameFile)) return true;
    Kit.FrameFileMissingTime = now;
    return false;
}

}  // namespace

void LoadTextureFile() {
    if (Kit.FrameTextureLoaded || !Settings.Framed || !Program.RunWithData) return;
    GenerateTextureNames();
    if (Settings.FrameFile.empty() || !FrameFileFound()) return;
    // Because this flag returns the function at once, a changed file is read again only after the
    // flag is cleared.
    Kit.FrameTextureLoaded = true;  // a failed load is not retried every cycle
    Kit.TextureHeight = 0;          // no picture unless this file loads
    Kit.TextureWidth = 0;
    TextureSize size;
    if (!readImage(ResolvePathNoCase(Settings.FrameFile), size)) return;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // A picture larger than the driver's texture limit is refused and its bytes dropped.
    if (size.rowLength > maxSize || size.rows > maxSize) {
        LogMsg("bezel image " + Settings.FrameFile + " refused: wider than the driver's " +
                   std::to_string(maxSize) + " pixels",
               true);
        Kit.TextureBytes.clear();
        return;
    }
    Kit.TextureHeight = static_cast<float>(size.rowLength);
    Kit.TextureWidth = static_cast<float>(size.rows);
    glEnable(GL_TEXTURE_2D);
    // RGB rows are packed with no padding. For example, a row 255 pixels wide is 765 bytes long,
    // which the default 4-byte alignment would misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The weather image is uploaded only here, when a bezel picture loads.
    uploadWeatherImage();
    UploadRgbTexture(Kit.TextureIds[0], size.rowLength, size.rows, Kit.TextureBytes.data());
    glDisable(GL_TEXTURE_2D);
    // The list is compiled after TextureHeight is set, because the quad's size is taken from it.
    compileBezelList();
}

void UploadRgbTexture(uint32_t id, int rowLength, int rows, const void* pixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, rowLength, rows, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    GLint filter = GL_NEAREST;
    if (Settings.BitmapSmooth) {
        // Clamping is set only together with linear filtering. Otherwise the texture keeps its
        // default wrap.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        filter = GL_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

void DoBitmap(int16_t n, float f, int16_t x, int16_t y) {
    if (Settings.IPT.empty()) Display.PanelBitmapOn = 0;
    const bool indexed = n >= 0 && n <= 13;
    if (Display.PanelBitmapOn != 0) {
        if (indexed) paintedPanel(n, f, x, y);
        return;
    }
    // Drawing needs a loaded picture of positive size and FramedRequest to be set.
    if (!Kit.FrameTextureLoaded || !Settings.FramedRequest || Kit.TextureHeight <= 0) return;
    Settings.Framed = true;
    const int index = Display.BitmapIndex;
    // BitmapIndex is cleared unless it names this display, or for displays 4 to 11 its pair
    // partner. For example, with n = 5 an index of 4 is kept and an index of 6 is cleared.
    if (pairedDisplay(n) ? !samePair(n, index) : index != n) Display.BitmapIndex = 0;
    // Displays outside 0 to 13, other than kFreeBitmap, draw nothing.
    if (n != kFreeBitmap && !indexed) return;
    glColor3f(1, 1, 1);
    int half = 220;
    if (n != kFreeBitmap) {
        // A size of 0 or less is replaced by 220 and stored in Layout.
        if (Layout.BitmapSize[n] <= 0) Layout.BitmapSize[n] = 220;
        half = Layout.BitmapSize[n];
    }
    glPushMatrix();
    if (n != kFreeBitmap)
        glTranslatef(static_cast<float>(Layout.BitmapX[n]), static_cast<float>(Layout.BitmapY[n]),
                     0);
    // Scales the quad to 2 x half units. For example, half 220 with TextureHeight 512 gives k ≈
    // 0.86, a picture 440 units wide.
    const float k = 2.0f * static_cast<float>(half) / Kit.TextureHeight;
    glScalef(k, k, 1);
    glCallList(kBezelList);
    glPopMatrix();
    glLineWidth(1.0f);
    // Line width, blending and smoothing are set afresh after each picture, following
    // Settings.Quality.
    applySmoothing();
}

void doBitmapXY(double x, double y, double f) {
    // A pushed matrix instead of undoing the scale, so a scale of 0 cannot spoil the frame.
    const auto ff = static_cast<float>(f);
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glScalef(ff, ff, ff);
    // The free bitmap is drawn at the current origin with a half-side of 220, so f scales that
    // 440-unit picture.
    DoBitmap(kFreeBitmap, 0, 0, 0);
    glPopMatrix();
}
