/*
 * Parses simhost script text into ScriptStep records and replays them against a SimHost.
 * ParseSimScript cuts the text into lines, drops everything from "#" on, splits each line into
 * words with Words and passes them to ParseLine. ParseLine checks the command, its argument count
 * and its ranges, and stores set values as little-endian bytes. The first bad line rejects the
 * whole script and leaves *script as it was. RunSimScript then walks the steps in order: it writes
 * bytes through setBytes, pauses through the caller's wait callback, and on loop starts again from
 * step 0 until wait returns false.
 */
#include "simhost/sim_script.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>

#include "simhost/sim_host.h"

namespace {

// Spaces, tabs and carriage returns all separate words, so CRLF lines lose their '\r' and runs of
// separators yield no empty words; the returned views point into line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Needs more than two characters, so a bare "0x" keeps its prefix and then fails every numeric
// parse.
bool StripHexPrefix(std::string_view* text) {
    if (text->size() > 2 && (*text)[0] == '0' && ((*text)[1] == 'x' || (*text)[1] == 'X')) {
        text->remove_prefix(2);
        return true;
    }
    return false;
}

// Succeeds only when from_chars consumes the entire text without error, so "12z" or a value
// overflowing T is refused; floating types ignore base.
template <typename T>
bool ParseWhole(std::string_view text, T* value, int base = 10) {
    if (text.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = std::from_chars(text.data(), text.data() + text.size(), *value);
    } else {
        r = std::from_chars(text.data(), text.data() + text.size(), *value, base);
    }
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Offsets are always hexadecimal: "7D4" and "0x7D4" both give 0x7D4.
bool ParseOffset(std::string_view text, uint32_t* offset) {
    StripHexPrefix(&text);
    return ParseWhole(text, offset, 16);
}

// Decimal (possibly negative) or 0x-hexadecimal; the bit pattern lands in *bits when the value
// fits `size` bytes as a signed or an unsigned integer.
bool ParseInteger(std::string_view text, uint32_t size, uint64_t* bits) {
    // Largest unsigned value of size bytes, e.g. 0xFFFF for size 2; size 8 is handled apart
    // because shifting 1 by 64 bits is undefined.
    uint64_t max =
        size == 8 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << (8 * size)) - 1;
    if (StripHexPrefix(&text)) {
        if (!ParseWhole(text, bits, 16)) return false;
        return *bits <= max;
    }
    // Negative decimals are checked against the signed minimum, so size 1 takes -128 and refuses
    // -129; the two's-complement bits are kept, and StoreLe writes only the low bytes, so -1 of
    // size 2 becomes FF FF.
    if (!text.empty() && text[0] == '-') {
        int64_t v;
        if (!ParseWhole(text, &v)) return false;
        int64_t min = size == 8 ? std::numeric_limits<int64_t>::min()
                                : -static_cast<int64_t>(uint64_t{1} << (8 * size - 1));
        if (v < min) return false;
        *bits = static_cast<uint64_t>(v);
        return true;
    }
    if (!ParseWhole(text, bits)) return false;
    return *bits <= max;
}

// Writes the low size bytes, least significant first, whatever the host's byte order.
void StoreLe(uint64_t bits, uint32_t size, uint8_t* out) {
    for (uint32_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Parses one line without its comment; an empty line adds no step.
bool ParseLine(const std::vector<std::string_view>& w, ScriptStep* step, bool* hasStep,
               std::string* why) {
    *hasStep = !w.empty();
    if (w.empty()) return true;
    auto fail = [&](const std::string& text) {
        *why = text;
        return false;
    };
    // Summed in 64 bits so offset plus size cannot wrap: offset 0x1FFFC fits with size 4 but not
    // with size 8.
    auto fitsSpace = [](uint32_t offset, uint32_t size) {
        return uint64_t{offset} + size <= SimHost::kSpaceSize;
    };
    if (w[0] == "set") {
        if (w.size() != 4) return fail("expected: set OFFSET SIZE VALUE");
        step->kind = ScriptStep::Kind::Set;
        if (!ParseOffset(w[1], &step->offset))
            return fail("bad offset \"" + std::string(w[1]) + "\"");
        // SIZE is read as decimal, unlike OFFSET.
        if (!ParseWhole(w[2], &step->size) ||
            (step->size != 1 && step->size != 2 && step->size != 4 && step->size != 8)) {
            return fail("size must be 1, 2, 4 or 8");
        }
        uint64_t bits = 0;
        if (!ParseInteger(w[3], step->size, &bits)) {
            return fail("value \"" + std::string(w[3]) + "\" is no integer of " +
                        std::to_string(step->size) + " bytes");
        }
        StoreLe(bits, step->size, step->bytes);
    } else if (w[0] == "setf") {
        if (w.size() != 3) return fail("expected: setf OFFSET VALUE");
        step->kind = ScriptStep::Kind::Set;
        if (!ParseOffset(w[1], &step->offset))
            return fail("bad offset \"" + std::string(w[1]) + "\"");
        step->size = 8;
        double v;
        if (!ParseWhole(w[2], &v)) return fail("bad number \"" + std::string(w[2]) + "\"");
        uint64_t bits;
        // The double's bit pattern is copied out and then stored little-endian like an 8-byte
        // integer.
        std::memcpy(&bits, &v, 8);
        StoreLe(bits, 8, step->bytes);
    } else if (w[0] == "wait") {
        if (w.size() != 2) return fail("expected: wait MS");
        step->kind = ScriptStep::Kind::Wait;
        // A wait of 0 parses, but it does not count as the pause a later loop requires.
        if (!ParseWhole(w[1], &step->waitMs)) return fail("bad time \"" + std::string(w[1]) + "\"");
    } else if (w[0] == "loop") {
        if (w.size() != 1) return fail("loop takes no argument");
        step->kind = ScriptStep::Kind::Loop;
    } else {
        return fail("unknown command \"" + std::string(w[0]) + "\"");
    }
    // Runs after the branches, so it covers both set and setf.
    if (step->kind == ScriptStep::Kind::Set && !fitsSpace(step->offset, step->size)) {
        return fail("offset lies outside the offset space");
    }
    return true;
}

}  // namespace

bool ParseSimScript(std::string_view text, SimScript* script, std::string* error) {
    SimScript out;
    bool waited = false, looped = false;
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without '\n' is consumed whole, which ends the while loop.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        line = line.substr(0, line.find('#'));

        ScriptStep step;
        step.line = lineNo;
        bool hasStep = false;
        std::string why;
        if (!ParseLine(Words(line), &step, &hasStep, &why)) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        // Blank and comment-only lines add no step, but lineNo still counts them, so error numbers
        // match the file.
        if (!hasStep) continue;
        if (looped) {
            if (error) *error = "line " + std::to_string(lineNo) + ": nothing may follow loop";
            return false;
        }
        // A loop without a pause would spin without end.
        if (step.kind == ScriptStep::Kind::Loop && !waited) {
            if (error) *error = "line " + std::to_string(lineNo) + ": loop needs a wait before it";
            return false;
        }
        // Once set, waited stays true, so "wait 10", "set ...", "loop" is accepted, while "wait
        // 0", "loop" is refused.
        waited = waited || (step.kind == ScriptStep::Kind::Wait && step.waitMs > 0);
        looped = step.kind == ScriptStep::Kind::Loop;
        out.steps.push_back(step);
    }
    *script = std::move(out);
    return true;
}

bool LoadSimScript(const std::string& path, SimScript* script, std::string* error) {
    // Binary mode passes '\r' through unchanged; Words then drops it.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseSimScript(text.str(), script, error);
}

void RunSimScript(const SimScript& script, SimHost& host,
                  const std::function<bool(uint32_t ms)>& wait) {
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        switch (step.kind) {
            case ScriptStep::Kind::Set:
                // The parser already confined offset plus size to kSpaceSize, so this write fits
                // the space.
                host.setBytes(step.offset, step.bytes, step.size);
                break;
            case ScriptStep::Kind::Wait:
                // The callback's false is the only way a script containing loop ever ends.
                if (!wait(step.waitMs)) return;
                break;
            case ScriptStep::Kind::Loop:
                i = static_cast<size_t>(-1);  // the loop's ++i restarts at the first step
                break;
        }
    }
}
