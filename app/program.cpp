/*
 * Starts and runs the display program. Options come from the program file's path and the
 * arguments, and the main window's events are routed to the form handlers. RunLmfd runs loading,
 * the OpenGL set-up and the main cycle, and turns the start-up outcome into an exit code.
 */
#include "app/program.h"

#include <filesystem>
#include <string_view>

#include "app/frame/frame_composition.h"
#include "app/input/key_delivery.h"
#include "app/input/mouse_input.h"
#include "app/main_cycle.h"
#include "app/startup/opengl_startup.h"
#include "app/startup/shutdown.h"
#include "core/link_calls.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/rendering_context.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace fs = std::filesystem;

StartupOptions OptionsFromCommandLine(int argc, char** argv) {
    std::error_code ec;
    // When the link cannot be read, the empty name makes OptionsFromProgramFile fall back to
    // argv[0].
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return OptionsFromProgramFile(ec ? std::string() : exe.string(), argc, argv);
}

StartupOptions OptionsFromProgramFile(const std::string& programFile, int argc, char** argv) {
    StartupOptions options;
    // A program started by descriptor after its name was given to another file (an update put
    // back, say) is told it is "<path> (deleted)"; its name and folder are still those of path.
    constexpr std::string_view kDeleted = " (deleted)";
    std::string file = programFile;
    std::error_code ec;
    // The suffix is cut only when no file exists under the name as given, so a file whose real
    // name ends in " (deleted)" keeps it.
    if (file.ends_with(kDeleted) && !fs::exists(fs::symlink_status(file, ec)))
        file.erase(file.size() - kDeleted.size());
    fs::path exe = file;
    // argv[0] is resolved against the current folder, which the program treats as its data folder.
    if (file.empty() && argc > 0) exe = fs::absolute(argv[0], ec);
    options.exeStem = exe.stem().string();
    options.programFolder = exe.parent_path().string();
    options.linkLibraryPath = (exe.parent_path() / "liblumvex.so").string();
    // Arguments are joined with single blanks. For example, "lmfd -a b" gives "-a b"; an argument
    // that contained blanks can no longer be told apart.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) options.commandLine += ' ';
        options.commandLine += argv[i];
    }
    return options;
}

void AttachMainWindow(Window& window) {
    Program.MainWindow = &window;
    window.handlers().resize = [] {
        UpdateWindowMetrics();
        Form_Resize();
    };
    window.handlers().close = [] { Form_Unload(); };
    window.handlers().keyDown = [](const KeyEvent& e) { Form_KeyDown(e.keyCode, e.shift); };
    window.handlers().mouseDown = [](const MouseEvent& e) {
        Form_MouseDown(e.button, e.shift, e.x, e.y);
    };
    window.handlers().mouseUp = [](const MouseEvent& e) {
        Form_MouseUp(e.button, e.shift, e.x, e.y);
    };
    window.handlers().mouseMove = [](const MouseEvent& e) {
        Form_MouseMove(e.button, e.shift, e.x, e.y);
    };
    window.handlers().doubleClick = [](const MouseEvent&) { Form_DblClick(); };
    // The timers are added with the window's handlers, before Form_Initialize and Form_Load run.
    InstallFrameTimers(window);
    UpdateWindowMetrics();
}

int RunLmfd(const StartupOptions& options, Window& window) {
    UseLinkLibrary(options.linkLibraryPath);
    // The text of each message box also goes to the log.
    SetMessageBoxLog([](const std::string& line) { LogMsg(line, true); });
    AttachMainWindow(window);

    Form_Initialize(options);
    // Only Refused exits with 1. A second load, an update start or a quit ends the run with 0
    // before the rendering set-up.
    switch (Form_Load(options)) {
        case StartupOutcome::Refused:
            return 1;
        case StartupOutcome::SecondLoad:
        case StartupOutcome::UpdateStarted:
        case StartupOutcome::Quit:
            return 0;
        case StartupOutcome::Run:
            break;
    }
    window.setCaption("DAR OVEDI VAVUREZ");
    SetupOpengl();
    if (Program.Exiting) return 0;  // a quit while the window was being placed
    Program.StartupDone = true;
    mainProc();
    // In timer-paced mode mainProc returned after arming the frame timer, so this loop drives the
    // cycles until Exiting. In free-running mode mainProc has already run until Exiting.
    if (Settings.UseTimer) {
        window.setPointer(PointerShape::SizeAll);
        RunMessageLoop();
    }
    return 0;
}
