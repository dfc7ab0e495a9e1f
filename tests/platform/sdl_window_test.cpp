#include "platform/sdl_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clock.h"
#include "platform/png_image.h"
#include "platform/process.h"

namespace {

// Runs a program with an argument vector; returns its process id (0 on failure).
pid_t Spawn(const std::vector<std::string>& args) {
    return Processes().Start(args);
}

int WaitFor(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lets SDL's own offscreen driver stand in for the display. The program clock stands still
// until the test moves it on.
class SdlWindowOffscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMonotonicClock([this] { return now_; });
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window_.create("lmfd", 320, 240, error)) << error;
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        SetMonotonicClock(nullptr);
    }
    void advance(int milliseconds) { now_ += milliseconds / 1000.0; }
    // Moves the clock on and runs one message pass each step.
    void passEvery(int milliseconds, int steps) {
        for (int i = 0; i < steps; ++i) {
            advance(milliseconds);
            window_.processPendingMessages();
        }
    }
    double now_ = 5000;
    SdlWindow window_;
};

TEST_F(SdlWindowOffscreen, GeometryIsKeptInTwips) {
    window_.setWidth(1200);
    window_.setHeight(900);
    window_.setLeft(150);
    window_.setTop(300);
    window_.processPendingMessages();
    EXPECT_EQ(window_.clientWidth(), 80);
    EXPECT_EQ(window_.clientHeight(), 60);
    EXPECT_EQ(window_.width(), 1200);
    EXPECT_EQ(window_.height(), 900);
    EXPECT_EQ(window_.left(), 150);
    EXPECT_EQ(window_.top(), 300);
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    EXPECT_EQ(window_.screenWidth(), screen.w * kTwipsPerPixel);
}

TEST_F(SdlWindowOffscreen, SwitchesAndClipboard) {
    window_.setCaption("Lumenfold PFD");
    EXPECT_EQ(window_.caption(), "Lumenfold PFD");
    window_.setSizingFrame(false);
    window_.setTitleBar(false);
    window_.setTopmost(true);
    EXPECT_FALSE(window_.sizingFrame());
    EXPECT_FALSE(window_.titleBar());
    EXPECT_TRUE(window_.topmost());
    window_.setState(WindowState::Maximised);
    EXPECT_EQ(window_.state(), WindowState::Maximised);
    window_.setState(WindowState::Normal);
    EXPECT_EQ(window_.state(), WindowState::Normal);
    window_.setClipboardText("N51 28.5 W000 27.1");
    EXPECT_EQ(window_.clipboardText(), "N51 28.5 W000 27.1");
}

TEST_F(SdlWindowOffscreen, MaximisedFillsTheDisplayAndNormalPutsItBack) {
    window_.setLeft(450);
    window_.setTop(600);
    window_.processPendingMessages();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    window_.setState(WindowState::Maximised);
    window_.processPendingMessages();
    EXPECT_EQ(window_.clientWidth(), usable.w);
    EXPECT_EQ(window_.clientHeight(), usable.h);
    window_.setState(WindowState::Normal);
    window_.processPendingMessages();
    EXPECT_EQ(window_.clientWidth(), 320);
    EXPECT_EQ(window_.clientHeight(), 240);
    EXPECT_EQ(window_.left(), 450);
    EXPECT_EQ(window_.top(), 600);
}

TEST_F(SdlWindowOffscreen, TimersFireOnlyFromTheMessageLoopAndWhileEnabled) {
    int fast = 0, idle = 0, nestedFromHandler = 0;
    Timer& timer = window_.addTimer("RunTimer", 10, true, [&] {
        ++fast;
        // A handler may run the message loop itself; its own ticks wait for it.
        if (fast == 1) {
            advance(50);
            window_.processPendingMessages();
            nestedFromHandler = fast;
        }
    });
    window_.addTimer("NavaidsLoader", 10, false, [&] { ++idle; });
    advance(60);
    EXPECT_EQ(fast, 0);  // nothing runs outside the loop
    // An enabled timer keeps firing while the loop runs.
    passEvery(10, 4);
    EXPECT_EQ(fast, 4);
    EXPECT_EQ(nestedFromHandler, 1);
    EXPECT_EQ(idle, 0);

    timer.setEnabled(false);
    window_.processPendingMessages();
    const int stopped = fast;
    passEvery(10, 8);
    EXPECT_EQ(fast, stopped);
    EXPECT_EQ(&timer, window_.timer("RunTimer"));
    EXPECT_EQ(window_.timer("Scan500"), nullptr);
}

