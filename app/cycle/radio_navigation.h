#pragma once
// The last data-cycle steps before the companion scan: radio navigation and auto-tuning,
// the altimeter setting, radio altitude, wind and windshear, track and the airspeed floor.

// Runs the steps in their order, each skipped on its own when it fails.
void ShowDataRadioNav();
// Keeps the simulator's altimeter setting and the one selected on the displays in step:
// a selection made on the displays is written to the simulator once, otherwise the
// selection follows the simulator. The status timer runs it too.
void SyncAltimeterSetting();
