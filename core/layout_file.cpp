/*
 * Reads, checks and writes the window-layout record kept in the shared Layout. Transfer lists the
 * fields in file order, and it is run by a RecordWriter to encode and by a RecordReader to decode,
 * so both directions stay in step. LoadLayout reads the file and then always runs ValidateLayout.
 * ValidateLayout first fills in start defaults, then replaces values out of range by defaults and
 * notes each one in a single LoadReport. SaveLayout writes through a temporary file that is
 * renamed over the layout file.
 */
#include "core/layout_file.h"

#include <cmath>

#include "core/byte_record.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"

namespace {

// Hands every field of the record to io in file order.
template <typename IO, typename L>
void Transfer(IO& io, L& l) {
    // This order is the file format. Moving, adding or removing a line shifts every later field,
    // for reading and for writing alike.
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
constexpr int16_t kLargestNDRange = 640;
constexpr int16_t kLargestSdPage = 20;

// Leaves value untouched unless bad. When bad, it notes the field by name in the report and stores
// fallback.
template <typename T>
void Fix(T& value, T fallback, bool bad, const std::string& name, LoadReport& report) {
    if (!bad) return;
    report.Note("field", "out of range, default used", name);
    value = fallback;
}

// "WinTop[3]": an element of a per-page or per-item field.
std::string Element(const char* name, size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

// Catches only NaN and infinity; a finite value of any size passes. For example, a NaN in Zoom1[3]
// becomes -200 and is reported as "Zoom1[3]".
template <typename T, size_t N>
void FixNonFinite(std::array<T, N>& values, T fallback, const char* name, LoadReport& report) {
    for (size_t i = 0; i < N; ++i)
        Fix(values[i], fallback, !std::isfinite(values[i]), Element(name, i), report);
}

// Both bounds are inclusive. The fallback is always 0, whatever the range: a WinWidth of -5 (range
// 0 to 491505) becomes 0.
template <typename T, size_t N>
void FixOutside(std::array<T, N>& values, T low, T high, const char* name, LoadReport& report) {
    for (size_t i = 0; i < N; ++i)
        Fix<T>(values[i], 0, values[i] < low || values[i] > high, Element(name, i), report);
}

void FixPositions(std::array<int32_t, 4>& values, const char* name, LoadReport& report) {
    FixOutside<int32_t>(values, -kPositionLimit, kPositionLimit, name, report);
}

// A new or short record holds page 0 and zooms of 0: page 1, zoom -200 on each page 1 to 10,
// and the window opens maximised. Page 0's entries are not used and stay as they are.
void ApplyStartDefaults(LayoutSettings& l) {
    // The maximised state is whatever a default-constructed record holds.
    const auto maximised = LayoutSettings{}.WindowState;
    if (l.Page == 0) {
        l.Page = 1;
        l.WindowState = maximised;
    }
    // Starting at 1 leaves page 0's zooms alone. Any zoom still at 0 becomes -200 and also forces
    // the window state.
    for (size_t page = 1; page < l.Zoom1.size(); ++page) {
        for (double* zoom : {&l.Zoom1[page], &l.Zoom2[page]}) {
            if (*zoom != 0) continue;
            *zoom = -200;
            l.WindowState = maximised;
        }
    }
}

void ValidateViews(LayoutSettings& l, LoadReport& report) {
    FixNonFinite(l.X1, 0.0, "X1", report);
    FixNonFinite(l.Y1, 0.0, "Y1", report);
    FixNonFinite(l.X2, 0.0, "X2", report);
    FixNonFinite(l.Y2, 0.0, "Y2", report);
    FixNonFinite(l.Zoom1, -200.0, "Zoom1", report);
    FixNonFinite(l.Zoom2, -200.0, "Zoom2", report);
    FixNonFinite(l.StbySize, 0.0f, "StbySize", report);
    FixNonFinite(l.NDZoomAdjust, 0.0f, "NDZoomAdjust", report);
}

void ValidateWindow(LayoutSettings& l, LoadReport& report) {
    const LayoutSettings d{};
    Fix(l.WindowState, d.WindowState, l.WindowState < 0 || l.WindowState > 2, "WindowState",
        report);
    FixOutside<int32_t>(l.WinTop, -kWindowTwipsLimit, kWindowTwipsLimit, "WinTop", report);
    FixOutside<int32_t>(l.WinLeft, -kWindowTwipsLimit, kWindowTwipsLimit, "WinLeft", report);
    FixOutside<int32_t>(l.WinWidth, 0, kWindowTwipsLimit, "WinWidth", report);
    FixOutside<int32_t>(l.WinHeight, 0, kWindowTwipsLimit, "WinHeight", report);
}

void ValidatePositions(LayoutSettings& l, LoadReport& report) {
    Fix<int32_t>(l.ItemShiftX, 0, l.ItemShiftX < -kPositionLimit || l.ItemShiftX > kPositionLimit,
                 "ItemShiftX", report);
    FixPositions(l.ItemTableE, "ItemTableE", report);
    FixPositions(l.ItemTableF, "ItemTableF", report);
    FixPositions(l.ItemTableG, "ItemTableG", report);
    FixPositions(l.ItemTableH, "ItemTableH", report);
    FixOutside<int32_t>(l.StbyX, -kPositionLimit, kPositionLimit, "StbyX", report);
    FixOutside<int32_t>(l.StbyY, -kPositionLimit, kPositionLimit, "StbyY", report);
    FixOutside<int32_t>(l.BitmapX, -kPositionLimit, kPositionLimit, "BitmapX", report);
    FixOutside<int32_t>(l.BitmapY, -kPositionLimit, kPositionLimit, "BitmapY", report);
    FixOutside<int32_t>(l.BitmapSize, -kPositionLimit, kPositionLimit, "BitmapSize", report);
}

void ValidateModes(LayoutSettings& l, LoadReport& report) {
    Fix<int16_t>(l.Page, 1, l.Page < 1 || l.Page > 10, "Page", report);
    Fix<int16_t>(l.StbySelect, 0, l.StbySelect < 0 || l.StbySelect > 4, "StbySelect", report);
    Fix<int16_t>(l.TrafficMode, 0, l.TrafficMode < 0 || l.TrafficMode > 3, "TrafficMode", report);
    Fix<int16_t>(l.NDMode, 0, l.NDMode < 0 || l.NDMode > 2, "NDMode", report);
    // Only a lower bound is checked here; there is no upper limit on the index.
    Fix<int16_t>(l.NDPlanIndex, 0, l.NDPlanIndex < 0, "NDPlanIndex", report);
    Fix<int16_t>(l.SavedNDRange, 0, l.SavedNDRange < 0 || l.SavedNDRange > kLargestNDRange,
                 "SavedNDRange", report);
    Fix<int16_t>(l.SavedSdPage, 0, l.SavedSdPage < 0 || l.SavedSdPage > kLargestSdPage,
                 "SavedSdPage", report);
}

// A missing, empty, hidden or non-regular file returns false without being marked. A file that
// exists but fails to read is kept unread, so the saves at exit leave it alone.
bool ReadLayoutFile(const std::string& path) {
    std::string bytes, why;
    if (!FileExists(path)) return false;
    if (ReadFileWithin(path, kAnyFileSize, bytes, &why) != FileTake::Done) {
        KeepUnreadFile(path, why, "the window layout is not taken from it");
        return false;
    }
    // A wrong size is only logged. DecodeLayout still takes as many fields as the bytes hold, and
    // the later fields keep their earlier values.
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

// ApplyStartDefaults must run first. Without it, page 0 would be reported by ValidateModes and
// reset to 1 without maximising the window. A zoom of 0 is finite, so ValidateViews would never
// replace it.
void ValidateLayout(LayoutSettings& l) {
    LoadReport report("Layout");
    ApplyStartDefaults(l);
    ValidateModes(l, report);
    ValidateViews(l, report);
    ValidateWindow(l, report);
    ValidatePositions(l, report);
}

std::string LayoutFileName() {
    return Program.IniBaseName + (Settings.IPT.empty() ? ".set" : ".iset");
}

// Because of short-circuiting, the ".set" fallback is tried only when IPT is set and the ".iset"
// read gave nothing. With IPT empty, the first name already is ".set". Validation runs even when
// no file was read, so an untouched record still gets its start defaults.
bool LoadLayout() {
    bool read = ReadLayoutFile(LayoutFileName()) ||
                (!Settings.IPT.empty() && ReadLayoutFile(Program.IniBaseName + ".set"));
    ValidateLayout(Layout);
    return read;
}

// The temporary name is the layout name plus ".tmp", in the same folder, so the rename replaces
// the file without leaving a partial one.
bool SaveLayout() {
    return ReplaceFileAtomically(LayoutFileName(), EncodeLayout(Layout), LayoutFileName() + ".tmp");
}