// A 20 Hz timer fires forty times in two seconds of passes; a pass that comes late fires it
// once and the ticks after it keep their times; a new interval starts when it is set.
TEST_F(SdlWindowOffscreen, TimerKeepsItsRateCountsLateTicksOnceAndRestartsOnANewInterval) {
    int ticks = 0;
    Timer& timer = window_.addTimer("RunTimer", 50, true, [&] { ++ticks; });
    passEvery(5, 400);
    EXPECT_EQ(ticks, 40);
    passEvery(330, 1);
    EXPECT_EQ(ticks, 41);
    passEvery(20, 1);  // due 50 ms after the last tick it missed
    EXPECT_EQ(ticks, 42);
    passEvery(5, 1);
    timer.setInterval(100);
    passEvery(95, 1);  // the old cadence is gone
    EXPECT_EQ(ticks, 42);
    passEvery(5, 1);
    EXPECT_EQ(ticks, 43);
}

// While the loop waits, a timer that comes due fires between the events, not only once the
// wait is over.
TEST_F(SdlWindowOffscreen, TimersFireWhileTheLoopWaitsForEvents) {
    window_.processPendingMessages();
    std::string seen;
    window_.addTimer("RunTimer", 50, true, [&] { seen += 't'; });
    window_.handlers().paint = [&] {
        seen += 'p';
        advance(50);
        if (seen.size() < 7) window_.redraw();
    };
    window_.redraw();
    // 200 ms of the test's clock, which only the paints move on: the loop ends after the
    // fourth paint, with each redraw already queued, so no real time is waited for.
    const double start = now_;
    window_.runMessagesFor(200);
    EXPECT_EQ(seen, "ptptptpt");
    EXPECT_NEAR(now_ - start, 0.2, 1e-9);
}

TEST_F(SdlWindowOffscreen, MouseEventsInClientPixelsWithDoubleClick) {
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        return [&seen, what](const MouseEvent& e) {
            seen.push_back(std::string(what) + " " + std::to_string(e.button) + " " +
                           std::to_string(int(e.x)) + "," + std::to_string(int(e.y)));
        };
    };
    window_.handlers().mouseDown = record("down");
    window_.handlers().mouseUp = record("up");
    window_.handlers().doubleClick = record("double");
    window_.handlers().mouseWheel = [&](const MouseEvent& e) {
        seen.push_back("wheel " + std::to_string(e.wheelDelta));
    };
    auto push = [&](Uint32 type, Uint8 button, int x, int y, Uint32 time) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.timestamp = time;
        e.button.windowID = SDL_GetWindowID(window_.sdlWindow());
        SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0);  // keeps the given time stamp
    };
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 30, 1000);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 30, 1050);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 41, 31, 1200);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 41, 31, 3000);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 41, 31, 4000);  // too late for a double
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    window_.processPendingMessages();
    const std::vector<std::string> expected = {"down 1 40,30", "up 1 40,30",   "double 1 41,31",
                                               "down 2 41,31", "down 2 41,31", "wheel -240"};
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlWindowOffscreen, AutoRepeatGivesRepeatedKeyDowns) {
    std::vector<std::pair<int, int>> downs;
    int ups = 0;
    window_.handlers().keyDown = [&](const KeyEvent& k) { downs.push_back({k.keyCode, k.shift}); };
    window_.handlers().keyUp = [&](const KeyEvent&) { ++ups; };
    for (Uint8 repeat : {0, 1, 1}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.repeat = repeat;
        e.key.keysym.sym = SDLK_UP;
        e.key.keysym.mod = KMOD_LCTRL;
        SDL_PushEvent(&e);
    }
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_UP;
    SDL_PushEvent(&up);
    window_.processPendingMessages();
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>(3, {0x26, 2})));
    EXPECT_EQ(ups, 1);
}

TEST_F(SdlWindowOffscreen, CloseAndPaintReachTheirHandlers) {
    int closes = 0, paints = 0;
    window_.handlers().close = [&] { ++closes; };
    window_.handlers().paint = [&] { ++paints; };
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window_.sdlWindow());
    SDL_PushEvent(&close);
    window_.redraw();
    window_.processPendingMessages();
    EXPECT_EQ(closes, 1);
    EXPECT_GE(paints, 1);
}

