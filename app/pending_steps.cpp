#include "app/pending_steps.h"

// Empty until the work that owns each step lands.
void ShowDataSysVarDefaults() {}
void ShowDataNetDirRefresh() {}
void ShowDataBatterySwitches() {}
void ShowDataUpdateCheck() {}
void ShowDataRecordLocation() {}
void ShowDataFailureIntake() {}
void ShowDataComputerName() {}
void ShowDataPlanCentre() {}
void ShowDataRemoteKeys() {}
void ShowDataSystemsCompanion() {}
void ShowDataLimitsAndQuit() {}
void ShowDataElectricalStates() {}
void ShowDataNavaidBearings() {}
void ShowDataThrottleLearning() {}
void Scan500_Timer() {}
void ShowLoaderWindow(bool) {}
void CloseLoaderWindow() {}
void MenuProc() {}
void MenuTextSel(const std::string&, double, double, double, bool) {}
void LoadStatusFile() {}
void ControlsProc() {}
void LoadWxImage() {}
int32_t PlanUpperBound() {
    return 0;
}
void Form_KeyDown(int16_t, int16_t) {}
void EcamClear(int16_t) {}
void EcamRecall() {}
void ConfigConfirm() {}
void MasterSwitches(int16_t) {}
