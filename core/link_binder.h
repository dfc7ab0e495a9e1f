#pragma once
// Run-time binding of the link library: liblumvex.so is loaded from the program's own folder
// at the first call, and each export is looked up by name at its own first call. Call an
// export as Link::fsReadData(&lat, ...). A missing library or export gives kUnavailable and a
// readable message (standard error and LastError()), never a crash.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/link_values.h"
#include "link/exports.h"

namespace Link {

// Result of a call whose library or export could not be bound.
inline constexpr int32_t kUnavailable = -1;

// Loads the library from this path instead of the program's folder (tests and tools); takes
// effect for calls that have not been bound yet.
void UseLibrary(const std::string& path);
// The library path in use.
std::string LibraryPath();
// The last binding failure, empty when none happened.
const std::string& LastError();
// The names of all exports the binder knows.
std::vector<std::string> ExportNames();

// Address of an export, or null after reporting why it is missing.
void* Resolve(const char* name);

template <typename Signature>
class Export;

template <typename... Args>
class Export<int32_t(Args...)> {
  public:
    explicit constexpr Export(const char* name) : name_(name) {}
    int32_t operator()(Args... args) const {
        if (!fn_) {
            fn_ = reinterpret_cast<Fn>(Resolve(name_));
            if (!fn_) return kUnavailable;
            byteOutputs_ = LinkByteOutputs(name_);
        }
        const int32_t result = fn_(args...);
        // A link that is not open leaves the caller's own values untouched.
        if (result != 2 && result != 44) GuardOutputs(std::index_sequence_for<Args...>{}, args...);
        return result;
    }
    const char* name() const { return name_; }

  private:
    // Every number the library hands back in a 64-bit float is checked as it enters the
    // program; raw bytes handed over in one pass unchanged.
    template <size_t... I>
    void GuardOutputs(std::index_sequence<I...>, Args... args) const {
        (GuardArgument(I, args), ...);
    }
    template <typename T>
    void GuardArgument(size_t index, T* value) const {
        if constexpr (std::is_same_v<T, double>) {
            if (value && !((byteOutputs_ >> index) & 1u)) GuardLinkValue(name_, index, *value);
        }
    }
    template <typename T>
    void GuardArgument(size_t, T) const {}

    using Fn = int32_t (*)(Args...);
    const char* name_;
    mutable Fn fn_ = nullptr;
    mutable uint32_t byteOutputs_ = 0;
};

#define LINK_BINDER_DECLARE(name) extern const Export<decltype(::name)> name;
LUMVEX_EXPORT_NAMES(LINK_BINDER_DECLARE)
#undef LINK_BINDER_DECLARE

}  // namespace Link
