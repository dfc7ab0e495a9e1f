#include "core/link_values.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "core/log.h"

namespace {

// The widest value the simulator sends is an unsigned 32-bit word; scaled words stay below it.
constexpr double kWordLimit = 4294967295.0;
// The weights are shown as whole tonnes in a 16-bit field.
constexpr double kWeightLimit = 32767000.0;

struct Range {
    double low, high;
};

struct FlightDataField {
    const char* name;
    int offset;
    Range range;
};

// The poll's outputs, with the offset each comes from and the range its field holds.
constexpr FlightDataField kFlightData[13] = {
    {"latitude", 0x0560, {-90, 90}},
    {"longitude", 0x0568, {-180, 180}},
    {"altitude", 0x0570, {-20000, 100000}},
    {"heading", 0x0580, {-360, 720}},
    {"pitch", 0x0578, {-180, 180}},
    {"bank", 0x057C, {-180, 180}},
    {"indicated airspeed", 0x02BC, {0, 10000}},
    {"true airspeed", 0x02B8, {0, 10000}},
    {"vertical speed", 0x02C8, {-15000, 15000}},
    {"radio altitude", 0x31E4, {0, 150000}},
    {"Mach", 0x11C6, {0, 10}},
    {"throttle 1", 0x088C, {-400, 400}},
    {"magnetic variation", 0x02A0, {-360, 360}},
};

struct ByteOutputs {
    const char* exportName;
    uint32_t arguments;
};

// fsReadD hands back the 8 bytes at an offset as they are (the simulator folder is read as
// text this way); fsNavIDs the first 8 bytes of three identifier texts.
constexpr ByteOutputs kByteOutputs[] = {
    {"fsReadD", 1u << 1},
    {"fsNavIDs", (1u << 0) | (1u << 1) | (1u << 2)},
};

struct OutputState {
    double lastGood = 0;
    bool logged = false;
};

// Keyed by the export's name (a literal of the call site) and the output's index.
using OutputKey = std::pair<const char*, size_t>;
std::map<OutputKey, OutputState>& Outputs() {
    static std::map<OutputKey, OutputState> outputs;
    return outputs;
}

std::string ValueText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// describe names the output for the log; it is called only when a value is replaced.
template <class Describe>
void Guard(const char* source, size_t index, Range range, double& value, Describe&& describe) {
    OutputState& state = Outputs()[{source, index}];
    if (std::isfinite(value) && value >= range.low && value <= range.high) {
        state.lastGood = value;
        return;
    }
    const double given = value;
    if (std::isfinite(value)) {
        value = value < range.low ? range.low : range.high;
        state.lastGood = value;
    } else {
        value = state.lastGood;
    }
    if (state.logged) return;
    state.logged = true;
    LogMsg("link value " + describe() + " was " + ValueText(given) + ", outside " +
               ValueText(range.low) + " to " + ValueText(range.high) + "; " + ValueText(value) +
               " used (logged once)",
           true);
}

}  // namespace

uint32_t LinkByteOutputs(const char* exportName) {
    for (const ByteOutputs& b : kByteOutputs)
        if (std::strcmp(exportName, b.exportName) == 0) return b.arguments;
    return 0;
}

void GuardLinkValue(const char* exportName, size_t argument, double& value) {
    if (std::strcmp(exportName, "fsReadData") == 0 && argument < 13) {
        const FlightDataField& f = kFlightData[argument];
        Guard(exportName, argument, f.range, value, [&] {
            char offset[8];
            std::snprintf(offset, sizeof offset, "%04X", static_cast<unsigned>(f.offset));
            return std::string(f.name) + " (" + exportName + " output " +
                   std::to_string(argument + 1) + ", offset 0x" + offset + ")";
        });
        return;
    }
    const Range range = std::strcmp(exportName, "fsWeights") == 0
                            ? Range{-kWeightLimit, kWeightLimit}
                            : Range{-kWordLimit, kWordLimit};
    Guard(exportName, argument, range, value,
          [&] { return std::string(exportName) + " argument " + std::to_string(argument + 1); });
}

void ResetLinkValueGuard() {
    Outputs().clear();
}
