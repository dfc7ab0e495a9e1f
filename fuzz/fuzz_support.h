#pragma once
// What every fuzz target shares: a private current folder under TMPDIR (the readers take
// their files from it), removed at the end of the run, an offscreen OpenGL context for the
// readers that compile display lists, a link stand-in that takes the simulator writes, and
// the input written as a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/fake_link.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "platform/gl_offscreen.h"

class FuzzSession {
  public:
    // The session of this process, made at the first call and never destroyed: ending the
    // rendering context at exit would unload the driver, and leak detection would then
    // report the driver's own allocations without a name. Every input calls it first, so it
    // empties the link's record of writes and removes the log (a settings or type file may
    // switch logging on), which would otherwise grow run after run.
    static FuzzSession& Get() {
        static FuzzSession* const session = new FuzzSession;
        session->link_.writes.clear();
        std::error_code ec;
        std::filesystem::remove(LogFileName(), ec);
        return *session;
    }
    bool HasContext() const { return context_.valid(); }

  private:
    // The private current folder, removed when the process ends.
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string name = std::filesystem::temp_directory_path() / "lumenfold-fuzz-XXXXXX";
            if (!mkdtemp(name.data())) std::abort();
            path = name;
            std::filesystem::current_path(path);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::current_path(path.parent_path(), ec);
            std::filesystem::remove_all(path, ec);
        }
    };
    FuzzSession() {
        static const Folder folder;
        Settings.Log = false;  // millions of runs would fill the log
        if (context_.create(64, 64)) Program.OpenGLReady = true;
    }
    OffscreenContext context_;
    FakeLink link_;
};

inline void WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string InputText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Copies a file of a fresh installation (data/) into the current folder.
inline void CopyShippedFile(const std::string& name, const std::string& as) {
    std::filesystem::copy_file(std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / name, as,
                               std::filesystem::copy_options::overwrite_existing);
}
