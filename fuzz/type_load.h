#pragma once
// A load of the aircraft type file made due: the records it reads and fills reset, with the
// settings file's name for it, and its last load long ago.
#include <string>

#include "core/state/cdu_data.h"
#include "core/state/fma_text.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"

inline void PrepareTypeLoad(const std::string& typeFileName) {
    Settings = {};
    Settings.Log = false;
    Settings.TypeFileName = typeFileName;
    TypeData = {};
    FmaText = {};
    CduData = {};
    SimFlags = {};
    TypeData.TypeReload = true;
    TypeData.TypeLoadTime = -1e9;
}