// SIGTERM reaches the program as a quit event, which waits in the queue until the next message
// pass hands it to the close handler, as a closed window does.
TEST_F(SdlWindowOffscreen, SigtermWaitsAsAQuitAndReachesTheCloseHandler) {
    int closes = 0;
    window_.handlers().close = [&] { ++closes; };
    EXPECT_FALSE(QuitWaiting());
    raise(SIGTERM);
    EXPECT_TRUE(QuitWaiting());
    EXPECT_TRUE(QuitWaiting());  // still queued
    EXPECT_EQ(closes, 0);
    window_.processPendingMessages();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(QuitWaiting());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window_.sdlWindow());
    SDL_PushEvent(&close);
    EXPECT_TRUE(QuitWaiting());
    window_.processPendingMessages();
    EXPECT_EQ(closes, 2);
}

// The real window on the X display (Xvfb under scripts/test.sh). Run one at a time, so
// no other window takes the keyboard focus.
class E2eWindowOnX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        std::string error;
        ASSERT_TRUE(window_.create("lmfd window test", 320, 200, error)) << error;
        window_.show();
        window_.runMessagesFor(200);
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        // The X window id, found by the (unique) caption.
        FILE* search = popen("xdotool search --name '^lmfd window test$'", "r");
        ASSERT_NE(search, nullptr);
        char line[64] = {};
        if (fgets(line, sizeof line, search)) windowId_ = std::to_string(std::stoul(line));
        pclose(search);
        ASSERT_FALSE(windowId_.empty());
    }
    // Runs the message loop until the program has ended (at most a few seconds).
    int RunWhile(pid_t pid) {
        int status = 0;
        for (int i = 0; i < 100; ++i) {
            window_.runMessagesFor(50);
            if (waitpid(pid, &status, WNOHANG) == pid) {
                window_.runMessagesFor(200);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return WaitFor(pid);
    }
    SdlWindow window_;
    std::string windowId_;
};

TEST_F(E2eWindowOnX11, KeysFromXdotoolArriveAsVirtualKeysWithModifiers) {
    // Modifier keys, and the Num Lock that xdotool presses for the keypad digits, are left out.
    // The keypad key under 4 without Num Lock is the Left key; it goes first, as xdotool may
    // leave Num Lock on after a keypad digit.
    std::vector<std::pair<int, int>> downs, ups;
    window_.handlers().keyDown = [&](const KeyEvent& k) {
        if ((k.keyCode < 0x10 || k.keyCode > 0x12) && k.keyCode != 0x90)
            downs.push_back({k.keyCode, k.shift});
    };
    window_.handlers().keyUp = [&](const KeyEvent& k) { ups.push_back({k.keyCode, k.shift}); };
    ASSERT_EQ(RunWhile(Spawn({"xdotool", "windowfocus", "--sync", windowId_})), 0);
    pid_t keys = Spawn({"xdotool", "key", "--delay", "40", "a", "shift+a", "ctrl+F3", "alt+Left",
                        "ctrl+shift+w", "KP_Left", "KP_5", "Escape"});
    ASSERT_EQ(RunWhile(keys), 0);
    const std::vector<std::pair<int, int>> expected = {{0x41, 0}, {0x41, 1}, {0x72, 2}, {0x25, 4},
                                                       {0x57, 3}, {0x25, 0}, {0x65, 0}, {0x1B, 0}};
    EXPECT_EQ(downs, expected);
    EXPECT_FALSE(ups.empty());
}

TEST_F(E2eWindowOnX11, ScreenshotShowsWhatTheContextDrew) {
    PixelFormatRequest request;
    ASSERT_EQ(window_.choosePixelFormat(request), 1);
    std::string error;
    auto context = window_.createContext(error);
    ASSERT_TRUE(context) << error;
    ASSERT_TRUE(context->makeCurrent());
    glViewport(0, 0, window_.clientWidth(), window_.clientHeight());
    glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 0);
    glRectf(-0.5f, -0.5f, 0.5f, 0.5f);
    window_.swapBuffers();
    window_.runMessagesFor(200);

    const std::filesystem::path dir = std::filesystem::current_path() / "test-output";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "sdl_window_x11.png").string();
    ASSERT_EQ(RunWhile(Spawn({"import", "-window", windowId_, shot})), 0);
    RgbaImage image;
    ASSERT_TRUE(ReadPng(shot, image));
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    auto at = [&](int x, int y) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(160, 100), (std::vector<int>{255, 255, 0}));
    const auto corner = at(5, 5);
    EXPECT_EQ(corner[0], 0);
    EXPECT_NEAR(corner[1], 128, 2);
    EXPECT_EQ(corner[2], 255);
}

}  // namespace
