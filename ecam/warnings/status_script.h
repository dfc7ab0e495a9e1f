#pragma once
// The status script "320status.txt": sections of STATUS text and INOP SYS items, headed by
// failure codes or "[test...]", with "if name op value then ... endif" blocks and "//"
// comments. Loaded into Ecam.StatusScript; interpreted into Ecam.StatusItems and InopItems.
#include <string>
#include <vector>

// Reads "320status.txt" from the current folder. A missing, empty or unreadable file, or
// one without any section, is logged and leaves the sections already loaded.
void LoadStatusFile();

// Cuts a script text into sections (raw text from "[" up to the next "["), comments removed
// line by line; CR LF and LF line ends read alike. A section with an endif before its if is
// skipped; a block with an if without then, or a condition without operator, is dropped
// alone when the section is interpreted, and a section with an if without its endif is kept.
// All are counted in one log line per call. Element 0 of the result is always empty.
std::vector<std::string> ParseStatusScript(const std::string& text);

// Interprets one section: sets Ecam.StatusItems to its STATUS text and appends its INOP
// items to Ecam.InopItems, dropping entries that a later entry is part of and keeping the
// first entries the STATUS page draws. Conditional blocks are interpreted up to an if
// without its endif; the text from there on stays as it is. Condition names that the map
// does not know read 0 and are logged in one line per call.
void InterpretStatusSection(const std::string& section);

// The first section whose text holds "[test"; empty when there is none.
std::string FindStatusTestSection();
