#pragma once
// What every fuzz target shares: a private current folder (the readers take their files
// from it), an offscreen OpenGL context for the readers that compile display lists, a
// link stand-in that takes the simulator writes, and the input written as a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/fake_link.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "platform/gl_offscreen.h"

class FuzzSession {
  public:
    // The session of this process, made at the first call.
    static FuzzSession& Get() {
        static FuzzSession session;
        return session;
    }
    bool HasContext() const { return context_.valid(); }

  private:
    FuzzSession() {
        char folder[] = "/tmp/lumenfold-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        std::filesystem::current_path(folder);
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
