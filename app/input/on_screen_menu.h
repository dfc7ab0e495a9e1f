#pragma once
// The on-screen menu: a square panel over the displays with switches for display settings,
// a section of page commands and a section listing the bezel pictures ("*.img").
#include <string>

// Builds, draws and handles a pending click; the frame calls it while the menu is open.
void MenuProc();
// Text with a black shadow, then magenta (MenuText), or green when selected and else white
// (MenuTextSel).
void MenuText(const std::string& text, double x, double y, double size);
void MenuTextSel(const std::string& text, double x, double y, double size, bool sel);
// White text with the same shadow in the second face, for the texts an operator reads as
// written, lower-case letters too: the display face draws no lower-case letters.
void ShadowedTextAsWritten(const std::string& text, double x, double y, double size);
// Stores switch entry i: "+" (on) or "-" (off) before the upper-case text.
void MenuItem(int i, const std::string& text, const std::string& offText, bool mark);
