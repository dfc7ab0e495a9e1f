#pragma once
// The main cycle: opening the link, the data cycle ShowData, its pacing by the frame timer
// or as a free-running loop, the status timer and the window-close path.
#include <cstdint>
#include <functional>

class Window;

// Opens the link, takes the first poll, decides whether the program runs with data, and
// then either arms the frame timer (timer-paced) or runs cycles until Exiting is set.
void mainProc();
// One cycle: data acquisition, companion-data scan, frame composition and swap.
void ShowData();
// Handlers of the frame timer and the status timer.
void RunTimer_Timer();
void Timer2_Timer();
// Runs the window's messages and due timers until Exiting is set (timer-paced mode).
void RunMessageLoop();
// Adds the frame timer "RunTimer" (off, 1 ms), the status timer "Timer2" (on, 2000 ms) and
// the navaid loader's timer (off, 30000 ms) to the window.
void InstallFrameTimers(Window& window);

// Interval of the frame timer in ms after an event, from the frame rate and the clock at
// the ends of the last two events (lateness correction).
int32_t PacedInterval(int16_t fps, uint32_t tickLast, uint32_t tickPrev);
// Milliseconds the free-running loop waits after a cycle that began at cycleStart and ended
// at now (monotonic seconds): the rest of one refresh period when the cycle came back well
// within it, as it does when swaps do not wait for the display; 0 otherwise. An unknown
// refresh rate (0) counts as 60 Hz.
int32_t FreeRunningWait(double cycleStart, double now, int refreshHz);
// Decodes an interface version word: its hexadecimal digits read as a decimal number / 1000.
float DecodeIpcVersion(int32_t word);

// Clears the cycle's own state (reconnection count, warm-up, first-cycle flags, timers).
void ResetMainCycle();
// Called after every pass of the free-running loop; tests and tools stop the run with it.
void SetAfterCycleHook(std::function<void()> hook);
