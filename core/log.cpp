#include "core/log.h"

#include <cstdio>
#include <ctime>

#include "core/state/settings.h"

void LogMsg(const std::string& text, bool force) {
    if (!force && !Settings.Log) return;
    std::FILE* f = std::fopen("lmfd.log", "a");
    if (!f) return;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", std::localtime(&now));
    std::fprintf(f, "%s %s\n", stamp, text.c_str());
    std::fclose(f);
}
