#pragma once
// Upkeep of the system-variable files in the data cycle: the default system variables of
// "sysvarsets.txt" while the systems companion is absent, and the shared network folder
// that the flight-management companion announces, with the system-variable map copied
// from it. Folders announced in the offset space are used only through the path mapper.

// Applies "sysvarsets.txt" once, at the first cycle at least 20 s after the first one in
// which the systems companion is absent and the file exists; a missing file is looked for
// again at most once a second.
void ShowDataSysVarDefaults();
// Follows the announced network folder (every 180 s, every 10 s while none is usable).
void ShowDataNetDirRefresh();

// Forgets the defaults' and the folder's timing and the map copy of this run.
void ResetSysVarFiles();
