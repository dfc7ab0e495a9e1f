#pragma once
// The simhost script: lines that set offsets over time so a person can watch lmfd react.
//   set OFFSET SIZE VALUE   integer of SIZE 1, 2, 4 or 8 bytes, little-endian
//   setf OFFSET VALUE       64-bit float
//   wait MS                 pause
//   loop                    start again from the first line
// OFFSET is hexadecimal (with or without 0x); VALUE is decimal or 0x-hexadecimal; "#" starts
// a comment.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SimHost;

struct ScriptStep {
    enum class Kind { Set, Wait, Loop };
    Kind kind = Kind::Set;
    int line = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint8_t bytes[8] = {};  // Set: the value, little-endian
    uint32_t waitMs = 0;
};

struct SimScript {
    std::vector<ScriptStep> steps;
};

// False with "line N: reason" in *error on the first bad line.
bool ParseSimScript(std::string_view text, SimScript* script, std::string* error);
bool LoadSimScript(const std::string& path, SimScript* script, std::string* error);

// Runs the steps against the host. wait(ms) pauses and returns false to end the run early.
void RunSimScript(const SimScript& script, SimHost& host,
                  const std::function<bool(uint32_t ms)>& wait);
