#pragma once
// The table of settings keys shared by the settings reader and writer: for every key its
// lower-case name as read, its mixed-case name as written, which pass reads it, the rule by
// which its value is read and the variable that holds it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class LoadReport;

enum class SettingsPass {
    Reader,       // applied by DoIni only, before the shared keys
    Shared,       // applied by DoIniStuff: settings file and aircraft type file
    ReaderLate,   // applied by DoIni after the shared keys ("framed", "windowname")
    Early,        // applied by the early start-up pass
    WrittenOnly,  // written back but never read from the settings file
};

enum class ValueRule {
    YesOn,          // true when the value occurs inside "yeson"
    OnYes,          // true when the value occurs inside "onyes"
    OnUnlessNoOff,  // true unless the value occurs inside "nooff"
    InNoOff,        // true when the value occurs inside "nooff" (inverse variables)
    Word,           // true when the value equals the key's word
    Number,         // number, rounded half to even for integer variables
    Colour,         // hexadecimal colour; empty or 0 leaves the variable
    Text,           // the value unchanged
    Custom,         // the key's own handler stores the value
};

using SettingTarget =
    std::variant<std::monostate, bool*, int16_t*, int32_t*, double*, std::string*>;

struct SettingsKey {
    std::string_view key;   // as read, lower case
    std::string_view name;  // as written; empty when the key is never written as itself
    SettingsPass pass;
    ValueRule rule;
    SettingTarget target;     // the variable, for every rule but Custom
    std::string_view word{};  // the exact word of the Word rule
    // Custom rule: stores the value; other rules: runs after the value has been stored.
    void (*handler)(const std::string& value) = nullptr;
    // The written value when it is not the plain form of the rule and variable.
    std::string (*written)() = nullptr;
};

// Every key, in the order in which each pass tests them.
const std::vector<SettingsKey>& SettingsKeys();
// The key of the pass with that lower-case name, or nullptr.
const SettingsKey* FindSettingsKey(SettingsPass pass, std::string_view key);
// The key with that written name, or nullptr.
const SettingsKey* FindWrittenKey(std::string_view name);

// Stores a value by the key's rule. A number that sizes, places or scales a display and lies
// outside the range in which the display works, or is no number or a denormal, gives the
// setting its default; any other
// number that does not fit its variable (or is not finite) leaves the variable as it was.
// Both are noted in the report of the file being read.
void ApplySettingsValue(const SettingsKey& key, const std::string& value, LoadReport& report);
// The value text that the writer puts after "Name=".
std::string WrittenValue(const SettingsKey& key);

// True when a key read since the last call asks for the static lists to be rebuilt; clears
// the request (the settings reader hands it on in its follow-up).
bool TakeListRebuildRequest();

// "On" for true (any non-zero value), "Off" for false.
std::string SaveValue(double x);

// The title the window takes when the settings name none.
std::string DefaultWindowTitle();
