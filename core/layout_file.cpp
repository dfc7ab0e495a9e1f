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

template <typename T>
void Fix(T& value, T fallback, bool bad, const char* name) {
    if (!bad) return;
    // A zero page or zoom is what a new or short record holds: replaced without a log line.
    if (value != T{})
        LogMsg(std::string("Layout: ") + name + " out of range, replaced by its default");
    value = fallback;
}

template <typename T, size_t N>
void FixNonFinite(std::array<T, N>& values, T fallback, const char* name) {
    for (T& v : values) Fix(v, fallback, !std::isfinite(v), name);
}

bool ReadLayoutFile(const std::string& path) {
    std::string bytes;
    if (!FileExists(path) || !ReadWholeFile(path, bytes)) return false;
    if (bytes.size() != LayoutRecordSize)
        LogMsg("Layout: " + path + " holds " + std::to_string(bytes.size()) + " bytes instead of " +
               std::to_string(LayoutRecordSize));
    DecodeLayout(bytes, Layout);
    ValidateLayout(Layout);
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
    Fix<int16_t>(l.Page, 1, l.Page < 1 || l.Page > 10, "Page");
    Fix<int16_t>(l.StbySelect, 0, l.StbySelect < 0 || l.StbySelect > 4, "StbySelect");
    Fix<int16_t>(l.TrafficMode, 0, l.TrafficMode < 0 || l.TrafficMode > 3, "TrafficMode");
    Fix<int16_t>(l.NDPlanIndex, 0, l.NDPlanIndex < 0, "NDPlanIndex");
    FixNonFinite(l.X1, 0.0, "X1");
    FixNonFinite(l.Y1, 0.0, "Y1");
    FixNonFinite(l.X2, 0.0, "X2");
    FixNonFinite(l.Y2, 0.0, "Y2");
    for (double& z : l.Zoom1) Fix(z, -200.0, !std::isfinite(z) || z == 0, "Zoom1");
    for (double& z : l.Zoom2) Fix(z, -200.0, !std::isfinite(z) || z == 0, "Zoom2");
    FixNonFinite(l.StbySize, 0.0f, "StbySize");
    FixNonFinite(l.NDZoomAdjust, 0.0f, "NDZoomAdjust");
}

std::string LayoutFileName() {
    return Program.IniBaseName + (Settings.IPT.empty() ? ".set" : ".iset");
}

bool LoadLayout() {
    if (ReadLayoutFile(LayoutFileName())) return true;
    return !Settings.IPT.empty() && ReadLayoutFile(Program.IniBaseName + ".set");
}

bool SaveLayout() {
    return ReplaceFileAtomically(LayoutFileName(), EncodeLayout(Layout), LayoutFileName() + ".tmp");
}
