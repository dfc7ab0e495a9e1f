#include "gl/relist.h"

#include <array>

#include "core/state/program_state.h"
#include "gl/display_registry.h"
#include "gl/kit.h"
#include "gl/kit_lists.h"
#include "gl/list_numbers.h"
#include "gl/rendering_context.h"

namespace {

struct Entry {
    GLuint id;
    bool deleteOnly = false;  // empty the number instead: its owner rebuilds it when missing
};

// The order of compiling carries no meaning (a list refers to another only by number);
// it follows the order of the instrument groups. Each number's builder is the one its
// display registered (gl/display_registry.h).
constexpr Entry kRelistSteps[] = {
    {ListId::GlyphCrossFilled},
    {ListId::GlyphCrossLines},
    {ListId::RmiCard},
    {ListId::RmiIndexMarks},
    {ListId::ClearScreen},
    {ListId::AllTrafficSymbols},
    {ListId::NavTriangle},
    {ListId::NavDiamond},
    {ListId::ControlsPanel, true},
    {ListId::NavCircle},
    {ListId::NavTickedCircle},
    {ListId::NavWideCircle},
    {ListId::NavLargeCircle},
    {ListId::NavSpokes},
    {ListId::NavDashedCircle},
    {ListId::NavSmallCircle},
    {ListId::PfdSkyBeyondLadder},
    {ListId::PfdGroundBeyondLadder},
    {ListId::PfdHorizonLadder},
    {ListId::PfdSimpleLadder},
    {ListId::PfdYellowPointer},
    {ListId::PfdEmpty},
    {ListId::PfdSkyColour},
    {ListId::PfdAttitudeMask},
    {ListId::GlassEffect},
    {ListId::FmaDividers},
    {ListId::FmaDividersNarrow},
    {ListId::FmaBoxColumn1},
    {ListId::FmaBoxColumn3},
    {ListId::FmaBoxColumn2},
    {ListId::HdgBackground},
    {ListId::HdgTicks},
    {ListId::HdgPointer},
    {ListId::HdgDiamond},
    {ListId::AltScale},
    {ListId::AltScaleFromZero},
    {ListId::AltReadoutBox},
    {ListId::SpeedScale},
    {ListId::VsDarkBand},
    {ListId::VsBackground},
    {ListId::VsMarks},
    // ND rose and arc.
    {ListId::NdRoseCard},
    {ListId::NdRoseCardFailed},
    {ListId::NdRoseMarks},
    {ListId::NdArcTicks},
    {ListId::NdArcLabels},
    {ListId::NdArcFrame},
    {ListId::NdArcFrameFailed},
    {ListId::NdArcAircraft},
    {ListId::NdArcMask},
    {ListId::NdSpeedCaptions},
    {ListId::NdEmpty},
    // ND pointers and marks.
    {ListId::NdCourseWithDots},
    {ListId::NdCourseWithDotsBlue},
    {ListId::NdCoursePointer},
    {ListId::NdDeviationBar},
    {ListId::NdGlideScale},
    {ListId::NdHeadingBugRose},
    {ListId::NdHeadingBugArc},
    {ListId::NdTargetRose},
    {ListId::NdTargetArc},
    {ListId::NdWindArrow},
    {ListId::NdBearing1Vor},
    {ListId::NdBearing1Adf},
    {ListId::NdBearing2Vor},
    {ListId::NdBearing2Adf},
    {ListId::NdArcBearing1Vor},
    {ListId::NdArcBearing1Adf},
    {ListId::NdArcBearing2Vor},
    {ListId::NdArcBearing2Adf},
    // Engine and system display frames.
    {ListId::EgtDialFrameAmber},
    {ListId::EgtDialFrame},
    {ListId::EgtDialBand},
    {ListId::ArcGaugeFrame},
    {ListId::EwdCaptionColumn},
    {ListId::CruiseCaptions},
    {ListId::FlightControlFrame},
    {ListId::CondCaptions},
    {ListId::CabinThreeZones},
    {ListId::CabinShort},
    {ListId::CabinLong},
    // Standby altimeter, the last of the run.
    {ListId::StbyAltimeterDial},
};

constexpr size_t CountCompiled() {
    size_t n = 0;
    for (const Entry& e : kRelistSteps) n += !e.deleteOnly;
    return n;
}

constexpr std::array<GLuint, CountCompiled()> kRelistIds = [] {
    std::array<GLuint, CountCompiled()> ids{};
    size_t n = 0;
    for (const Entry& e : kRelistSteps)
        if (!e.deleteOnly) ids[n++] = e.id;
    return ids;
}();

// The order in which RelistPlus compiles.
constexpr GLuint kPlusIds[] = {
    ListId::PfdBankScale,  ListId::StbySpeedPointer, ListId::StbySpeedHub,
    ListId::StbySpeedDial, ListId::GlyphUnderFilled, ListId::GlyphUnderLines,
    ListId::AmberDialArc,  ListId::N1DialFace,       ListId::EprDialFace,
};

// Compiles the number from its registered builder; a number that nothing has registered
// holds no list.
void CompileRegistered(GLuint id) {
    if (ListBuilder build = RegisteredListBuilder(id))
        CompileList(id, build);
    else
        glDeleteLists(id, 1);
}

}  // namespace

void Relist() {
    if (!Program.OpenGLReady) return;
    RegisterKitLists();
    checkError();  // OpenGL errors are not reported: only clear the flag
    // The unit disc must exist before the lists that place discs through it are
    // compiled, since one list cannot be compiled inside another.
    BuildDiscList();
    checkError();
    // The standby instruments rebuild these at their next use.
    glDeleteLists(ListId::IsisLazyFirst, ListId::IsisLazyCount);
    glDeleteLists(ListId::StbyLazyFirst, ListId::StbyLazyCount);
    for (const Entry& step : kRelistSteps) {
        if (step.deleteOnly)
            glDeleteLists(step.id, 1);
        else
            CompileRegistered(step.id);
    }
    RelistPlus();
    checkError();
}

void RelistPlus() {
    for (GLuint id : kPlusIds) CompileRegistered(id);
}

std::span<const GLuint> RelistIds() {
    return kRelistIds;
}

std::span<const GLuint> RelistPlusIds() {
    return kPlusIds;
}
