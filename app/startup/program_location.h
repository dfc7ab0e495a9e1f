#pragma once
// The program-location list "qoloc.bin" in the shared network folder: every display program
// of a cockpit network writes the network path of its program file into it, once per run,
// so that companion programs and other installations can find it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/network_shares.h"

// Sets ComputerName from the system's host name.
void GetComputer();
// Adds this program's entry to the list, once per run, as soon as the network folder and
// the computer name are known. While another program holds the list's lock, it tries again
// on a call kLocationRetrySeconds later.
void RecordLocation();
// The data cycle's steps: the computer name while it is not known, and the entry.
void ShowDataComputerName();
void ShowDataRecordLocation();
// Forgets that the entry was added in this run (start of a run).
void ResetRecordLocation();

// The network form of folder through the mounted share that holds it, in lower case:
// "\\server\share\rest"; empty when no share holds it. Hidden shares ("$") and shares whose
// decoded server or name holds a line break are skipped.
std::string GetSharePath(const std::string& folder, const std::vector<NetworkShare>& shares);
// text with the first occurrence of find at or after the 1-based position start (1 when 0)
// replaced, unless that occurrence follows a "/".
std::string PathReplace(const std::string& text, const std::string& find,
                        const std::string& replacement, size_t start);

// How long a list locked by another program is left alone before the next try.
inline constexpr double kLocationRetrySeconds = 5;

// The largest program-location list taken: one line of a network path for each program in
// the cockpit.
inline constexpr uintmax_t kLocationListMaxBytes = 256 * 1024;

// How a change of the list went.
enum class ListChange {
    Done,    // the list holds the entry
    Busy,    // another program holds the lock: nothing was waited for, nothing changed
    Failed,  // logged
};

// Under a lock on the lock file beside the list: keeps one line holding exactly entry
// (appending it when missing) and removes this program's other lines, those equal to entry
// or to one of staleEntries without regard to case. Every other line keeps its bytes. The
// list is replaced through a temporary file; a list that cannot be read, or that is no
// regular file or larger than kLocationListMaxBytes, is left alone. The lock is taken
// without waiting: Busy while another program holds it.
// Failed (logged) when the list could not be read, locked or written, or when the entry
// holds a line break (it would span two lines and never be found again).
ListChange AddToLocationList(const std::string& listPath, const std::string& entry,
                             const std::vector<std::string>& staleEntries);
