#pragma once
// Data-cycle step of the cockpit panels: the captain and first-officer panel words, the
// FCU flip counters, the CDU mode words and the command word set the ND, EFIS, baro and SD
// page state of this instance; the captain-side instance writes back the EFIS option bits,
// the panel status word, the terrain flag and the pointer selectors.
void ShowDataPanelWords();
