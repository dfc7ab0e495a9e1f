// The settings file "lumvex.ini": the early start-up pass and the full reading, then the
// file written back whole and read once more.
#include "core/settings_file.h"
#include "core/settings_writer.h"
#include "core/state/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    Settings = {};
    WriteInput("lumvex.ini", data, size);
    DoIniEarly();
    (void)DoIni();
    Settings.Log = false;
    SaveIni();
    (void)DoIni();
    Settings.Log = false;
    return 0;
}
