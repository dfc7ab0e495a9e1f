#pragma once
// A standard sheet of fixed symbols against its reference image.
#include <string>

// Renders the named sheet, saves it as a test picture "lists_<name>" and compares it with
// the reference image of that name; "" when it matches, else what differs.
std::string CheckSheetAgainstReference(const std::string& name);
