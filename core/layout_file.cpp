#include "core/layout_file.h"

#include <cmath>

#include "core/byte_record.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"

namespace {

// Hands every field of the record to io in file order.
template <typename IO, typename L>
void Transfer(IO& io, L& l) {
    io.Field(l.Page);
    io.Field(l.ItemShiftX);
    io.Field(l.X1);
    io.Field(l.Y1);
    io.Field(l.Zoom1);
    io.Field(l.X2);
    io.Field(l.Y2);
    io.Field(l.Zoom2);
    io.Field(l.WinTop);
    io.Field(l.WinLeft);
    io.Field(l.WinWidth);
    io.Field(l.WinHeight);
    io.Field(l.WindowState);
    io.Field(l.SpareLong);
    io.Field(l.NDMode);
    io.Field(l.NDPlanIndex);
    io.Field(l.ItemTableA);
    io.Field(l.ItemTableB);
    io.Field(l.ItemTableC);
    io.Field(l.ItemTableD);
    io.Field(l.ItemTableE);
    io.Field(l.ItemTableF);
    io.Field(l.ItemTableG);
    io.Field(l.ItemTableH);
    io.Field(l.SavedNDRange);
    io.Field(l.SavedEfisOptions);
    io.Field(l.MetricAltitude);
    io.Field(l.StandbyOverlay);
    io.Field(l.Reserved32);
    io.Field(l.StbyX);
    io.Field(l.StbyY);
    io.Field(l.StbySelect);
    io.Field(l.StbySize);
    io.Field(l.BitmapX);
    io.Field(l.BitmapY);
    io.Field(l.BitmapSize);
    io.Field(l.NDZoomAdjust);
    io.Field(l.TrafficMode);
    io.Field(l.LayoutInit);
    io.Field(l.SavedSdPage);
}

// Instrument positions, shifts and bezel fields farther out than the drawing's far plane
// (600000 units) can never be seen at any zoom.
constexpr int32_t kPositionLimit = 600000;
// Window fields in twips: 15 twips per pixel of a 16-bit pixel coordinate.
constexpr int32_t kTwipsLimit = 32767 * 15;
constexpr int16_t kLargestNDRange = 640;
constexpr int16_t kLargestSdPage = 20;

template <typename T>
void Fix(T& value, T fallback, bool bad, const char* name) {
    if (!bad) return;
    LogMsg(std::string("Layout: ") + name + " out of range, replaced by its default");
    value = fallback;
}

template <typename T, size_t N>
void FixNonFinite(std::array<T, N>& values, T fallback, const char* name) {
    for (T& v : values) Fix(v, fallback, !std::isfinite(v), name);
}

template <typename T, size_t N>
void FixOutside(std::array<T, N>& values, T low, T high, const char* name) {
    for (T& v : values) Fix<T>(v, 0, v < low || v > high, name);
}

void FixPositions(std::array<int32_t, 4>& values, const char* name) {
    FixOutside<int32_t>(values, -kPositionLimit, kPositionLimit, name);
}

// A new or short record holds page 0 and zooms of 0: page 1, zoom -200 on each page 1 to 10,
// and the window opens maximised. Page 0's entries are not used and stay as they are.
void ApplyStartDefaults(LayoutSettings& l) {
    const auto maximised = LayoutSettings{}.WindowState;
    if (l.Page == 0) {
        l.Page = 1;
        l.WindowState = maximised;
    }
    for (size_t page = 1; page < l.Zoom1.size(); ++page) {
        for (double* zoom : {&l.Zoom1[page], &l.Zoom2[page]}) {
            if (*zoom != 0) continue;
            *zoom = -200;
            l.WindowState = maximised;
        }
    }
}

void ValidateViews(LayoutSettings& l) {
    FixNonFinite(l.X1, 0.0, "X1");
    FixNonFinite(l.Y1, 0.0, "Y1");
    FixNonFinite(l.X2, 0.0, "X2");
    FixNonFinite(l.Y2, 0.0, "Y2");
    FixNonFinite(l.Zoom1, -200.0, "Zoom1");
    FixNonFinite(l.Zoom2, -200.0, "Zoom2");
    FixNonFinite(l.StbySize, 0.0f, "StbySize");
    FixNonFinite(l.NDZoomAdjust, 0.0f, "NDZoomAdjust");
}

void ValidateWindow(LayoutSettings& l) {
    const LayoutSettings d{};
    Fix(l.WindowState, d.WindowState, l.WindowState < 0 || l.WindowState > 2, "WindowState");
    FixOutside<int32_t>(l.WinTop, -kTwipsLimit, kTwipsLimit, "WinTop");
    FixOutside<int32_t>(l.WinLeft, -kTwipsLimit, kTwipsLimit, "WinLeft");
    FixOutside<int32_t>(l.WinWidth, 0, kTwipsLimit, "WinWidth");
    FixOutside<int32_t>(l.WinHeight, 0, kTwipsLimit, "WinHeight");
}

void ValidatePositions(LayoutSettings& l) {
    Fix<int32_t>(l.ItemShiftX, 0, l.ItemShiftX < -kPositionLimit || l.ItemShiftX > kPositionLimit,
                 "ItemShiftX");
    FixPositions(l.ItemTableE, "ItemTableE");
    FixPositions(l.ItemTableF, "ItemTableF");
    FixPositions(l.ItemTableG, "ItemTableG");
    FixPositions(l.ItemTableH, "ItemTableH");
    FixOutside<int32_t>(l.StbyX, -kPositionLimit, kPositionLimit, "StbyX");
    FixOutside<int32_t>(l.StbyY, -kPositionLimit, kPositionLimit, "StbyY");
    FixOutside<int32_t>(l.BitmapX, -kPositionLimit, kPositionLimit, "BitmapX");
    FixOutside<int32_t>(l.BitmapY, -kPositionLimit, kPositionLimit, "BitmapY");
    FixOutside<int32_t>(l.BitmapSize, -kPositionLimit, kPositionLimit, "BitmapSize");
}

void ValidateModes(LayoutSettings& l) {
    Fix<int16_t>(l.Page, 1, l.Page < 1 || l.Page > 10, "Page");
    Fix<int16_t>(l.StbySelect, 0, l.StbySelect < 0 || l.StbySelect > 4, "StbySelect");
    Fix<int16_t>(l.TrafficMode, 0, l.TrafficMode < 0 || l.TrafficMode > 3, "TrafficMode");
    Fix<int16_t>(l.NDMode, 0, l.NDMode < 0 || l.NDMode > 2, "NDMode");
    Fix<int16_t>(l.NDPlanIndex, 0, l.NDPlanIndex < 0, "NDPlanIndex");
    Fix<int16_t>(l.SavedNDRange, 0, l.SavedNDRange < 0 || l.SavedNDRange > kLargestNDRange,
                 "SavedNDRange");
    Fix<int16_t>(l.SavedSdPage, 0, l.SavedSdPage < 0 || l.SavedSdPage > kLargestSdPage,
                 "SavedSdPage");
}

bool ReadLayoutFile(const std::string& path) {
    std::string bytes;
    if (!FileExists(path) || !ReadWholeFile(path, bytes)) return false;
    if (bytes.size() != LayoutRecordSize)
        LogMsg("Layout: " + path + " holds " + std::to_string(bytes.size()) + " bytes instead of " +
               std::to_string(LayoutRecordSize));
    DecodeLayout(bytes, Layout);
    return true;
}

}  // namespace

std::string EncodeLayout(const LayoutSettings& layout) {
    RecordWriter w;
    Transfer(w, layout);
    return w.Bytes();
}

void DecodeLayout(std::string_view bytes, LayoutSettings& layout) {
    RecordReader r(bytes);
    Transfer(r, layout);
}

void ValidateLayout(LayoutSettings& l) {
    ApplyStartDefaults(l);
    ValidateModes(l);
    ValidateViews(l);
    ValidateWindow(l);
    ValidatePositions(l);
}

std::string LayoutFileName() {
    return Program.IniBaseName + (Settings.IPT.empty() ? ".set" : ".iset");
}

bool LoadLayout() {
    bool read = ReadLayoutFile(LayoutFileName()) ||
                (!Settings.IPT.empty() && ReadLayoutFile(Program.IniBaseName + ".set"));
    ValidateLayout(Layout);
    return read;
}

bool SaveLayout() {
    return ReplaceFileAtomically(LayoutFileName(), EncodeLayout(Layout), LayoutFileName() + ".tmp");
}
