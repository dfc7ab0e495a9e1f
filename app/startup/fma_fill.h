#pragma once
// Start-up fill of the flight mode annunciator's text table.

// Empties the table and fills it with the program's mode names and attributes.
void FillFmaText();
