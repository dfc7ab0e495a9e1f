#pragma once
// Reading the settings file "lumvex.ini": the full pass DoIni, the early start-up pass, the
// handler of the keys shared with the aircraft type file, and the type file's line cleaner.
#include <string>

class LoadReport;

// What must follow a reading of the settings file; the program frame carries it out, in
// this order (the reader itself knows neither the lists, the fonts nor the navaid loader).
struct SettingsFollowUp {
    bool rebuildLists = false;    // a key that shapes the static lists was read
    bool reloadFont = false;      // install the display face when missing, rebuild the glyphs
    bool toggleTitleBar = false;  // first reading: the window takes the saved title bar
    bool toggleFrame = false;     // first reading: the window takes the saved frame
    bool checkNavaids = false;    // load the navaid database when it is empty
};

// Reads and applies the settings file and says what must follow the reading.
[[nodiscard]] SettingsFollowUp DoIni();
// Applies the keys that start-up needs before the rendering context exists.
void DoIniEarly();
// Applies key (lower case, trimmed) with value when it is a shared key; sets SettingsParsed.
// A value that cannot be used is noted in the report of the file being read.
void DoIniStuff(const std::string& atxt, const std::string& btxt, LoadReport& report);
// Blanks at both ends stripped, everything from the first ";" removed, trailing blanks and
// tabs removed.
std::string CleanIniLine(const std::string& s);
// "lumvex.ini": the settings file name from the program's base name.
std::string SettingsFileName();
