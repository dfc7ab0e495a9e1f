#pragma once
// Warning, caution and memo generation: once per E/WD frame, before the E/WD states its
// own memos and before the list is sorted and drawn, MessageAnalyze states every message
// line of the systems companion's flags and of the built-in rules to the message list
// (message_list.h), true when active and false when not.
//
// Besides the list it writes: Ecam.TakeoffThrust, ConfigWarnArmed, ParkBrkWarnArmed,
// InhibitActive, LandAsapLevel0 (set only), ToConfigResult and ToConfigTestOn (cleared),
// CurWarningKey ("toconfsp", "toconffl", "toconftr", "toconfpb"), CurAlertKey and EcpPage
// (SD page requests: 2 BLEED "bleedoff", 4 ELEC "gen12 n", 5 HYD "hyd12 n"), AtaCode
// (2200193 on a double FAC loss in flight) and FailureCode (2700 on a fuel imbalance); it
// queues aural alerts (1301, 1304, 3001, 5004, 5005), writes system variables and sends
// the autopilot-off command 99 to 0x04F2. The rule tables are in analysis_*.cpp.
void MessageAnalyze();
