#pragma once
// The diagnostics page (state of connections, folders, companions and rates), the
// one-line notice box and the hint label, all drawn over the page.
#include <string>
#include <vector>

// What the diagnostics page reports.
struct DiagInputs {
    std::string NetDir;
    std::string CduTypeFileDate;
    std::string AircraftType;
    std::string PlanFileDate;
    bool LinkConnected = false;
    double Latitude = 0;
    double ApVariant = 0;
    double fsCDUModesOut6 = 0;
    double SystemsData1 = 0;
    bool CaptainSide = true;
    float IpcVersion = 0;
    int NavaidCount = 0;
    bool UseTimer = false;
    double SimFrameRate = 0;
    double CycleRateValue = 0;
    double DataRate = 0;
    int ThrRedAlt = 0;
    int AccAlt = 0;
    double VAlphaMax = 0;
    double VAlphaProt = 0;
    double VAlphaMaxShown = 0;
};

// The page's white lines, in order (without the title and the closing hint).
std::vector<std::string> DiagnosticsLines(const DiagInputs& in);
// The inputs as the program state holds them now.
DiagInputs CurrentDiagInputs();

// Draws the page at (x, y) while it is switched on; it closes itself after 15 s.
void crtTestMode(double x, double y);
// Draws line t in the next row (o <= 0) or in row o.
void glTestText(const std::string& t, int o, double x, double y);
// Draws the notice box and clears the notice 10 s after it last changed.
void FixedTextProc();
// Draws the hint label while its 2 s last and clears it after.
void HintLabelProc();
