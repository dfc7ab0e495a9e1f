#pragma once
// The diagnostic log: one line per event, "date time text", appended to the file named after
// the program file with ".log" in the current folder. The file is opened and closed for every
// line; a line that cannot be written there goes to standard error. The log is bounded: a text
// already written within the last minute is only counted, and written once more with its count when
// that minute is over; a log that would grow past its size cap is moved to "<name>.log.1" (the one
// kept backup) and started anew.
#include <cstdint>
#include <exception>
#include <string>

// Appends the line when force is true or the Log setting is on.
void LogMsg(const std::string& text, bool force = false);
// Writes the counts of repeated texts that are still waiting.
void FlushLogRepeats();
// The size in bytes past which the log is started anew; tests set a small one.
void SetLogSizeCap(uintmax_t bytes);
// "lmfd.log" for the program lmfd: the program's own name without folder and extension.
std::string LogFileName();
// The program name the log file is named after (the start-up sets it from argv[0]).
void SetLogProgramName(const std::string& programPath);

// Runs step; an exception it throws ends only the step and is logged as
// "<prefix><item>: <exception text>".
template <class Step>
void RunLogged(const char* prefix, const char* item, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        LogMsg(std::string(prefix) + item + ": " + e.what());
    }
}
