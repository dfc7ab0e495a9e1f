#pragma once
// The SD engine page: ENGINE for two or four engines, or CRUISE, drawn at the current
// origin.
void DrawSdEnginePage();
