#include "app/cycle/sysvar_files.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/base/frame_clock.h"
#include "core/file_helpers.h"
#include "core/link_calls.h"
#include "core/path_mapper.h"
#include "core/sim_folders.h"
#include "core/state/program_state.h"
#include "core/state/sim_data_flags.h"
#include "core/state/sys_var_state.h"
#include "core/state/type_data.h"
#include "core/sysvar_map.h"

namespace {

enum class Defaults { NotStamped, Waiting, Applied };

struct SysVarFilesState {
    Defaults defaults = Defaults::NotStamped;
    double SysVarSetsTime = 0;  // monotonic seconds of the first pass
    double PresetLookTime = 0;  // monotonic seconds of the last look for the defaults file
    double NetCheckTime = 0;    // monotonic seconds of the last folder check
    bool netCheckStamped = false;
    std::string announced;  // the folder text as the companion announced it last
    bool SysVarCopied = false;
};

SysVarFilesState Files;

constexpr const char* kPresetFile = "sysvarsets.txt";
constexpr const char* kMapFile = "sysvar.txt";
// A missing defaults file is looked for again after this long, not on every cycle: each
// look at a missing name reads the whole folder.
constexpr double kPresetLookSeconds = 1;

// The folder text of the announcement block: its bytes up to the first zero byte.
std::string AnnouncedFolder() {
    const int16_t request = 1234;
    uint8_t block[128] = {};
    LinkSeam().ReadNetDir(request, block);
    std::string text;
    for (uint8_t b : block) {
        if (b == 0) break;
        text += static_cast<char>(b);
    }
    return text;
}

// A newly announced folder: mapped to a local one, its map copied over ours, and the type
// file read again since its companion copy lies there too.
void FollowAnnouncedFolder(const std::string& text) {
    Files.announced = text;
    const std::optional<std::string> local = MapWindowsPath(text, "network folder");
    if (!local) return;
    Program.NetDir = *local;
    if (FileExists(Program.NetDir + kMapFile))
        SafeFileCopy(Program.NetDir + kMapFile, kMapFile, kSysVarMapMaxBytes);
    TypeData.TypeReload = true;
}

uintmax_t FileLength(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(ResolvePathNoCase(path), ec);
    return ec ? 0 : size;
}

// Once per run while the systems companion runs, the folder's map replaces ours when it
// differs in length or ours is missing.
void CopyMapOnce() {
    const std::string shared = Program.NetDir + kMapFile;
    if (!FileExists(shared)) return;
    if (!FileExists(kMapFile) || FileLength(kMapFile) != FileLength(shared)) {
        SafeFileCopy(shared, kMapFile, kSysVarMapMaxBytes);
    }
    Files.SysVarCopied = true;
}

void CheckFolder() {
    Files.NetCheckTime = MonotonicSeconds();
    const std::string text = AnnouncedFolder();
    if (!text.empty() && text != Files.announced) FollowAnnouncedFolder(text);
    ChecknetDir(Program.NetDir);
    if (Program.NetDir.empty()) return;
    if (SimFlags.SystemsData1 != 0 && !Files.SysVarCopied) CopyMapOnce();
    SysVars.SysVarFileTime = MonotonicSeconds();
}

}  // namespace

void ResetSysVarFiles() {
    Files = {};
}

void ShowDataSysVarDefaults() {
    switch (Files.defaults) {
        case Defaults::NotStamped:
            Files.SysVarSetsTime = MonotonicSeconds();
            Files.defaults = Defaults::Waiting;
            return;
        case Defaults::Applied:
            return;
        case Defaults::Waiting:
            break;
    }
    if (SecondsSince(Files.SysVarSetsTime) <= 20 || SysVarCount() == 0) return;
    if (SimFlags.SystemsData1 != 0) return;
    if (Files.PresetLookTime != 0 && SecondsSince(Files.PresetLookTime) < kPresetLookSeconds)
        return;
    Files.PresetLookTime = MonotonicSeconds();
    if (!FileExists(kPresetFile)) return;
    Files.defaults = Defaults::Applied;
    // A file that cannot be read counts as missing: it is looked for again.
    if (!RunSysVarPresets(kPresetFile)) Files.defaults = Defaults::Waiting;
}

void ShowDataNetDirRefresh() {
    if (SimFlags.PeerVersion3 == 0 || !Program.LinkConnected) return;
    const double interval = Program.NetDir.empty() || Program.NetDirError ? 10 : 180;
    if (!Files.netCheckStamped) {
        Files.NetCheckTime = MonotonicSeconds();
        Files.netCheckStamped = true;
    }
    if (SecondsSince(Files.NetCheckTime) > interval) CheckFolder();
}
