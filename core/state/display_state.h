#pragma once
// Page, menu, notice and label state outside the layout record. Written by the keys, the
// menu and the remote and panel commands (app/cycle/command_word.cpp, panel_words.cpp), the
// main cycle and the frame composition, start-up (start values, the saved ND and SD state),
// the demonstration flight, and the displays for the ND mode and range they force and the
// labels they measure.
#include <array>
#include <cstdint>
#include <string>

struct DisplayStateRecord {
    // Label of the current flap configuration, written by the PFD speed scale (" 1", "UP")
    // and the E/WD flap indicator every frame; the type loader reads it.
    std::string FlapConfigText;

    int16_t LastListPage = -1;  // page of the last static-list build; none at start
    int16_t DualPFD = 0;
    int16_t CtrlPFlag = 0;
    double CtrlPFlagSeen = 0;  // monotonic seconds when CtrlPFlag was first seen, 0 = not yet
    int16_t SecondShowsEwd = 0;
    double ZoomPrev = 0;
    double ZoomChangeTime = 0;  // monotonic seconds, 0 = none
    bool LowerECAMF3Saved = false;
    int16_t EwdLostFlag = 0;
    int16_t PageBeforeNoData = 1;
    double NoDataStartTime = 0;  // monotonic seconds
    int32_t BenchmarkValue = 0;
    int16_t MenuActive = 0;

    // Notice box, status line and diagnostics page.
    std::string NoticeText;
    std::string NoticePrev;
    double NoticeTime = 0;  // monotonic seconds, 0 = not stamped
    int16_t ShowStats = 0;
    double HintTimeBase = 0;
    int16_t DiagPage = 0;
    double DiagStartTime = 0;
    int16_t DiagLine = 0;

    // Altimeter setting chosen on the display, in inches of mercury.
    double BaroSelected = 0;
    double BaroWritten = 0;

    // Navigation display mode that the demonstration flight and the keys change.
    int16_t NDMode = 0;
    double NDRange = 0;
    double EfisOptionBits = 0;
    double SdPageSel = 0;

    // Shown pointer and blink phases.
    double LastMouseMoveTime = 0;
    int16_t PointerHidden = 0;
    int16_t BlinkSlow = 0;
    int16_t BlinkFast = 0;
    int16_t TcasMode = 0;       // TCAS mode: 1 test, 2 to 6 the selector positions
    double TcasTestStart = 0;   // monotonic seconds when the TCAS test started
    int16_t TcasAltBand = 0;    // TCAS altitude band 1 to 4
    int32_t TcasAuralBits = 0;  // 1 traffic advisory drawn, 2 resolution advisory drawn
    int16_t NDPlanIndex = 0;    // ND plan-mode waypoint index; above 0 the map is the plan
    int16_t BitmapIndex = 0;    // display whose bezel picture the keys edit
    int16_t PanelBitmapOn = 0;  // painted panel instead of the bezel picture

    // ND bearing pointers: source 0 off, 1 ADF, 2 VOR; -1 until a panel or the
    // stand-alone mode chooses one.
    int16_t NDPointer1Source = -1;
    int16_t NDPointer2Source = -1;
    bool NDPointersOn = true;
    bool Vor1PointerOn = true;
    bool Vor2PointerOn = true;

    bool IsisLsOn = true;  // localiser and glide-slope scales on the integrated standby
    int16_t IsisSpeedOverride = 0;

    // Switches of the panel command word and the keys.
    int16_t NDSubModeFlag = 0;  // true in the rose ILS mode
    int16_t EcamOnNd = 0;       // the ECAM shown in place of the ND
    int16_t ShowRunwayView = 0;
    int16_t WxrTestOn = 0;       // weather-radar test picture
    int16_t WxrActiveLatch = 0;  // the weather radar was switched on once
    int16_t TerrainDirect = 0;
    std::string TerrainListKey;  // key of the terrain lists built; empty = rebuild
    double TerrainScanTime = 0;  // monotonic seconds of the last terrain scan; 0 = scan now
    // Chronometers: 0 off, monotonic seconds of the start while running, minus the
    // elapsed seconds once stopped.
    double NdChronoStart = 0;
    double EcamChronoStart = 0;

    // Controls panel origin; the height slides from 280 to 0 once the panel is drawn.
    double ControlsPanelHeight = 280;
    double ControlsPanelZ = -400;
    double ControlsPanelX = 0;
    double ControlsPanelY = -240;

    int16_t EwdDrawnFlag = 0;  // the E/WD was drawn this frame

    // Pointer in display units: in the page view, or in the controls panel's frame while
    // the panel is on and no drag runs; the menu puts it into its own units each frame.
    double MouseX = 0;
    float MouseY = 0;
    float PointerPrevX = 0;  // window position of the previous move event
    int32_t PointerPrevY = 0;
    int16_t MouseHeld = 0;  // a right-button drag is in progress
    double MousePrevX = 0;  // pointer saved by the coordinate-copy keys
    double MousePrevY = 0;
    // What a drag moves: 1 to 7 and 10 that page's view, 31 to 33 standby instruments 2
    // to 4, 35 to 37 chronometer slots 1 to 3, 0 nothing. A page change sets 0.
    int16_t DragItem = 0;
    float DragLastX = 0;  // window position at the drag's previous move; 0 = none yet
    float DragLastY = 0;

    // On-screen menu: the section shown ("" top level, "SELECTIONS", "BITMAP"), this
    // frame's entries 1 to 40 ("+"/"-" first for a switch), and a click not yet handled.
    std::string MenuSection;
    std::array<std::string, 41> MenuItems{};
    int16_t MenuClick = 0;

    // Controls panel: lever, flap and speedbrake positions it shows, the once-per-run
    // initial writes and the page-number help block.
    int16_t ControlsGearLever = 0;  // 0 up, 2 down
    int16_t ControlsFlapIndex = 0;  // 0 "UP" to 4 "FULL"
    int16_t ControlsSpeedbrakeValue = 0;
    float ControlsLever1Pos = 0;  // lever units 0 to 105
    double ControlsLever2Pos = 0;
    bool ControlsInitDone = false;
    bool ControlsHelp = false;

    // Operator input: the standby selection's hint label, shown for 2 s from HintStart
    // while frames go on, and the input box (its prompt, empty while closed; what is typed).
    std::string HintText;
    double HintStart = 0;
    std::string InputPrompt;
    std::string InputText;
};

extern DisplayStateRecord Display;
