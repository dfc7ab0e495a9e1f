/*
 * Runs the display's data cycle: ShowData polls the simulator link through LinkSeam, runs each
 * data step through Step, and ends with the companion-data scan and a frame. The cycle keeps
 * Program.LinkConnected from the poll results. A lost link sends the cycle down a reconnection
 * path that still draws. mainProc opens the link once and then paces the cycles in one of two
 * ways: the "RunTimer" frame timer, which RunTimer_Timer re-arms after each cycle, or the
 * free-running loop. Timer2_Timer turns the counts since its last tick into rates and notices.
 * State kept between calls lives in the single Cycle, which ResetMainCycle clears.
 */
#include "app/main_cycle.h"

#include <cmath>
#include <exception>
#include <string>

#include "app/base/core_services.h"
#include "app/base/frame_clock.h"
#include "app/cycle/autopilot_values.h"
#include "app/cycle/companion_scan.h"
#include "app/cycle/cycle_step.h"
#include "app/cycle/demo_flight.h"
#include "app/cycle/dimmer_input.h"
#include "app/cycle/engine_values.h"
#include "app/cycle/failed_inputs.h"
#include "app/cycle/failure_intake.h"
#include "app/cycle/flight_controls.h"
#include "app/cycle/flight_data_conditioning.h"
#include "app/cycle/navaid_idents.h"
#include "app/cycle/panel_words.h"
#include "app/cycle/radio_navigation.h"
#include "app/cycle/sysvar_files.h"
#include "app/cycle/throttle_learning.h"
#include "app/cycle/wind_and_track.h"
#include "app/frame/frame_composition.h"
#include "app/input/remote_keys.h"
#include "app/startup/program_location.h"
#include "app/startup/reading_follow_ups.h"
#include "app/startup/self_update.h"
#include "app/startup/shutdown.h"
#include "core/link_calls.h"
#include "core/long_load.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "ecam/warnings/sound_proc.h"
#include "nd/navaid_database.h"
#include "platform/window.h"

