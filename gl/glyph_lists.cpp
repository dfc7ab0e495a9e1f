#include "gl/glyph_lists.h"

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/glyph_runs.h"
#include "gl/relist.h"
#include "platform/outline_font.h"
#include "platform/window.h"

namespace {

// The digital face's outline lists are asked for with the extrusion of the original
// request; outline loops have no depth, so it changes nothing.
constexpr float kDigitalOutlineExtrusion = 0.2f;

std::string FaceOf(const FontRequest& request) {
    const auto* name = reinterpret_cast<const char*>(request.faceName);
    return std::string(name, std::find(name, name + sizeof request.faceName, '\0'));
}

// Compiles one kind of list for `count` codes from the first glyph code and keeps what
// each list draws for the runs of glyphs.
void BuildKind(const std::shared_ptr<OutlineFont>& font, int count, int base, float extrusion,
               GlyphFormat format) {
    std::vector<GlyphShape> shapes(static_cast<size_t>(count));
    const unsigned first = static_cast<unsigned>(base + kFirstGlyphCode);
    font->buildLists(kFirstGlyphCode, count, first, Program.FontDeviation, extrusion, format,
                     nullptr, shapes.data());
    KeepGlyphShapes(first, shapes, {font, kFirstGlyphCode, format == GlyphFormat::Lines});
}

// One face's filled and outline lists. The filled glyphs are flat: every text routine
// flattens z, so an extruded back face and sides would be drawn for nothing.
void BuildFace(const FontRequest& request, int count, int filledBase, int outlineBase,
               float outlineExtrusion) {
    auto font = std::make_shared<OutlineFont>();
    if (!font->select(FaceOf(request))) {
        LogMsg("no outline face for " + FaceOf(request), false);
        return;
    }
    BuildKind(font, count, filledBase, 0.0f, GlyphFormat::Polygons);
    BuildKind(font, count, outlineBase, outlineExtrusion, GlyphFormat::Lines);
}

std::string InCurrentFolder(const std::string& name) {
    std::error_code ec;
    return (std::filesystem::current_path(ec) / name).string();
}

}  // namespace

int32_t StrToByteArray(std::span<uint8_t> buf, std::string_view s) {
    if (s.empty() || buf.empty()) return 0;
    const size_t n = std::min(s.size(), buf.size() - 1);
    std::copy_n(reinterpret_cast<const uint8_t*>(s.data()), n, buf.begin());
    buf[n] = 0;
    return 0;
}

void CreateGLFont(int32_t& base, const std::string& face) {
    Program.FontDeviation = 0;
    FontRequest request;
    StrToByteArray(request.faceName, face);
    base = static_cast<int32_t>(glGenLists(kReservedListNames));
    if (base == 0) return;
    BuildFace(request, kTextGlyphCount, kMainFilledBase, kMainOutlineBase, 0.0f);
    StrToByteArray(request.faceName, "arial");
    BuildFace(request, kTextGlyphCount, kSecondFilledBase, kSecondOutlineBase, 0.0f);
    StrToByteArray(request.faceName, "qodigital");
    BuildFace(request, kDigitalGlyphCount, kDigitalFilledBase, kDigitalOutlineBase,
              kDigitalOutlineExtrusion);
}

void CheckFont() {
    if (FindFace(Settings.Font).family == Settings.Font) {
        LogMsg("font installed", false);
    } else {
        LogMsg("font not installed", false);
        LogMsg("adding font", false);
        if (FileExists("qolmfd.ttf")) SafeFileCopy("qolmfd.ttf", "fmfd.qot");
        if (FileExists("qodigital.ttf")) SafeFileCopy("qodigital.ttf", "fmfdd.qot");
        if (FileExists("fmfdd.qot")) AddApplicationFont(InCurrentFolder("fmfdd.qot"));
        int added = FileExists("fmfd.qot") ? AddApplicationFont(InCurrentFolder("fmfd.qot")) : 0;
        LogMsg("font result " + std::to_string(added), false);
        Program.FontFile = "fmfd.qot";
        ProcessMainWindowMessages();
        std::string reported = FindFace(Settings.Font).family;
        if (reported == Settings.Font) {
            LogMsg("font loaded OK", false);
        } else {
            LogMsg("font NOT loaded OK", false);
            LogMsg("font " + reported, false);
        }
    }
    SetupForm();
}

void SetupForm() {
    int32_t base = 0;
    CreateGLFont(base, Settings.Font);
    Relist();
}
