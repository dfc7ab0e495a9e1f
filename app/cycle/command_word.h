#pragma once
// The panel command word (offset 0x04F4): the companion cockpit programs command the
// displays through it. A command is carried out once, when the word changes and at least
// 150 ms after its previous change, except the command that the ND mode selector (28, 29)
// writes into the word itself, which its next change carries out at once; numbers 0 to 99
// address the captain side, 101 to 199 the first-officer side, the rest both. The word is
// cleared 0.7 s after a command.
#include <cstdint>

// Admits and carries out the command in the word w, as read this cycle.
void HandleCommandWord(int32_t w);
// Writes 0 to the word once 0.7 s have passed since the last command above 5.
void ClearCommandWordWhenDue();