namespace {

// State the cycle keeps between calls; zero at program start.
struct CycleState {
    // Counts cycles that pass without a link; ReconnectionAttempt tries a full open only on each
    // 100th of them.
    int32_t ReconnectCount = 0;
    // Millisecond clock at the last measurement of Program.CycleTimeMs.
    uint32_t CycleTickPrev = 0;
    // Makes FirstConnectedCycle's one-time poll, write and request run once until the next reset.
    bool FirstCycleDone = false;
    // Counts passes through SecondHalf. It is held at 10 once reached, so the steps behind it run
    // only from the tenth pass on.
    int16_t WarmupCycleCount = 0;
    // Position and monotonic time of the last ground-speed sample, compared with the next one in
    // GroundSpeedSample.
    double GsSampleLatitude = 0;
    double GsSampleLongitude = 0;
    double GsSampleTime = 0;
    // Start time of the last cycle. 0 means there has been no cycle yet, so the first gap counts
    // as 1 s and gives a time step of 0.
    double CycleStamp = 0;
    // When the slow and the fast blink phase last flipped.
    double BlinkSlowTime = 0;
    double BlinkFastTime = 0;
    // Millisecond clock at the ends of the last two frame-timer events, passed to PacedInterval.
    uint32_t TickLast = 0;
    uint32_t TickPrev = 0;
    bool LinkLossLogged = false;  // the loss of the simulator's data is logged once
    std::function<void()> afterCycle;
};

// ResetMainCycle replaces it whole, including the after-cycle hook.
CycleState Cycle;

// Destinations that the link's ReadData fills on a poll. intoIas chooses whether the airspeed goes
// straight into Sim.IAS or into Sim.IasPollRaw; only mainProc and ReconnectionAttempt pass true.
FlightDataOut PollOutputs(bool intoIas) {
    return FlightDataOut{{&Sim.Latitude, &Sim.Longitude, &Sim.AltitudeRaw, &Sim.HeadingRaw,
                          &Sim.PitchRaw, &Sim.BankRaw, intoIas ? &Sim.IAS : &Sim.IasPollRaw,
                          &Sim.TAS, &Sim.VerticalSpeedRaw, &Sim.RadioAlt, &Sim.Mach, &Sim.Throttle1,
                          &Sim.MagVarNeg}};
}

// The log tells once when the simulator's data stops coming and once when it is back.
void NoteLinkLost() {
    // NoteLinkLost and NoteLinkBack share the flag, so each logs only on a change of state. A link
    // that stays lost for hundreds of cycles leaves one line.
    if (Cycle.LinkLossLogged) return;
    Cycle.LinkLossLogged = true;
    LogMsg("simulator link lost: no data from the simulator");
}

void NoteLinkBack() {
    if (!Cycle.LinkLossLogged) return;
    Cycle.LinkLossLogged = false;
    LogMsg("simulator link back");
}

// Calls Initialize with 0.0 and then 1.0, the pair that mainProc uses before its first poll.
// LinkResult ends up holding the result of the second call.
void ReopenLink() {
    Program.LinkResult = static_cast<int16_t>(LinkSeam().Initialize(0.0));
    Program.LinkResult = static_cast<int16_t>(LinkSeam().Initialize(1.0));
}

void GroundSpeedSample() {
    double elapsed = SecondsSince(Cycle.GsSampleTime);
    // Samples at most every 0.6 s. The distance between two samples times 3600 over the elapsed
    // seconds gives distance per hour. For example, 0.1 over 0.72 s gives 0.1*3600/0.72 = 500.
    if (elapsed <= 0.6) return;
    Sim.GroundSpeedFromPos =
        CalcDistance(Sim.Latitude, Sim.Longitude, Cycle.GsSampleLatitude, Cycle.GsSampleLongitude) *
        3600 / elapsed;
    // -1 when the latitude has not changed since the last sample; only the latitude is compared.
    Sim.PositionFrozen = Cycle.GsSampleLatitude == Sim.Latitude ? -1 : 0;
    Cycle.GsSampleLatitude = Sim.Latitude;
    Cycle.GsSampleLongitude = Sim.Longitude;
    Cycle.GsSampleTime = MonotonicSeconds();
}

// The pointer disappears after 1 s without movement; moving the mouse shows it again.
void PointerHiding() {
    // The PointerHidden flag keeps the pointer call from repeating every cycle once the pointer is
    // hidden.
    if (Display.PointerHidden || SecondsSince(Display.LastMouseMoveTime) <= 1) return;
    if (Program.MainWindow) Program.MainWindow->setPointer(PointerShape::Hidden);
    Display.PointerHidden = -1;
}

void CycleTimeStep() {
    double now = MonotonicSeconds();
    double gap = Cycle.CycleStamp == 0 ? 1 : now - Cycle.CycleStamp;
    // A gap outside [0, 1) s gives a step of 0, so the first cycle, a stall of a second or more or
    // a clock going back yields no step instead of a jump. For example, a gap of 0.05 s gives
    // 0.05.
    Program.CycleDtSec = gap >= 0 && gap < 1 ? static_cast<float>(gap) : 0;
    Cycle.CycleStamp = now;
}

// Every 100th cycle without link makes a full open and poll.
void ReconnectionAttempt() {
    // The count starts at 1, so tries come on the 100th, 200th and later calls. The result of the
    // first Initialize is discarded. ShowData checks LinkConnected again right after this step, so
    // a poll that succeeds here goes on down the connected path in the same cycle.
    if (++Cycle.ReconnectCount % 100 != 0) return;
    LinkSeam().Initialize(0.0);
    Program.LinkResult = static_cast<int16_t>(LinkSeam().Initialize(1.0));
    if (Program.LinkResult != 0) return;
    Program.LinkResult = static_cast<int16_t>(LinkSeam().ReadData(PollOutputs(true)));
    if (Program.LinkResult == 0) Program.LinkConnected = true;
}

void FlyByWireDecision() {
    // QoFBW fills FbwValue. The byte at link offset 0x56FE is read only once while FbwValue is
    // nonzero, because both of the results (1 or 2) are nonzero and stop the next read.
    LinkSeam().QoFBW(SimFlags.FbwValue);
    if (SimFlags.FbwValue != 0 && SimFlags.WxrModeFromSysvar == 0) {
        int32_t byte = 0;
        LinkSeam().ReadB(0x56FE, byte);
        SimFlags.WxrModeFromSysvar = (byte & 8) ? 2 : 1;
    }
}

void StartupOverview() {
    // Sets DiagPage on every cycle that falls 25 to 30 s after the loader started, and only when
    // the Overview setting is on.
    if (Program.LoaderStartTime == 0 || !Settings.Overview) return;
    double since = SecondsSince(Program.LoaderStartTime);
    if (since > 25 && since < 30) Display.DiagPage = -1;
}

void SimulatorIdentity() {
    if (!Program.LinkConnected) return;
    double out[6] = {};
    LinkSeam().GetSimulator(out);
    SimFlags.getSimulatorOut1 = out[0];
    // out[0] is the simulator's number. A value of 0 leaves SimVersionAbove7 as it was, while
    // SimVersion13 is recomputed on every call. The flag reads bit 256 of out[3] after rounding
    // out[3] to an integer.
    if (SimFlags.getSimulatorOut1 != 0)
        SimFlags.SimVersionAbove7 = SimFlags.getSimulatorOut1 > 7 ? 1 : 0;
    SimFlags.SimVersion13 = SimFlags.getSimulatorOut1 == 13 ? -1 : 0;
    SimFlags.SimIsXPlane = (static_cast<int32_t>(std::nearbyint(out[3])) & 256) ? -1 : 0;
    // The interface version is taken from out[1] only while it is still unknown and out[1] is
    // above 1.
    if (Program.IpcVersion == 0 && out[1] > 1) {
        // As the header states, the hexadecimal digits are read as decimal: for example, 0x3910
        // gives 3910 / 1000 = 3.91.
        Program.IpcVersion = DecodeIpcVersion(static_cast<int32_t>(out[1]));
    }
}

void InterfaceVersionRead() {
    // Fallback for when SimulatorIdentity did not yield the version. It reads offset 0x3306 twice,
    // handling the window's messages after each read, and keeps the second value.
    if (Program.IpcVersion != 0) return;
    int32_t word = 0;
    for (int i = 0; i < 2; ++i) {
        LinkSeam().ReadI(0x3306, word);
        if (Program.MainWindow) Program.MainWindow->processPendingMessages();
    }
    if (word > 1) Program.IpcVersion = DecodeIpcVersion(word);
}

void BlinkPhases() {
    // 0 and -1 are the two phases. The check runs once per cycle, so a flip comes at the first
    // cycle after 1 s (slow) or 0.5 s (fast) has passed.
    if (SecondsSince(Cycle.BlinkSlowTime) > 1) {
        Display.BlinkSlow = Display.BlinkSlow ? 0 : -1;
        Cycle.BlinkSlowTime = MonotonicSeconds();
    }
    if (SecondsSince(Cycle.BlinkFastTime) > 0.5) {
        Display.BlinkFast = Display.BlinkFast ? 0 : -1;
        Cycle.BlinkFastTime = MonotonicSeconds();
    }
}

void FirstConnectedCycle() {
    if (Cycle.FirstCycleDone) return;
    Cycle.FirstCycleDone = true;
    // This poll fills IasPollRaw rather than IAS. It runs inside PollWithRetries after the main
    // poll, so its result replaces the main poll's LinkResult before the poll check.
    Program.LinkResult = static_cast<int16_t>(LinkSeam().ReadData(PollOutputs(false)));
    SimWriteI(0x542A, 0);
    LinkSeam().Request();
}

// The frame and its count; an error abandons the rest of the frame only.
void FrameAndCount() {
    // CycleSerial rises before the frame and CycleCount after it. Only std::exception is caught,
    // and the count still rises after a frame is abandoned.
    Program.CycleSerial++;
    try {
        myForm_Paint();
    } catch (const std::exception& e) {
        LogMsg(std::string("frame abandoned: ") + e.what());
    }
    Program.CycleCount++;
}

// The cycle's end: companion-data scan, frame and count.
void CycleEnd() {
    // CycleEnd ends both the lost-link path and the connected path. An error in the scan is
    // logged, and the failed-input, thrust-limit and frame steps still run.
    try {
        Scan500_Timer();
    } catch (const std::exception& e) {
        LogMsg(std::string("companion scan abandoned: ") + e.what());
    }
    Step(ShowDataFailedInputs);
    Step(DefaultThrustLimit);
    FrameAndCount();
}

// From the first poll to the poll check; false when the cycle ends after its retries, with
// the link then marked lost.
bool PollWithRetries() {
    // At most three passes (pollRetries 0, 1, 2). Each failed pass reopens the link and repeats
    // every step from the page fetch on. When false is returned ShowData returns at once, so that
    // cycle draws no frame.
    int pollRetries = 0;
    for (;;) {
        Step(FetchNextSimPage);
        Step([] {
            Program.LinkResult = static_cast<int16_t>(LinkSeam().ReadData(PollOutputs(false)));
        });
        Step(ShowDataAirspeedHold);
        Step(ShowDataBatterySwitches);
        Step(ShowDataUnreliableAirspeed);
        Step(ShowDataUpdateCheck);
        Step(ShowDataWindshearLoss);
        Step(ShowDataRecordLocation);
        Step(BlinkPhases);
        Step(FirstConnectedCycle);
        Step(ShowDataAltitudeClip);
        Step([] {
            uint32_t now = MonoMillis();
            // The unsigned subtraction gives the right difference even across a wrap of the
            // millisecond clock. The value spans from the previous pass of this step, retries
            // included.
            Program.CycleTimeMs = static_cast<int32_t>(now - Cycle.CycleTickPrev);
            Cycle.CycleTickPrev = MonoMillis();
        });
        if (Program.LinkConnected) {
            Step(SoundProc);
            Step(ShowDataThrottlesWeights);
            Step(ShowDataFailureIntake);
        }
        Step(ShowDataVerticalSpeed);
        Step(ShowDataComputerName);
        Step(ShowDataConditioning);
        // A latitude of 0 counts as no data, as it does in ShowData.
        if (Sim.Latitude != 0 && Program.LinkResult == 0) {
            NoteLinkBack();
            return true;
        }
        ReopenLink();
        if (pollRetries >= 2) {
            // The link is held lost, so the next cycles take the reconnection path and draw.
            Program.LinkConnected = false;
            NoteLinkLost();
            return false;
        }
        ++pollRetries;
    }
}

void SecondHalf() {
    Step(ShowDataAltitudePlausibility);
    // LinkConnected is taken from LinkResult again after the altitude check. When it is false, the
    // cycle returns without CycleEnd and draws no frame.
    Program.LinkConnected = Program.LinkResult == 0;
    Step(getFSPath);
    if (!Program.LinkConnected) return;
    Step(ShowDataAltitudeExtras);
    if (Program.LinkConnected) Step(ShowDataFlightControls);
    Step(ShowDataIlsSlip);
    if (Program.LinkResult != 0) LinkSeam().Initialize(1.0);
    Step(ShowDataUpdateCounter);
    Step(ShowDataAutopilot);
    Step(ShowDataControlsEngines);
    // On the first nine passes the cycle returns here without a frame. For example, the count goes
    // 1 through 9 with returns, and the tenth pass goes on to the frame.
    if (++Cycle.WarmupCycleCount < 10) return;
    Cycle.WarmupCycleCount = 10;
    Step(ShowDataBrakesThrottle);
    Step(ShowDataEngineFuel);
    // LinkResult now holds WhichFS's result, and SimTypeChecked is set whatever that result is.
    Program.LinkResult = static_cast<int16_t>(LinkSeam().WhichFS());
    SimFlags.SimTypeChecked = true;
    if (!Program.LinkConnected) return;
    Step(ShowDataPanelWords);
    Step(ShowDataThrust);
    Step(ShowDataRadioNav);
    CycleEnd();
}

// The frame-rate and data-rate line; the timer-paced form names the wanted rate too.
std::string StatusLine() {
    // For example, in timer-paced mode with UseTimerFPS 30 the line starts "FPS" followed by the
    // rate, then "/30". In that mode the trailing blanks are cut after AccelMode, and in
    // free-running mode they stay.
    std::string line = "FPS" + NumberText(Program.CycleRate);
    if (Settings.UseTimer) line += "/" + std::to_string(Settings.UseTimerFPS);
    line += " DATA RATE " + FormatNumber(Program.DataRate, "0") + " FS FRAMES " +
            FormatNumber(Program.SimFrameRate, "0.0") + " " + Program.AccelMode;
    if (Settings.UseTimer) line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace

void ResetMainCycle() {
    // This also clears the after-cycle hook, so SetAfterCycleHook has to come after the reset.
    Cycle = CycleState{};
    ResetDemoFlight();
    ResetFlightDataConditioning();
    ResetFailureIntake();
    ResetRemoteKeys();
    ResetThrottleLearning();
    ResetSysVarFiles();
    ResetCompanionScan();
    ResetUpdateCheck();
    ResetRecordLocation();
}

void SetAfterCycleHook(std::function<void()> hook) {
    Cycle.afterCycle = std::move(hook);
}
namespace {

::Timer* FrameTimer(const char* name) {
    // Null when there is no main window; every caller checks before it uses the timer.
    return Program.MainWindow ? Program.MainWindow->timer(name) : nullptr;
}

}  // namespace

void ShowData() {
    if (Program.Exiting) return;
    // The framed request is applied once per cycle, at the start, before the texture load it may
    // need.
    Settings.Framed = Settings.FramedRequest;
    if (Settings.Framed) Step(LoadTextureFile);
    // Starts each cycle as failed until a poll or a link call sets LinkResult.
    Program.LinkResult = 1;
    if (!Program.RunWithData) {
        // Without data only the frame runs: no link call and no companion scan.
        FrameAndCount();
        return;
    }
    Step(GroundSpeedSample);
    Step(PointerHiding);
    if (Program.DemoActive) Step(FlyDemoFlight);
    Step(CycleTimeStep);
    // Zero latitude is taken as no data, which forces the reconnection path even when the last
    // poll succeeded.
    if (Sim.Latitude == 0) Program.LinkConnected = false;
    if (!Program.LinkConnected) Step(ReconnectionAttempt);
    // This path still reaches CycleEnd, so a frame is drawn while the link is lost.
    if (!Program.LinkConnected) {
        ForgetWindReading();
        NoteLinkLost();
        ReopenLink();
        CycleEnd();
        return;
    }
    Step(FlyByWireDecision);
    // A connected cycle stops the demo flight, so FlyDemoFlight runs only while the link is down.
    Program.DemoActive = 0;
    Step(StartupOverview);
    // Saved before the poll, so AltitudePrev holds the previous cycle's altitude.
    Sim.AltitudePrev = Sim.Altitude;
    Step(ShowDataSysVarDefaults);
    Step(SimulatorIdentity);
    Step(ShowDataNetDirRefresh);
    if (!PollWithRetries()) return;
    Step([] {
        // The first connected pass while TypeLoadCount is below 2 asks once for a type reload.
        // Setting the count to 2 stops the request from repeating.
        if (Program.LinkConnected && Program.TypeLoadCount < 2) {
            TypeData.TypeReload = true;
            Program.TypeLoadCount = 2;
        }
        FollowTypeReading(doType());
    });
    Step(ShowDataPlanCentre);
    Step(ShowDataOtherSideAltitude);
    Step(ShowDataStateFlags);
    Step(ShowDataDimmer);
    Step(ShowDataRemoteKeys);
    Step(ShowDataSystemsCompanion);
    Step(ShowDataAccelerations);
    Step(ShowDataStandAlone);
    Step(ShowDataAirspeedLimit);
    Step(ShowDataStormCell);
    Step(ShowDataQuitByPosition);
    Step(ShowDataTrueAirspeedHold);
    // LinkResult after the steps above decides whether the interface-version, electrical, clock
    // and ident reads run.
    Program.LinkConnected = Program.LinkResult == 0;
    if (Program.LinkConnected) {
        Step(InterfaceVersionRead);
        Step(ShowDataElectricalStates);
        Step(ShowDataSimClock);
        Step(ShowDataNavaidIdents);
    }
    Step(ShowDataNavaidBearings);
    Step(ShowDataThrottleLearning);
    SecondHalf();
}

namespace {

// The free-running mode: one cycle after the other, the swaps in step with the display where
// the driver allows it; where it does not, each cycle waits out the rest of the display's
// refresh period while it handles the window's messages, so the loop does not spin.
void RunFreeRunning() {
    ::Window* window = Program.MainWindow;
    // The refresh rate is read once, before the loop. The window's messages are handled after each
    // cycle and again during the wait.
    if (window) window->syncSwapsToRefresh();
    const int refreshHz = window ? window->refreshRate() : 0;
    while (!Program.Exiting) {
        const double start = MonotonicSeconds();
        ShowData();
        if (window) window->processPendingMessages();
        if (Cycle.afterCycle) Cycle.afterCycle();
        const int32_t wait = FreeRunningWait(start, MonotonicSeconds(), refreshHz);
        if (window && wait > 0 && !Program.Exiting) window->runMessagesFor(wait);
    }
}

}  // namespace

void mainProc() {
    // During a long load, the callback runs one cycle and the window's messages, so the display
    // keeps updating.
    SetLongLoadCycle([] {
        ShowData();
        ProcessMainWindowMessages();
    });
    // The link is opened only when it is not already connected. With FSWindow set it is opened
    // against Program.SimHwnd.
    if (!Program.LinkConnected) {
        Program.LinkResult = static_cast<int16_t>(LinkSeam().Initialize(0.0));
        if (Settings.FSWindow) {
            Program.LinkResult = static_cast<int16_t>(LinkSeam().InitializeH(1.0, Program.SimHwnd));
        } else {
            Program.LinkResult = static_cast<int16_t>(LinkSeam().Initialize(1.0));
        }
        Program.LinkResult = static_cast<int16_t>(LinkSeam().ReadData(PollOutputs(true)));
        Program.LinkConnected = Program.LinkResult == 0;
    }
    if (Program.LinkConnected) Program.RunWithData = true;
    // StartElecOff runs the data cycle even without a link.
    if (Settings.StartElecOff) Program.RunWithData = true;
    if (!Program.RunWithData) {
        // The page shown before the no-data page is kept in PageBeforeNoData.
        Display.PageBeforeNoData = Layout.Page;
        if (Program.MainWindow) Program.MainWindow->setState(WindowState::Maximised);
        Display.NoDataStartTime = MonotonicSeconds();
        Layout.Page = 5;
    }
    if (Settings.UseTimer) {
        // In timer-paced mode mainProc returns once the timer is armed, and RunLmfd then runs the
        // message loop. Otherwise RunFreeRunning returns only when Exiting is set.
        if (::Timer* t = FrameTimer("RunTimer")) t->setEnabled(true);
        return;
    }
    RunFreeRunning();
}

void RunTimer_Timer() {
    ::Timer* timer = FrameTimer("RunTimer");
    // The timer is off while the cycle runs and is re-armed only afterwards, so no event overlaps
    // a cycle. Once Exiting is set it stays off.
    if (timer) timer->setEnabled(false);
    if (Program.Exiting) return;
    ShowData();
    // A rate that is not positive reads as the default, and is kept so.
    if (Settings.UseTimerFPS <= 0) Settings.UseTimerFPS = 20;
    // TickLast and TickPrev are the ends of the previous two events when they are passed. TickLast
    // then becomes the end of this event.
    int32_t interval = PacedInterval(Settings.UseTimerFPS, Cycle.TickLast, Cycle.TickPrev);
    Cycle.TickPrev = Cycle.TickLast;
    Cycle.TickLast = MonoMillis();
    if (timer) {
        timer->setInterval(interval);
        timer->setEnabled(true);
    }
    if (Cycle.afterCycle) Cycle.afterCycle();
}

void Timer2_Timer() {
    ::Timer* timer = FrameTimer("Timer2");
    if (timer) timer->setEnabled(false);
    if (Program.Exiting) return;
    Step(SyncAltimeterSetting);
    // The counts since the last tick become the rates. The first tick comes after 2000 ms, and in
    // timer-paced mode later ticks come every 1000 ms.
    Program.CycleRate = Program.CycleCount;
    Program.DataRate = Program.DataCount;
    // In free-running mode the data rate is capped at half the cycle rate, then at 95% of the
    // simulator's frame rate. For example, CycleRate 60 and DataRate 45 give 30; with SimFrameRate
    // 20 that becomes 19.
    if (!Settings.UseTimer && Program.DataRate > Program.CycleRate / 2) {
        Program.DataRate = ToInt32(Program.CycleRate / 2);
    }
    if (Program.DataRate > Program.SimFrameRate) Program.DataRate = Program.SimFrameRate * 0.95;
    Program.CycleRateValue = Program.CycleRate;
    if (Display.ShowStats) Display.NoticeText = StatusLine();
    if (Display.HintTimeBase == 0) Display.HintTimeBase = MonotonicSeconds();
    double sinceHint = SecondsSince(Display.HintTimeBase);
    // The menu hint, from 20 to 25 s after the first status tick, replaces the statistics line.
    if (sinceHint > 20 && sinceHint < 25) Display.NoticeText = "Press -ESC- for MENU";
    // The counts are cleared after they are read, so each tick sees only the period since the
    // previous tick.
    Program.CycleCount = 0;
    Program.DataCount = 0;
    if (!timer) return;
    if (Settings.UseTimer) timer->setInterval(1000);
    timer->setEnabled(true);
}

void RunMessageLoop() {
    while (!Program.Exiting && Program.MainWindow) Program.MainWindow->runMessagesFor(20);
}

void InstallFrameTimers(Window& window) {
    // RunTimer starts off; mainProc enables it in timer-paced mode.
    window.addTimer("RunTimer", 1, false, RunTimer_Timer);
    window.addTimer("Timer2", 2000, true, Timer2_Timer);
    window.addTimer("NavaidsLoader", 30000, false, NavaidsLoader_Timer);
}
