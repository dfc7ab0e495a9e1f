#include "app/pending_steps.h"

#include "app/diagnostics_page.h"
#include "core/state/display_state.h"

// Empty until the work that owns each step lands.
void ShowDataSysVarDefaults() {}
void ShowDataNetDirRefresh() {}
void ShowDataAirspeedHold() {}
void ShowDataBatterySwitches() {}
void ShowDataUnreliableAirspeed() {}
void ShowDataUpdateCheck() {}
void ShowDataWindshearLoss() {}
void ShowDataRecordLocation() {}
void ShowDataAltitudeClip() {}
void ShowDataFailureIntake() {}
void ShowDataVerticalSpeed() {}
void ShowDataComputerName() {}
void ShowDataConditioning() {}
void ShowDataPlanCentre() {}
void ShowDataDimmer() {}
void ShowDataRemoteKeys() {}
void ShowDataSystemsCompanion() {}
void ShowDataLimitsAndQuit() {}
void ShowDataElectricalStates() {}
void ShowDataNavaidBearings() {}
void ShowDataThrottleLearning() {}
void ShowDataAltitudePlausibility() {}
void ShowDataAltitudeExtras() {}
void ShowDataFlightControls() {}
void ShowDataIlsSlip() {}
void ShowDataUpdateCounter() {}
void ShowDataAutopilot() {}
void ShowDataControlsEngines() {}
void ShowDataBrakesThrottle() {}
void ShowDataEngineFuel() {}
void ShowDataPanelWords() {}
void ShowDataThrust() {}
void ShowDataRadioNav() {}
void Scan500_Timer() {}
void ShowLoaderWindow(bool) {}
void MenuProc() {}
void MenuTextSel(const std::string&, double, double, double, bool) {}
void LoadStatusFile() {}
void ControlsProc() {}
void LoadNavaids() {}
void LoadWxImage() {}
void crtPFDAtt(double, double) {}
void crtPFDVS(double, double) {}
void crtPFDAlt(double, double) {}
void crtPFDSpeed(double, double) {}
void crtPFDHdg(double, double) {}
void crtPFDFMA(double, double) {}
// The ND shows the diagnostics page in its place while it is switched on.
void crtND(double x, double y) {
    if (Display.DiagPage) crtTestMode(x, y);
}
void crtEngine(double, double) {}
void crtContrA(double, double) {}
void crtStandby(double, double, double) {}
