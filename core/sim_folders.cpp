#include "core/sim_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "core/link_calls.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/path_mapper.h"
#include "core/state/program_state.h"

namespace {

constexpr int32_t kFolderTextOffset = 0x3E00;  // NUL-ended text, read in 8-byte pieces
constexpr int kFolderTextMax = 208;
constexpr int32_t kVersionOffset = 0x3306;  // version as four hex digits, 0x2900 = 2.9
constexpr int kMaxSearches = 10;

// Warns when the simulator interface is older than 2.9. The message does not wait: it goes
// to standard error and the log. The version is judged once per run: a folder that cannot be
// mapped is searched for again, and each search would warn anew.
void CheckInterfaceVersion() {
    if (Program.InterfaceVersionRead) return;
    int32_t word = 0;
    Program.LinkResult = LinkSeam().ReadI(kVersionOffset, word);
    if (Program.LinkResult != 0 || word == 0) return;
    Program.InterfaceVersionRead = true;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(word & 0xFFFF));
    const double v = Val(digits);
    if (v >= 2900) return;
    const std::string first = "Please make sure you have FSUIPC Version 2.9 or later installed.";
    const std::string second = "Current version: " + NumberText(v / 1000);
    std::cerr << first << "\r\n" << second << '\n';
    LogMsg(first + " " + second, true);  // one log line: every line starts with its time
}

// Reads the folder text piece by piece; false when a read fails. ended tells whether the
// text ended with a NUL or a piece of zeros rather than running to its longest.
bool ReadFolderText(std::string& text, bool& ended) {
    ended = false;
    for (int i = 0; i <= kFolderTextMax - 8; i += 8) {
        LinkBytes8 piece{};
        Program.LinkResult = LinkSeam().ReadD(kFolderTextOffset + i, piece);
        if (Program.LinkResult != 0) return false;
        const std::string bytes(piece.begin(), piece.end());
        if (bytes == std::string(8, '\0')) {
            ended = true;
            break;
        }
        text += bytes;
        ProcessMainWindowMessages();
        if (text.find('\0') != std::string::npos) {
            ended = true;
            break;
        }
    }
    return true;
}

}  // namespace

void getFSPath() {
    // A search in progress counts as a known folder: the window messages processed between
    // two pieces must not start a second one.
    if (!Program.FsPath.empty() || Program.FsPathSearching || !Program.LinkConnected) return;
    if (++Program.FsPathAttempts > kMaxSearches) return;
    LogMsg("looking for fspath");
    Program.FsPath.clear();
    std::string text;
    bool ended = false;
    Program.FsPathSearching = true;
    const bool read = ReadFolderText(text, ended);
    Program.FsPathSearching = false;
    if (!read) return;
    if (size_t nul = text.find('\0'); nul != std::string::npos) text.erase(nul);
    if (!text.empty()) {
        // The folder arrives as a path of the simulator's machine: only a mapped one is used.
        Program.FsPath = MapWindowsPath(text, "simulator folder").value_or("");
        // A text that fills every piece without an end may be cut short: FsPath2 keeps its
        // last complete folder.
        if (ended) {
            Program.FsPath2 = Program.FsPath;
            Program.FsPath2Windows = text;
        }
    }
    // The version check needs only the link: an unmapped folder concerns only the files.
    if (!text.empty()) CheckInterfaceVersion();
    if (Program.FsPath.empty()) LogMsg("FS Path Not Found");
}

// An empty folder is the current one: without a network folder the program's own is tested.
void ChecknetDir(const std::string& CheckFile) {
    const std::string name = CheckFile + "test.pfd";
    // Opened without blocking: a pipe that another user left under the name in the shared
    // folder then fails the test at once instead of stopping the frames.
    const std::string text = "Testing NetDir\r\n";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ok = close(fd) == 0 && ok;
    std::error_code ec;
    ok = std::filesystem::remove(name, ec) && ok;
    Program.NetDirError = ok ? 0 : -1;
}
