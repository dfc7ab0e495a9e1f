/*
 * Keeps one draw entry per display slot in a fixed array, and list builders in a map keyed by list
 * number. Both are reached through function-local statics, so registration objects in other files
 * can fill them during static initialisation.
 */
#include "gl/display_registry.h"

#include <array>
#include <map>

namespace {

constexpr size_t kSlots = static_cast<size_t>(DisplaySlot::Count);

// Function-local statics: registrations run during static initialisation, in any order.
std::array<DisplayDraw, kSlots>& Displays() {
    static std::array<DisplayDraw, kSlots> displays;
    return displays;
}

std::map<GLuint, ListBuilder>& Builders() {
    static std::map<GLuint, ListBuilder> builders;
    return builders;
}

size_t Index(DisplaySlot slot) {
    auto i = static_cast<size_t>(slot);
    // An out-of-range slot maps to kSlots, a sentinel each caller checks before indexing.
    return i < kSlots ? i : kSlots;
}

}  // namespace

const char* DisplaySlotName(DisplaySlot slot) {
    static constexpr const char* kNames[kSlots] = {
        "crtPFDAtt", "crtPFDVS", "crtPFDAlt", "crtPFDSpeed", "crtPFDHdg",
        "crtPFDFMA", "crtND",    "crtEngine", "crtContrA",   "crtStandby"};
    size_t i = Index(slot);
    return i < kSlots ? kNames[i] : "unknown display";
}

DisplayDraw RegisterDisplay(DisplaySlot slot, DisplayDraw draw) {
    size_t i = Index(slot);
    if (i == kSlots) return {};
    // The old entry is moved out first so it can be handed back; an invalid slot stores nothing
    // and returns an empty entry.
    DisplayDraw before = std::move(Displays()[i]);
    Displays()[i] = std::move(draw);
    return before;
}

DisplayDraw RegisterDisplay(DisplaySlot slot, void (*draw)(double x, double y)) {
    if (!draw) return RegisterDisplay(slot, DisplayDraw{});
    // A plain function pointer is wrapped so that z is dropped; a null pointer clears the slot.
    return RegisterDisplay(slot, DisplayDraw([draw](double x, double y, double) { draw(x, y); }));
}

void DrawDisplay(DisplaySlot slot, double x, double y, double z) {
    size_t i = Index(slot);
    if (i < kSlots && Displays()[i]) Displays()[i](x, y, z);
}

void RegisterListBuilder(GLuint id, ListBuilder build) {
    // A null builder unregisters the number instead of storing it.
    if (build)
        Builders()[id] = build;
    else
        Builders().erase(id);
}

ListBuilder RegisteredListBuilder(GLuint id) {
    auto it = Builders().find(id);
    return it == Builders().end() ? nullptr : it->second;
}
