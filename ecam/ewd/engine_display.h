#pragma once
// The E/WD upper area: engine dials, thrust limit, fuel figures and start indications,
// drawn at the current origin.
void DrawEwdEngineDisplay();
