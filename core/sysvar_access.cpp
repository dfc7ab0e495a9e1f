#include "core/sysvar_access.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/clock.h"
#include "core/convert.h"
#include "core/link_calls.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/sys_var_state.h"
#include "core/sysvar_map.h"
#include "core/text_fields.h"

namespace {

constexpr int32_t kMirrorEnd = kSimPageCount * kSimPageSize;  // first offset past it
constexpr double kLostWriteLogSec = 10;  // refused writes are summed up at most this often

bool IsBitSize(int16_t size) {
    return size >= 100;
}

int ByteCount(int16_t size) {
    switch (size) {
        case 1:
        case 2:
        case 4:
        case 8:
            return size;
        default:
            return IsBitSize(size) && size <= 115 ? 1 : 0;
    }
}

std::string Hex(int32_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(offset));
    return text;
}

// A write that the link did not take is logged: the first at once, later ones summed up
// in the next line logged after a pause, so a closed link does not flood the log.
void NoteLinkResult(int32_t result, const std::string& what) {
    if (result == 0) return;
    double now = MonotonicSeconds();
    if (SysVars.LostWriteLogged && std::fabs(now - SysVars.LostWriteLogTime) <= kLostWriteLogSec) {
        ++SysVars.LostWritesUnlogged;
        return;
    }
    std::string text = "link refused " + what + " (result " + std::to_string(result) + ")";
    if (SysVars.LostWritesUnlogged > 0)
        text += "; " + std::to_string(SysVars.LostWritesUnlogged) + " more refused before it";
    LogMsg(text);
    SysVars.LostWritesUnlogged = 0;
    SysVars.LostWriteLogged = true;
    SysVars.LostWriteLogTime = now;
}

void WantPage(int page) {
    if (SysVars.SimPageWanted[static_cast<size_t>(page)]) return;
    SysVars.SimPageWanted[static_cast<size_t>(page)] = true;
    SysVars.SimPageList.push_back(static_cast<int16_t>(page));
}

// The value rounded (halves to even) when it fits [lo, hi]; false otherwise.
bool RoundInto(double value, double lo, double hi, int64_t& out) {
    double r = RoundHalfEven(value);
    if (!(r >= lo && r <= hi)) return false;
    out = static_cast<int64_t>(r);
    return true;
}

double RoundTo15Digits(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", v);
    return std::strtod(text, nullptr);
}

}  // namespace

double ReadOffset(int32_t offset, int16_t size, double& result) {
    result = 0;
    if (offset < 0 || offset >= kMirrorEnd) return result;
    int bytes = ByteCount(size);
    if (offset + bytes > kMirrorEnd) {
        // The later bytes would lie past the mirror; such a read has no value.
        if (SysVars.EdgeReadsLogged.insert(offset * 1000 + size).second)
            LogMsg("read of " + std::to_string(size) + " at " + Hex(offset) +
                   " runs past the offset mirror; it reads 0");
        return result;
    }
    WantPage(offset / kSimPageSize);
    // A value that crosses into the next page needs that page fetched too.
    if (bytes > 1) WantPage((offset + bytes - 1) / kSimPageSize);
    const uint8_t* at = SysVars.SimPages.data() + offset;
    switch (size) {
        case 1:
            result = at[0];
            break;
        case 2: {
            int16_t v;
            std::memcpy(&v, at, sizeof v);
            result = v;
            break;
        }
        case 4: {
            int32_t v;
            std::memcpy(&v, at, sizeof v);
            result = v;
            break;
        }
        case 8:
            std::memcpy(&result, at, sizeof result);
            break;
        default:
            if (bytes == 1) result = at[0] & (1 << (size - 100));
            break;
    }
    return result;
}

double ReadOffset(int32_t offset, int16_t size) {
    double result;
    return ReadOffset(offset, size, result);
}

namespace {

// The value of a found definition, read from the mirror.
double ReadDef(const SysVarDef& def) {
    if (def.offset == 0) return 0;
    double value = ReadOffset(def.offset, IsBitSize(def.size) ? 1 : def.size);
    if (def.factor != 0) value = RoundTo15Digits(value * def.factor);
    if (!IsBitSize(def.size)) return value;
    int bit = def.size - 100;
    const double whole = RoundHalfEven(value);
    // Beyond 2^62 (or NaN from a wild factor) the low 16 bits of a double are all 0.
    if (bit > 15 || !(std::fabs(whole) < 0x1p62)) return 0;
    return (static_cast<int64_t>(whole) >> bit) & 1 ? 1 : 0;
}

}  // namespace

double GetSysVar(const std::string& name, LoadReport* report) {
    const SysVarDef* def = LookupSysVar(name, report);
    return def ? ReadDef(*def) : 0;
}

