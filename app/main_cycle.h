#pragma once
// The main cycle: opening the link, the data cycle ShowData, its pacing by the frame timer
// or as a free-running loop, the status timer and the window-close path.
#include <cstdint>
#include <functional>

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
// Handles due frame and status timers; the window's message pump calls it.
void FireDueTimers();

// Interval of the frame timer in ms after an event, from the frame rate and the clock at
// the ends of the last two events (lateness correction).
int32_t PacedInterval(int16_t fps, uint32_t tickLast, uint32_t tickPrev);
// Decodes an interface version word: its hexadecimal digits read as a decimal number / 1000.
float DecodeIpcVersion(int32_t word);

// Clears the cycle's own state (reconnection count, warm-up, first-cycle flags, timers).
void ResetMainCycle();
// Called after every pass of the free-running loop; tests and tools stop the run with it.
void SetAfterCycleHook(std::function<void()> hook);
// Interval of the frame timer and whether it is armed.
int32_t RunTimerInterval();
bool RunTimerEnabled();
