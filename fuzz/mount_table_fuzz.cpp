// The mount table behind the program-location list: every share form is one line, and
// adding the same entry twice leaves the list as the first add left it.
#include <cstdlib>
#include <filesystem>

#include "app/startup/program_location.h"
#include "core/file_helpers.h"
#include "fuzz_support.h"
#include "platform/network_shares.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    const std::vector<NetworkShare> shares = ParseNetworkShares(InputText(data, size));
    for (const NetworkShare& share : shares) {
        const std::string form = GetSharePath(share.mountPoint + "/lmfd", shares);
        if (form.find_first_of("\r\n") != std::string::npos) std::abort();
        std::filesystem::remove("qoloc.bin");
        const std::string entry = form + "\\lmfd";
        std::string once, twice;
        AddToLocationList("qoloc.bin", entry, {});
        ReadWholeFile("qoloc.bin", once);
        AddToLocationList("qoloc.bin", entry, {});
        ReadWholeFile("qoloc.bin", twice);
        if (once != twice) std::abort();  // the entry was not found again
    }
    return 0;
}
