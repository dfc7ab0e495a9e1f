// lmfd: the display program. Runs in the current folder, which holds its data files.
#include <memory>
#include <string>

#include "app/program.h"
#include "app/startup/loader_window.h"
#include "platform/sdl_window.h"

int main(int argc, char** argv) {
    StartupOptions options = OptionsFromCommandLine(argc, argv);
    SdlWindow window;
    std::string error;
    if (!window.create("lmfd", 1024, 768, error)) {
        FatalError("the main window could not be opened: " + error);
        return 1;
    }
    std::unique_ptr<LoaderScreen> loader = MakeSplashLoaderScreen();
    SetLoaderScreen(loader.get());
    return RunLmfd(options, window);
}
