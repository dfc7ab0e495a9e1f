#pragma once
// Page, menu and label state outside the layout record. Only the fields that the core
// services read are declared here.
#include <string>

struct DisplayStateRecord {
    // Label of the current flap configuration, written by the PFD speed scale (" 1", "UP")
    // and the E/WD flap indicator every frame; the type loader reads it.
    std::string FlapConfigText;
};

extern DisplayStateRecord Display;
