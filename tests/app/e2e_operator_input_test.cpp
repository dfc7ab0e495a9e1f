#include <SDL.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/layout_file.h"
#include "platform/process.h"
#include "platform/sdl_window.h"
#include "program_fixture.h"

namespace {

// The whole program in a real window on the X display (Xvfb under the test scripts), with
// keys and a right-button drag sent by xdotool as an operator would make them.
class E2eOperatorInput : public ProgramFixture {
  protected:
    E2eOperatorInput() : ProgramFixture(1.0) {}
    void SetUp() override {
        ProgramFixture::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        // Straight to the pages, without the benchmark's five seconds.
        std::string ini = dir_.read("lumvex.ini");
        ini.replace(ini.find("Benchmark=On"), 12, "Benchmark=Off");
        dir_.write("lumvex.ini", ini);
    }
    static std::string WindowId(const std::string& caption) {
        std::string id;
        FILE* search = popen(("xdotool search --name '^" + caption + "$'").c_str(), "r");
        if (!search) return id;
        char line[64] = {};
        if (fgets(line, sizeof line, search)) id = line;
        pclose(search);
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        return id;
    }
    SdlWindow window_;
};

// Each xdotool step is sent once the program has shown that it handled the one before, so
// the run does not depend on how fast the machine is.
TEST_F(E2eOperatorInput, KeysAndADragMoveAndZoomThePageAndTheSavedLayoutKeepsIt) {
    std::string error;
    ASSERT_TRUE(window_.create("lmfd input test", 640, 480, error)) << error;
    std::string id;
    int cycles = 0, step = 0;
    pid_t running = 0;
    int page = 0;
    double zoomBefore = 0, xBefore = 0;
    bool maximised = false;
    auto zoom = [&] { return maximised ? Layout.Zoom1[page] : Layout.Zoom2[page]; };
    auto viewX = [&] { return maximised ? Layout.X1[page] : Layout.X2[page]; };
    auto send = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        running = Processes().Start(args);
        ++step;
    };
    auto finished = [&] {
        int status = 0;
        return running > 0 && waitpid(running, &status, WNOHANG) == running;
    };
    auto move = [&](const char* x) { send({"mousemove", "--window", id, x, "200"}); };
    SetAfterCycleHook([&] {
        ++cycles;
        if (cycles > 20000) return window_.handlers().close();
        if (step == 0 && cycles >= 30) {
            id = WindowId(window_.caption());
            if (id.empty()) return;
            page = Layout.Page;
            maximised = window_.state() == WindowState::Maximised;
            zoomBefore = zoom(), xBefore = viewX();
            send({"windowfocus", "--sync", id, "key", "--delay", "60", "KP_Add", "KP_Add",
                  "KP_Add"});
        } else if (step == 1 && finished() && zoom() == zoomBefore + 3) {
            move("200");
        } else if (step == 2 && finished() && Display.PointerPrevX == 200) {
            send({"mousedown", "3"});
        } else if (step == 3 && finished() && Display.MouseHeld) {
            move("220");
        } else if (step == 4 && finished() && Display.DragLastX == 220) {
            move("260");
        } else if (step == 5 && finished() && viewX() != xBefore) {
            send({"mouseup", "3"});
        } else if (step == 6 && finished() && !Display.MouseHeld) {
            ++step;
            SDL_Event close{};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            close.window.windowID = SDL_GetWindowID(window_.sdlWindow());
            SDL_PushEvent(&close);
        }
    });
    EXPECT_EQ(RunLmfd(options_, window_), 0);
    ASSERT_EQ(step, 7) << "cycles " << cycles;

    Layout = {};
    ASSERT_TRUE(LoadLayout());
    EXPECT_DOUBLE_EQ(zoom(), zoomBefore + 3) << "page " << page;
    // Half the 40 pixels the pointer moved right, in the window's units.
    EXPECT_DOUBLE_EQ(viewX(), xBefore + 20) << "page " << page;
}

}  // namespace
