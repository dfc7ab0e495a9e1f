#pragma once
// Reading the settings file "lumvex.ini": the full pass DoIni, the early start-up pass, the
// handler of the keys shared with the aircraft type file, and the type file's line cleaner.
#include <string>

// Reads and applies the settings file, then runs the after-reading actions.
void DoIni();
// Applies the keys that start-up needs before the rendering context exists.
void DoIniEarly();
// Applies key (lower case, trimmed) with value when it is a shared key; sets SettingsParsed.
void DoIniStuff(const std::string& atxt, const std::string& btxt);
// Blanks at both ends stripped, everything from the first ";" removed, trailing blanks and
// tabs removed.
std::string CleanIniLine(const std::string& s);
// "lumvex.ini": the settings file name from the program's base name.
std::string SettingsFileName();

// Lower-cases a text (ASCII letters only).
std::string LowerCase(std::string s);
std::string UpperCase(std::string s);
// Strips blanks (the space character only) at both ends.
std::string TrimBlanks(const std::string& s);
