#pragma once
// The displays and fixed symbols the frame draws. Each display folder (pfd/, nd/, ecam/)
// registers its draw entries and list builders from its own files, so neither the kit nor
// the frame composition knows a display by name.
#include <GL/gl.h>

#include <functional>
#include <initializer_list>
#include <utility>

// The places of the frame a display can fill, in the order the PFD parts are drawn.
enum class DisplaySlot : int {
    PfdAttitude,
    PfdVerticalSpeed,
    PfdAltitude,
    PfdSpeed,
    PfdHeading,
    PfdFma,
    NavigationDisplay,
    EcamDisplay,  // upper or lower ECAM by the role setting: E/WD, engine and system pages
    EwdMemoArea,  // E/WD lower area: memos, warning messages, slats and flaps
    Standby,
    Count
};

// A display's draw entry: its origin (x, y) in instrument units; z is the depth, which
// only the standby page uses.
using DisplayDraw = std::function<void(double x, double y, double z)>;

// The name the logs and the frame's call observer use for a slot ("crtPFDAtt", "crtND" ...).
const char* DisplaySlotName(DisplaySlot slot);

// Registers the draw entry of a slot, replacing and returning the one before.
DisplayDraw RegisterDisplay(DisplaySlot slot, DisplayDraw draw);
DisplayDraw RegisterDisplay(DisplaySlot slot, void (*draw)(double x, double y));
// Draws the slot's entry; a slot that nothing has registered draws nothing.
void DrawDisplay(DisplaySlot slot, double x, double y, double z = 0);

// Registers at load time, from the display's own file:
//     const DisplayRegistration kSpeedTape{DisplaySlot::PfdSpeed, crtPFDSpeed};
struct DisplayRegistration {
    template <class Draw>
    DisplayRegistration(DisplaySlot slot, Draw draw) {
        RegisterDisplay(slot, draw);
    }
};

// A fixed-symbol builder draws the contents of one numbered display list; the rebuild
// (gl/relist.h) opens and closes the list around it, in its own order of numbers.
using ListBuilder = void (*)();
void RegisterListBuilder(GLuint id, ListBuilder build);
// The builder registered for a list number, or nullptr.
ListBuilder RegisteredListBuilder(GLuint id);

// Registers a display's builders at load time, from the file that holds them:
//     const ListBuilderRegistration kVsLists{{ListId::VsBackground, BuildVsBackground}, ...};
struct ListBuilderRegistration {
    ListBuilderRegistration(std::initializer_list<std::pair<GLuint, ListBuilder>> builders) {
        for (const auto& [id, build] : builders) RegisterListBuilder(id, build);
    }
};
