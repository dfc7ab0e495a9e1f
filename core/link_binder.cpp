/*
 * Loads the link library lazily and resolves its exports by name, with one process-wide
 * BinderState shared by every function here. Library() opens the library once; a failed open is
 * remembered, so later calls give null without retrying until UseLibrary names another path.
 * Resolve looks each export up with dlsym, and the macro at the end defines one Export object per
 * listed name, which calls Resolve at its own first call.
 */
#include "core/link_binder.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace Link {
namespace {

struct BinderState {
    std::string path;
    void* handle = nullptr;
    bool loadFailed = false;
    std::string lastError;
    std::set<std::string> reported;  // each failure is reported once
};

BinderState& State() {
    static BinderState state;
    return state;
}

std::string ProgramFolder() {
    std::error_code ec;
    // Linux only: on any error the library is looked up in the working directory instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    return exe.parent_path().string();
}

void Report(const std::string& key, const std::string& message) {
    BinderState& s = State();
    s.lastError = message;
    // A load failure always uses the empty key, so only the first load failure is printed, though
    // every failure replaces lastError.
    if (s.reported.insert(key).second) std::fprintf(stderr, "%s\n", message.c_str());
}

void* Library() {
    BinderState& s = State();
    if (s.handle) return s.handle;
    if (s.loadFailed) return nullptr;
    const std::string path = LibraryPath();
    s.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!s.handle) {
        s.loadFailed = true;
        const char* why = dlerror();
        Report("", "Cannot load the link library " + path + ": " + (why ? why : "unknown error"));
    }
    return s.handle;
}

}  // namespace

void UseLibrary(const std::string& path) {
    BinderState& s = State();
    if (s.path == path) return;
    s.path = path;
    s.loadFailed = false;
    s.handle = nullptr;  // the old library stays loaded: bound exports keep pointing into it
}

std::string LibraryPath() {
    BinderState& s = State();
    if (s.path.empty()) s.path = ProgramFolder() + "/liblumvex.so";
    return s.path;
}

const std::string& LastError() {
    return State().lastError;
}

std::vector<std::string> ExportNames() {
#define LINK_BINDER_NAME(name) #name,
    return {LUMVEX_EXPORT_NAMES(LINK_BINDER_NAME)};
#undef LINK_BINDER_NAME
}

void* Resolve(const char* name) {
    void* lib = Library();
    if (!lib) return nullptr;
    void* fn = dlsym(lib, name);
    if (!fn) Report(name, "The link library " + LibraryPath() + " has no export " + name);
    return fn;
}

#define LINK_BINDER_DEFINE(name) const Export<decltype(::name)> name{#name};
LUMVEX_EXPORT_NAMES(LINK_BINDER_DEFINE)
#undef LINK_BINDER_DEFINE

}  // namespace Link