double GetVar(const std::string& name, LoadReport* report) {
    const std::string key = LowerCase(name);
    if (key == "xplane" || key == "x-plane") return SimFlags.SimIsXPlane != 0 ? 1 : 0;
    if (key == "fsonground" || key == "fsground" || key == "onground")
        return Sim.OnGround != 0 ? 1 : 0;
    if (key == "fsias" || key == "ias")
        return Sim.GroundSpeed < 20 ? std::floor(Sim.GroundSpeed) : std::floor(Sim.IAS);
    if (key == "fstas" || key == "tas") return std::floor(Sim.TAS);
    if (key == "agl") return std::floor(Sim.RadioAlt);
    return GetSysVar(name, report);
}

void WriteVar(const std::string& name, double value, LoadReport* report) {
    const SysVarDef* def = LookupSysVar(name, report);
    if (!def || def->offset <= 0) return;
    ReadDef(*def);  // the page of a written variable is fetched from now on
    const int32_t offset = def->offset;
    const int16_t size = def->size;
    int64_t v = 0;
    auto outOfRange = [&] {
        if (report)
            report->Note("value", "not written, beyond its variable's range",
                         def->name + " " + std::string(TrimBlanks(NumberText(value))));
        else
            LogMsg("value " + std::to_string(value) + " does not fit " + def->name +
                   "; not written");
    };
    switch (size) {
        case 1:
            if (!RoundInto(value, INT16_MIN, INT16_MAX, v)) return outOfRange();
            NoteLinkResult(LinkSeam().WriteB(offset, static_cast<uint8_t>(v & 0xFF)),
                           "byte write of " + def->name + " at " + Hex(offset));
            return;
        case 2:
            if (!RoundInto(value, INT16_MIN, INT16_MAX, v)) return outOfRange();
            SimWriteI(offset, static_cast<int32_t>(v));
            return;
        case 4:
            if (!RoundInto(value, INT32_MIN, INT32_MAX, v)) return outOfRange();
            NoteLinkResult(LinkSeam().WriteL(offset, static_cast<int32_t>(v)),
                           "long write of " + def->name + " at " + Hex(offset));
            return;
        case 8:
            NoteLinkResult(LinkSeam().WriteD(offset, value),
                           "double write of " + def->name + " at " + Hex(offset));
            return;
        default:
            break;
    }
    if (!IsBitSize(size) || offset >= kMirrorEnd) return;
    int bit = size - 100;
    uint8_t& byte = SysVars.SimPages[static_cast<size_t>(offset)];
    uint8_t mask = bit <= 7 ? static_cast<uint8_t>(1u << bit) : 0;
    // The mirror is a poll old: writing a bit that already reads right would send back a stale
    // byte over the bits a companion has changed since.
    if (((byte & mask) != 0) == (value != 0)) return;
    byte = value != 0 ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
    NoteLinkResult(LinkSeam().WriteB(offset, byte),
                   "bit write of " + def->name + " at " + Hex(offset));
}

void SetVar(const std::string& name, double value) {
    WriteVar(name, value);
}

int32_t SimWriteI(int32_t offset, int32_t value) {
    NoteLinkResult(LinkSeam().WriteI(offset, value), "word write at " + Hex(offset));
    return 0;
}

void SimRequest() {
    NoteLinkResult(LinkSeam().Request(), "exchange of the queued writes");
}

void FetchNextSimPage() {
    auto& list = SysVars.SimPageList;
    const int16_t count = static_cast<int16_t>(list.size() - 1);
    if (!Program.LinkConnected || count < 1) return;
    SysVars.SimPageCursor = static_cast<int16_t>(SysVars.SimPageCursor + 1);
    if (SysVars.SimPageCursor > count || SysVars.SimPageCursor < 1) SysVars.SimPageCursor = 1;
    const int32_t requested = list[static_cast<size_t>(SysVars.SimPageCursor)] * kSimPageSize;
    int32_t fetched = 0;
    uint8_t page[kSimPageSize] = {};
    const int32_t previous = SysVars.SimPageLastRequest;
    SysVars.SimPageLastRequest = requested;
    if (LinkSeam().Read256(requested, fetched, page) != 0) return;
    if (fetched < 0) fetched &= 0xFFFF;  // a 16-bit offset from 0x8000 up is unsigned
    // Fetched 0 also means "nothing fetched yet": only take page 0 when it was asked for.
    if (fetched == 0 && previous != 0) return;
    if (fetched % kSimPageSize != 0 || fetched >= kMirrorEnd) return;
    const int index = fetched / kSimPageSize;
    if (!SysVars.SimPageWanted[static_cast<size_t>(index)]) return;
    std::memcpy(SysVars.SimPages.data() + fetched, page, kSimPageSize);
    if (fetched < 0x8000 && SysVars.SimPages[0x56F8] == 0x5B) SysVars.SimPages[0x56F8] = 0;
}
