#pragma once
// The E/WD lower area: memos, the T.O and LDG memos, the warning and memo list and the
// slats and flaps indicator, drawn after the E/WD at its lower area's origin.

void crtContrA(double x, double y);
