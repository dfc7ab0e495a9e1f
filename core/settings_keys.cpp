/*
 * Holds the table of settings keys. Each entry gives the lower-case key, the name the writer uses,
 * the pass that reads it, the ValueRule that turns text into the target variable, and an optional
 * read handler and writer. FindSettingsKey matches pass and key for the reader. ApplySettingsValue
 * stores by rule through StoreValue, checks Number keys against DisplayRanges, runs the handler
 * and turns std::overflow_error into a report note. WrittenValue builds the saved text from the
 * key's writer or from the plain form of its rule. Handlers that touch the drawn lists raise a
 * flag, which TakeListRebuildRequest hands over once.
 */
#include "core/settings_keys.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/build_number.h"
#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/layout_file.h"
#include "core/load_report.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/record_start.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/switch_words.h"
#include "core/text_fields.h"

namespace {

// Raised by the list-shaping handlers and cleared only by TakeListRebuildRequest.
SettingsRecord& S = Settings;
bool listRebuildAsked = false;

// Number into a variable of its width; one that does not fit (or is not finite) throws
// std::overflow_error and leaves the variable as it was.
template <typename T>
void StoreNumber(T& target, const std::string& value) {
    const double v = Val(value);
    if constexpr (std::is_same_v<T, int16_t>)
        target = ToInt16(v);
    else if constexpr (std::is_same_v<T, int32_t>)
        target = ToInt32(v);
    else {
        // Checked before the assignment, so "1e400" (infinity from Val) leaves the variable as it
        // was, and ApplySettingsValue notes the value as too large.
        if (!std::isfinite(v)) throw std::overflow_error("not finite");
        target = v;
    }
}

// The value is read as hexadecimal by putting "&h" in front: "ff" gives 255. An empty value, or a
// result of 0, keeps the previous colour. That includes text without hexadecimal digits, which Val
// reads as 0, and it matches ColourText writing 0 as empty.
void StoreColour(int32_t& target, const std::string& value) {
    if (value.empty()) return;
    int32_t colour = target;
    StoreNumber(colour, "&h" + value);
    if (colour != 0) target = colour;
}

// Only number targets are stored. A bool or string target stores nothing here.
void StoreNumberTarget(const SettingTarget& target, const std::string& value) {
    if (auto* i16 = std::get_if<int16_t*>(&target))
        StoreNumber(**i16, value);
    else if (auto* i32 = std::get_if<int32_t*>(&target))
        StoreNumber(**i32, value);
    else if (auto* d = std::get_if<double*>(&target))
        StoreNumber(**d, value);
}

// The values with which a display still works, for the numbers that size, place or scale
// one; a value outside gives way to the setting's default.
struct DisplayRange {
    // The lower-case key, the same as in the key table.
    std::string_view key;
    double low, high;
    double fallback;  // the setting's start value
};

const std::vector<DisplayRange>& DisplayRanges() {
    // Fallbacks come from StartOf(Settings), a record built by its initialisers, not from the
    // values the settings hold now. The list is built on the first call and kept. ChronoPos is
    // indexed from 1.
    const SettingsRecord& d = StartOf(Settings);
    const auto& c = d.ChronoPos;
    static const std::vector<DisplayRange> ranges = {
        // The speed scale's ticks start 10 kt below the tens of the lowest speed; above
        // 100 kt the strip is reused from 60 kt on, which needs its ticks from 20 kt.
        {"minias", 0, 39, static_cast<double>(d.MinIAS)},
        // Larger texts run into each other in the E/WD message area and the PFD readouts;
        // smaller ones cannot be read.
        {"fontfactor", 0.75, 1.25, d.FontFactor},
        {"navfontfactor", 0.75, 2, d.NavFontFactor},
        // The E/WD and a margin around it at the page's usual zoom; the panels readable and
        // smaller than the E/WD.
        {"chronox1", -400, 400, c[1][1]},
        {"chronoy1", -400, 400, c[1][2]},
        {"chronoz1", 0.5, 2, c[1][3]},
        {"chronox2", -400, 400, c[2][1]},
        {"chronoy2", -400, 400, c[2][2]},
        {"chronoz2", 0.5, 2, c[2][3]},
        {"chronox3", -400, 400, c[3][1]},
        {"chronoy3", -400, 400, c[3][2]},
        {"chronoz3", 0.5, 2, c[3][3]},
        // About a card radius from the DME windows' own place, at half to twice their size.
        {"rmidmex", -150, 150, d.RmiDmeX},
        {"rmidmey", -150, 150, d.RmiDmeY},
        {"rmidmez", 50, 200, d.RmiDmeZ},
        // The menu's centre in view at its usual depth; from filling the view to a third of
        // its width.
        {"menux", -350, 350, d.MenuX},
        {"menuy", -270, 270, d.MenuY},
        {"menuz", -350, 150, d.MenuZ},
        {"secondarydisplay", -kWindowTwipsLimit, kWindowTwipsLimit,
         static_cast<double>(d.SecondaryDisplay)},
        {"secondarydisplayy", -kWindowTwipsLimit, kWindowTwipsLimit,
         static_cast<double>(d.SecondaryDisplayY)},
    };
    return ranges;
}

// Keys without an entry return nullptr and are not range-checked.
const DisplayRange* FindDisplayRange(std::string_view key) {
    for (const DisplayRange& r : DisplayRanges())
        if (r.key == key) return &r;
    return nullptr;
}

// ".5", "491505": a limit or default as the settings file writes it, without its blank.
std::string Plain(double v) {
    return std::string(TrimBlanks(NumberText(v)));
}

// "FontFactor=0": the key as the writer names it, with the value read.
std::string KeyValue(const SettingsKey& k, const std::string& value) {
    // An entry with an empty written name shows its lower-case key instead.
    return std::string(k.name.empty() ? k.key : k.name) + "=" + value;
}

// True when the value is a number that, as its variable would hold it, lies in the key's
// display range; otherwise the variable takes the setting's default and the report says so.
// A text without a number (which Val reads as 0) and a denormal (held only in part) are no
// value of the range, even where 0 lies inside it.
bool WithinDisplayRange(const SettingsKey& k, const std::string& value, LoadReport& report) {
    const DisplayRange* r = FindDisplayRange(k.key);
    if (!r) return true;
    const bool number = StartsWithNumber(value);
    const double read = Val(value);
    // A whole-number target is checked after RoundHalfEven, as it would be stored. For minias,
    // "39.4" gives 39 and passes, while "39.5" gives 40 and falls back to the default.
    const bool whole = !std::holds_alternative<double*>(k.target);
    const double v = whole ? RoundHalfEven(read) : read;
    // std::isnormal is false for 0, so 0 is let through here. A denormal such as "1e-310", or an
    // infinity, fails.
    const bool normal = read == 0 || std::isnormal(read);
    if (number && normal && v >= r->low && v <= r->high) return true;
    // Only the alternative the key's target holds is written. The false result makes StoreValue
    // skip the store, but the key's handler still runs.
    if (auto* d = std::get_if<double*>(&k.target)) **d = r->fallback;
    if (auto* i = std::get_if<int32_t*>(&k.target)) **i = static_cast<int32_t>(r->fallback);
    if (auto* i = std::get_if<int16_t*>(&k.target)) **i = static_cast<int16_t>(r->fallback);
    report.Note("value", number ? "out of range, default used" : "not a number, default used",
                KeyValue(k, value) + ", range " + Plain(r->low) + " to " + Plain(r->high) +
                    ", default " + Plain(r->fallback));
    return false;
}

// Unlike Plain, the leading blank of NumberText is kept.
std::string Number(double v) {
    return NumberText(v);
}

// Handlers of keys with effects beyond storing a value.

void ReadBenchmark(const std::string& value) {
    // The handler only ever sets RunWithData, so a later reading of "off" does not clear it.
    if (!Program.RunWithData) Program.RunWithData = NoOff(value);
}
// Other values leave Quality as DoIni reset it, which is false.
void ReadQuality(const std::string& value) {
    if (value == "hi" || value == "high") S.Quality = true;
    listRebuildAsked = true;
}
// Any value other than "red" or "brown" clears both, and WriteHorizon then writes it as "Green".
void ReadHorizon(const std::string& value) {
    S.HorizonRed = value == "red";
    S.HorizonBrown = value == "brown";
    listRebuildAsked = true;
}
void RebuildLists(const std::string&) {
    listRebuildAsked = true;
}
// The Custom rule stores nothing, so this handler does it all. A name that FileExists rejects
// leaves FrameFile empty. The key's string target only serves WrittenValue, which writes FrameFile
// as it is.
void ReadFrameFile(const std::string& value) {
    std::string name = value;
    if (name.empty()) {
        std::vector<std::string> images = FilesWithExtension("", ".img");
        name = images.empty() ? "" : images.front();
    }
    S.FrameFile = FileExists(name) ? name : "";
}
// "30" gives 0.7, and any value above 100 counts as 0 and gives 1. A value that is not finite
// throws before FontQuality changes.
void ReadFontQuality(const std::string& value) {
    double n = Val(value);
    if (!std::isfinite(n)) throw std::overflow_error("not finite");
    if (n > 100) n = 0;
    S.FontQuality = (100 - n) / 100;
}
// Runs after the YesOn rule has stored Framed, so FramedRequest follows the value just read.
void ReadFramed(const std::string&) {
    S.FramedRequest = S.Framed;
}
// The value arrives in lower case, so the fragments are matched in lower case. A cleared or empty
// title takes DefaultWindowTitle.
void ReadWindowName(const std::string& value) {
    std::string title = value;
    if (title.find("pfd in") != std::string::npos || title.find("profes") != std::string::npos ||
        title.find("corvale ") != std::string::npos)
        title.clear();
    SetMainWindowTitle(title.empty() ? DefaultWindowTitle() : title);
}
// A name without a point gets ".txt": "a320" becomes "a320.txt".
void ReadType(const std::string& value) {
    std::string name = value;
    if (name.find('.') == std::string::npos) name += ".txt";
    S.TypeFileName = name;
    S.TypeSetting = name;
}
// Runs after LowerECAMF3 has been stored. On, it also switches LowerECAMActive on; off, it leaves
// LowerECAMActive alone.
void ReadLowerEcamF3(const std::string&) {
    if (S.LowerECAMF3) S.LowerECAMActive = true;
}
// A value of 0, or a text without a number, becomes 50000. A value that overflows throws before
// TCASAltRange is touched.
void ReadTcasAltRange(const std::string& value) {
    int32_t range = 0;
    StoreNumber(range, value);
    S.TCASAltRange = range == 0 ? 50000 : range;
}
// DH and DHReset get the same value.
void ReadDh(const std::string& value) {
    int32_t dh = 0;
    StoreNumber(dh, value);
    S.DH = S.DHReset = dh;
}
// Only DH changes. An "mda" line after a "dh" line leaves DHReset at the dh value, since shared
// lines apply in file order.
void ReadMda(const std::string& value) {
    StoreNumber(S.DH, value);
}
// Any value other than "elan" gives variant 0.
void ReadAp(const std::string& value) {
    S.ApElan = value == "elan";
    S.ApVariant = S.ApElan ? -1 : 0;
}
// Any other value clears both sides, which WriteRotate writes as "No".
void ReadRotate(const std::string& value) {
    S.RotateLeft = value == "left";
    S.RotateRight = value == "right";
}
void ReadEpr(const std::string& value) {
    S.EPR = YesOnPosition(value);
}
// Stored as -1 or 0. SaveValue writes any non-zero value as "On".
void ReadUseqoRudder(const std::string& value) {
    S.UseqoRudder = YesOn(value) ? -1 : 0;
}

// Written forms that are not the plain form of their rule.

std::string WriteQuality() {
    return S.Quality ? "Hi" : "Lo";
}
std::string WriteHorizon() {
    return S.HorizonRed ? "Red" : S.HorizonBrown ? "Brown" : "Green";
}
std::string WriteSky() {
    return S.Sky ? "Light" : "Dark";
}
std::string WriteMagenta() {
    return S.Magenta ? "Dark" : "Light";
}
std::string WriteRotate() {
    return S.RotateLeft ? "Left" : S.RotateRight ? "Right" : "No";
}
std::string WriteFontQuality() {
    return NumberTextSingle(100.0f - 100.0f * Program.FontDeviation);
}
std::string WriteWindowName() {
    return MainWindowTitle();
}
std::string WriteType() {
    // Any type file name that contains "cdu" is written as "CDU". Otherwise the name stored by
    // ReadType is written.
    return S.TypeFileName.find("cdu") != std::string::npos ? "CDU" : S.TypeSetting;
}
std::string WriteTcasAltRange() {
    // The program is ending: a range of 50000 or more (the "no limit" of a 0 read) goes
    // back to the file as 0.
    if (S.TCASAltRange >= 50000) S.TCASAltRange = 0;
    return Number(S.TCASAltRange);
}
std::string WriteSecondaryDisplay() {
    // While the window is minimised the stored setting is written. Otherwise the window's present
    // left position is written, in single-precision form.
    MainWindowPlacement place = MainWindowPlace();
    return place.minimised ? Number(S.SecondaryDisplay) : NumberTextSingle(place.left);
}
std::string WriteSecondaryDisplayY() {
    // Same as the x position, with the window's top.
    MainWindowPlacement place = MainWindowPlace();
    return place.minimised ? Number(S.SecondaryDisplayY) : NumberTextSingle(place.top);
}
std::string WriteEpr() {
    return SaveValue(S.EPR);
}
std::string WriteUseqoRudder() {
    return SaveValue(S.UseqoRudder);
}
// The number is written with a blank after it.
std::string WriteRefBankClean() {
    return Number(S.RefBankClean) + " ";
}
std::string WriteRefBankFlaps() {
    return Number(S.RefBankFlaps) + " ";
}

using P = SettingsPass;
using R = ValueRule;

// Entries hold key, written name, pass, rule and target, then the word a Word rule compares
// against, the read handler and the writer. The first entry of a pass and key wins, and
// FindWrittenKey ignores entries with an empty name. So "nofwdcargo" is read in both the Reader
// and Shared passes but found for writing by its Shared entry. "terrain" uses InNoOff, so
// "terrain=off" sets TerrainOff, and SaveValue(!TerrainOff) writes "Off" back.
std::vector<SettingsKey> BuildKeys() {
    auto& c = S.ChronoPos;
    return {
        // Reader keys, in the order the reader tests them.
        {"minias", "MinIAS", P::Reader, R::Number, &S.MinIAS},
        {"allowpoweroff", "AllowPowerOff", P::Reader, R::YesOn, &S.AllowPowerOff},
        {"enginegauges", "", P::Reader, R::Word, &S.EngineGauges, "round"},
        {"demoflight", "DemoFlight", P::Reader, R::OnUnlessNoOff, &S.DemoFlight},
        {"benchmark", "Benchmark", P::Reader, R::OnUnlessNoOff, &S.Benchmark, {}, ReadBenchmark},
        {"quality", "Quality", P::Reader, R::Custom, {}, {}, ReadQuality, WriteQuality},
        {"ndmessages", "NDMessages", P::Reader, R::YesOn, &S.NDMessages},
        {"nofwdcargo", "", P::Reader, R::YesOn, &S.NoFWDCargo},
        {"horizon", "Horizon", P::Reader, R::Custom, {}, {}, ReadHorizon, WriteHorizon},
        {"hidefreeze", "HideFreeze", P::Reader, R::YesOn, &S.HideFreeze},
        {"nologo", "", P::Reader, R::YesOn, &S.NoLogo},
        {"newfuelsystem", "NewFuelSystem", P::Reader, R::YesOn, &S.NewFuelSystem},
        {"framefile", "FrameFile", P::Reader, R::Custom, &S.FrameFile, {}, ReadFrameFile},
        {"fontquality",
         "FontQuality",
         P::Reader,
         R::Custom,
         {},
         {},
         ReadFontQuality,
         WriteFontQuality},
        {"font", "Font", P::Reader, R::Text, &S.Font},
        {"fontfactor", "FontFactor", P::Reader, R::Number, &S.FontFactor},
        {"navfontfactor", "NavFontFactor", P::Reader, R::Number, &S.NavFontFactor},
        {"sky", "Sky", P::Reader, R::Word, &S.Sky, "light", RebuildLists, WriteSky},
        {"airportsalways", "AirportsAlways", P::Reader, R::YesOn, &S.AirportsAlways},
        {"noetp", "NoETP", P::Reader, R::YesOn, &S.NoETP},
        {"crewoxy", "CrewOxy", P::Reader, R::YesOn, &S.CrewOxy},
        {"leversound", "LeverSound", P::Reader, R::YesOn, &S.LeverSound},
        {"showsweep", "ShowSweep", P::Reader, R::YesOn, &S.ShowSweep},
        {"showradar", "ShowRadar", P::Reader, R::YesOn, &S.ShowRadar},
        {"showchrono", "ShowChrono", P::Reader, R::YesOn, &S.ShowChrono},
        {"chronox1", "ChronoX1", P::Reader, R::Number, &c[1][1]},
        {"chronoy1", "ChronoY1", P::Reader, R::Number, &c[1][2]},
        {"chronoz1", "ChronoZ1", P::Reader, R::Number, &c[1][3]},
        {"chronox2", "ChronoX2", P::Reader, R::Number, &c[2][1]},
        {"chronoy2", "ChronoY2", P::Reader, R::Number, &c[2][2]},
        {"chronoz2", "ChronoZ2", P::Reader, R::Number, &c[2][3]},
        {"chronox3", "ChronoX3", P::Reader, R::Number, &c[3][1]},
        {"chronoy3", "ChronoY3", P::Reader, R::Number, &c[3][2]},
        {"chronoz3", "ChronoZ3", P::Reader, R::Number, &c[3][3]},
        {"rmidmex", "RmiDmeX", P::Reader, R::Number, &S.RmiDmeX},
        {"rmidmey", "RmiDmeY", P::Reader, R::Number, &S.RmiDmeY},
        {"rmidmez", "RmiDmeZ", P::Reader, R::Number, &S.RmiDmeZ},
        {"hideecampage", "HideECAMPage", P::Reader, R::YesOn, &S.HideECAMPage},
        {"skyrgb", "SkyRGB", P::Reader, R::Colour, &S.SkyRGB},
        {"horrgb", "HorRGB", P::Reader, R::Colour, &S.HorRGB},
        {"stdbyskyrgb", "StdBySkyRGB", P::Reader, R::Colour, &S.StdBySkyRGB},
        {"stdbyhorrgb", "StdByHorRGB", P::Reader, R::Colour, &S.StdByHorRGB},
        {"pathmap", "PathMap", P::Reader, R::Text, &S.PathMap},
        // Read after the shared keys.
        {"framed", "Framed", P::ReaderLate, R::YesOn, &S.Framed, {}, ReadFramed},
        {"windowname",
         "WindowName",
         P::ReaderLate,
         R::Custom,
         {},
         {},
         ReadWindowName,
         WriteWindowName},
        // Shared keys, in the order DoIniStuff tests them.
        {"nofwdcargo", "NoFWDCargo", P::Shared, R::YesOn, &S.NoFWDCargo},
        {"oldecampage", "OldECAMPage", P::Shared, R::YesOn, &S.OldECAMPage},
        {"lockdisplays", "LockDisplays", P::Shared, R::YesOn, &S.LockDisplays},
        {"startelecoff", "StartElecOff", P::Shared, R::YesOn, &S.StartElecOff},
        {"lowerecamactive", "LowerECAMActive", P::Shared, R::YesOn, &S.LowerECAMActive},
        {"lowerecamf3", "LowerECAMF3", P::Shared, R::YesOn, &S.LowerECAMF3, {}, ReadLowerEcamF3},
        {"startelecsingle", "StartElecSingle", P::Shared, R::YesOn, &S.StartElecSingle},
        {"startelecavionics", "StartElecAvionics", P::Shared, R::YesOn, &S.StartElecAvionics},
        {"type", "Type", P::Shared, R::Custom, {}, {}, ReadType, WriteType},
        {"allowsysmessages", "AllowSysMessages", P::Shared, R::YesOn, &S.AllowSysMessages},
        {"allowdimming", "AllowDimming", P::Shared, R::YesOn, &S.AllowDimming},
        {"polysmooth", "", P::Shared, R::YesOn, &S.FontSmoothViaLines},
        {"fontsmoothvialines", "FontSmoothViaLines", P::Shared, R::YesOn, &S.FontSmoothViaLines},
        {"fontsmoothviapolygons", "FontSmoothViaPolygons", P::Shared, R::YesOn,
         &S.FontSmoothViaPolygons},
        {"epr", "EPR", P::Shared, R::Custom, {}, {}, ReadEpr, WriteEpr},
        {"overview", "Overview", P::Shared, R::OnYes, &S.Overview},
        {"tcasrange", "TCASRange", P::Shared, R::Number, &S.TCASRange},
        {"tcasaltrange",
         "TCASAltRange",
         P::Shared,
         R::Custom,
         {},
         {},
         ReadTcasAltRange,
         WriteTcasAltRange},
        {"tcastimeout", "TCASTimeout", P::Shared, R::Number, &S.TCASTimeout},
        {"tcaswarnnm", "TCASWarnNM", P::Shared, R::Number, &S.TCASWarnNM},
        {"tcaswarnsound", "TCASWarnSound", P::Shared, R::OnYes, &S.TCASWarnSound},
        {"tcasalertnm", "TCASAlertNM", P::Shared, R::Number, &S.TCASAlertNM},
        {"tcasalertaltdiff", "TCASAlertAltDiff", P::Shared, R::Number, &S.TCASAlertAltDiff},
        {"tcasalertsound", "TCASAlertSound", P::Shared, R::OnYes, &S.TCASAlertSound},
        {"bitmapsmooth", "BitmapSmooth", P::Shared, R::YesOn, &S.BitmapSmooth},
        {"showcontrols", "ShowControls", P::Shared, R::YesOn, &S.ShowControls},
        {"controlsactive", "ControlsActive", P::Shared, R::YesOn, &S.ControlsActive},
        {"kgs", "Kgs", P::Shared, R::YesOn, &S.Kgs},
        {"copilot", "CoPilot", P::Shared, R::InNoOff, &S.CaptainSide},
        {"showthrottlegate", "ShowThrottleGate", P::Shared, R::YesOn, &S.ShowThrottleGate},
        {"fdsmooth", "", P::Shared, R::YesOn, &S.FDSmooth},
        {"isismode", "ISISMode", P::Shared, R::YesOn, &S.ISISMode},
        {"terrain", "Terrain", P::Shared, R::InNoOff, &S.TerrainOff},
        {"terrmode", "TerrMode", P::Shared, R::Number, &S.TerrMode},
        {"terrcolour", "TerrColour", P::Shared, R::Number, &S.TerrColour},
        {"terr3d", "Terr3D", P::Shared, R::YesOn, &S.Terr3D},
        {"terrsize", "TerrSize", P::Shared, R::Number, &S.TerrSize},
        {"menux", "MenuX", P::Shared, R::Number, &S.MenuX},
        {"menuy", "MenuY", P::Shared, R::Number, &S.MenuY},
        {"menuz", "MenuZ", P::Shared, R::Number, &S.MenuZ},
        {"terrsmooth", "TerrSmooth", P::Shared, R::YesOn, &S.TerrSmooth},
        {"refbankclean",
         "RefBankClean",
         P::Shared,
         R::Number,
         &S.RefBankClean,
         {},
         nullptr,
         WriteRefBankClean},
        {"refbankflaps",
         "RefBankFlaps",
         P::Shared,
         R::Number,
         &S.RefBankFlaps,
         {},
         nullptr,
         WriteRefBankFlaps},
        {"rotate", "Rotate", P::Shared, R::Custom, {}, {}, ReadRotate, WriteRotate},
        {"ap", "", P::Shared, R::Custom, {}, {}, ReadAp},
        {"dh", "DH", P::Shared, R::Custom, &S.DH, {}, ReadDh},
        {"mda", "", P::Shared, R::Custom, {}, {}, ReadMda},
        {"magenta", "Magenta", P::Shared, R::Word, &S.Magenta, "dark", nullptr, WriteMagenta},
        // Early keys, in the order of the early pass.
        {"topmost", "Topmost", P::Early, R::YesOn, &S.Topmost},
        {"secondarydisplay",
         "SecondaryDisplay",
         P::Early,
         R::Number,
         &S.SecondaryDisplay,
         {},
         nullptr,
         WriteSecondaryDisplay},
        {"secondarydisplayy",
         "SecondaryDisplayY",
         P::Early,
         R::Number,
         &S.SecondaryDisplayY,
         {},
         nullptr,
         WriteSecondaryDisplayY},
        {"log", "Log", P::Early, R::YesOn, &S.Log},
        {"usetimer", "UseTimer", P::Early, R::YesOn, &S.UseTimer},
        {"usetimerfps", "UseTimerFPS", P::Early, R::Number, &S.UseTimerFPS},
        {"ipt", "IPT", P::Early, R::Text, &S.IPT},
        {"useqorudder",
         "UseqoRudder",
         P::Early,
         R::Custom,
         {},
         {},
         ReadUseqoRudder,
         WriteUseqoRudder},
        {"fmcexclusive", "FMCExclusive", P::Early, R::YesOn, &S.FMCExclusive},
        {"fswindow", "FSWindow", P::Early, R::YesOn, &S.FSWindow},
        {"noframe", "NoFrame", P::Early, R::YesOn, &S.NoFrame},
        {"title", "Title", P::Early, R::YesOn, &S.Title},
        // Written back, set only by the aircraft type file.
        {"disablevsi", "DisableVSI", P::WrittenOnly, R::OnYes, &S.DisableVSI},
        {"stbyusescaptqnh", "StbyUsesCaptQNH", P::WrittenOnly, R::OnYes, &S.StbyUsesCaptQNH},
        {"hidealtdiscr", "HideAltDiscr", P::WrittenOnly, R::OnYes, &S.HideAltDiscr},
    };
}

// Stores the value by the key's rule and runs the key's handler.
void StoreValue(const SettingsKey& k, const std::string& value, LoadReport& report) {
    // Only a bool target is written. A switch rule paired with any other target stores nothing.
    auto storeSwitch = [&](bool on) {
        if (auto* b = std::get_if<bool*>(&k.target)) **b = on;
    };
    switch (k.rule) {
        case ValueRule::YesOn:
            storeSwitch(YesOn(value));
            break;
        case ValueRule::OnYes:
            storeSwitch(OnYes(value));
            break;
        case ValueRule::OnUnlessNoOff:
            storeSwitch(!NoOff(value));
            break;
        case ValueRule::InNoOff:
            storeSwitch(NoOff(value));
            break;
        case ValueRule::Word:
            storeSwitch(value == k.word);
            break;
        case ValueRule::Number:
            // The range check comes first. An unusable value writes the key's fallback and skips
            // the store.
            if (WithinDisplayRange(k, value, report)) StoreNumberTarget(k.target, value);
            break;
        case ValueRule::Colour:
            if (auto* c = std::get_if<int32_t*>(&k.target)) StoreColour(**c, value);
            break;
        case ValueRule::Text:
            if (auto* t = std::get_if<std::string*>(&k.target)) **t = value;
            break;
        // Custom keys store nothing by rule; their handler does the work.
        case ValueRule::Custom:
            break;
    }
    // Runs after the store, even when the range check failed. An overflow thrown by the store
    // leaves StoreValue before this point, so the handler does not run.
    if (k.handler) k.handler(value);
}

}  // namespace

