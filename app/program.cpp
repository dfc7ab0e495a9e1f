#include "app/program.h"

#include <GL/gl.h>
#include <unistd.h>

#include <filesystem>

#include "app/binder_link_port.h"
#include "app/frame_composition.h"
#include "app/main_cycle.h"
#include "app/offscreen_window.h"
#include "core/link_binder.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"

namespace fs = std::filesystem;

StartupOptions OptionsFromCommandLine(int argc, char** argv) {
    StartupOptions options;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argc > 0) exe = fs::absolute(argv[0], ec);
    options.exeStem = exe.stem().string();
    options.linkLibraryPath = (exe.parent_path() / "liblumvex.so").string();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) options.commandLine += ' ';
        options.commandLine += argv[i];
    }
    return options;
}

bool SetupOffscreenFrame(OffscreenWindow& window, int width, int height) {
    if (!window.Create(width, height)) {
        FatalError("offscreen rendering context: " + window.error());
        return false;
    }
    SetMainWindow(&window);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 600000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Program.OpenGLReady = true;
    Program.AccelMode = "Offscreen";
    SetupForm();
    return true;
}

int RunLmfd(const StartupOptions& options, OffscreenWindow& window) {
    static BinderLinkPort binderPort;
    Link::UseLibrary(options.linkLibraryPath);
    SetLinkPort(&binderPort);
    Form_Initialize(options);
    switch (Form_Load(options)) {
        case StartupOutcome::Refused:
            return 1;
        case StartupOutcome::SecondLoad:
            return 0;
        case StartupOutcome::Run:
            break;
    }
    if (!SetupOffscreenFrame(window, 1024, 768)) return 1;
    window.SetCaption("DAR OVEDI VAVUREZ");
    mainProc();
    if (Settings.UseTimer) RunMessageLoop();
    return 0;
}
