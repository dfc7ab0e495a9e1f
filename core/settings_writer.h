#pragma once
// Writing the settings file whole at exit, with a remark after most keys.
#include <string>
#include <vector>

// Writes "lumvex.ini" from the current settings through the temporary "opfd.ini"; the old
// file stays when the new one cannot be written completely. False on failure (logged).
bool SaveIni();
// The whole text that SaveIni writes, lines ending with CR LF.
std::string SettingsFileText();
// The remark lines for a text: 30 blanks, "/", a blank and a piece of the text each.
std::vector<std::string> IniRemark(std::string ttx);