const std::vector<SettingsKey>& SettingsKeys() {
    // Built on first use. The targets point into Settings through S, so they stay valid for as
    // long as Settings lives.
    static const std::vector<SettingsKey> keys = BuildKeys();
    return keys;
}

const SettingsKey* FindSettingsKey(SettingsPass pass, std::string_view key) {
    // nullptr means the line's key belongs to no entry of this pass, and it is passed over without
    // a note.
    for (const SettingsKey& k : SettingsKeys())
        if (k.pass == pass && k.key == key) return &k;
    return nullptr;
}

const SettingsKey* FindWrittenKey(std::string_view name) {
    // Matches the written name exactly, with case, for example "FontFactor".
    for (const SettingsKey& k : SettingsKeys())
        if (!k.name.empty() && k.name == name) return &k;
    return nullptr;
}

void ApplySettingsValue(const SettingsKey& k, const std::string& value, LoadReport& report) {
    try {
        StoreValue(k, value, report);
    } catch (const std::overflow_error&) {
        report.Note("value", "too large, previous kept", KeyValue(k, value));
    }
}

std::string WrittenValue(const SettingsKey& k) {
    // A key's writer takes precedence over its rule. Switch rules write "On" or "Off", InNoOff
    // writes the inverse, and Colour writes through ColourText. Number, Text and Custom keys with
    // a target fall through to the target's type.
    if (k.written) return k.written();
    switch (k.rule) {
        case ValueRule::YesOn:
        case ValueRule::OnYes:
        case ValueRule::OnUnlessNoOff:
        case ValueRule::Word:
            if (auto* b = std::get_if<bool*>(&k.target)) return SaveValue(**b);
            return "";
        case ValueRule::InNoOff:
            if (auto* b = std::get_if<bool*>(&k.target)) return SaveValue(!**b);
            return "";
        case ValueRule::Colour:
            if (auto* c = std::get_if<int32_t*>(&k.target)) return ColourText(**c);
            return "";
        default:
            break;
    }
    if (auto* t = std::get_if<std::string*>(&k.target)) return **t;
    if (auto* i = std::get_if<int16_t*>(&k.target)) return Number(**i);
    if (auto* i = std::get_if<int32_t*>(&k.target)) return Number(**i);
    if (auto* d = std::get_if<double*>(&k.target)) return Number(**d);
    return "";
}

bool TakeListRebuildRequest() {
    // Returning the flag and clearing it in one step means each request is reported once.
    return std::exchange(listRebuildAsked, false);
}

std::string SaveValue(double x) {
    // Any non-zero value is "On", so -1 is "On" as well.
    return x != 0 ? "On" : "Off";
}

std::string DefaultWindowTitle() {
    return "Corvale Lumenfold - Build " + std::to_string(BuildNumber);
}
