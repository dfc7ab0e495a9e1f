#include "gl/relist.h"

#include <array>

#include "core/state/program_state.h"
#include "gl/display_registry.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/rendering_context.h"
#include "gl/static_lists.h"

namespace {

struct Entry {
    GLuint id;
    void (*build)();
    bool deleteOnly = false;  // empty the number instead: its owner rebuilds it when missing
};

// The order of compiling carries no meaning (a list refers to another only by number);
// it follows the order of the instrument groups.
constexpr Entry kRelistSteps[] = {
    {ListId::GlyphCrossFilled, BuildGlyphCross},
    {ListId::GlyphCrossLines, BuildGlyphCrossLines},
    {ListId::RmiCard, BuildRmiCard},
    {ListId::RmiIndexMarks, BuildRmiIndexMarks},
    {ListId::ClearScreen, BuildClearScreen},
    {ListId::AllTrafficSymbols, BuildAllTrafficSymbols},
    {ListId::NavTriangle, BuildNavTriangle},
    {ListId::NavDiamond, BuildNavDiamond},
    {ListId::ControlsPanel, nullptr, true},
    {ListId::NavCircle, BuildNavCircle},
    {ListId::NavTickedCircle, BuildNavTickedCircle},
    {ListId::NavWideCircle, BuildNavWideCircle},
    {ListId::NavLargeCircle, BuildNavLargeCircle},
    {ListId::NavSpokes, BuildNavSpokes},
    {ListId::NavDashedCircle, BuildNavDashedCircle},
    {ListId::NavSmallCircle, BuildNavSmallCircle},
    {ListId::PfdSkyBeyondLadder, BuildPfdSkyBeyondLadder},
    {ListId::PfdGroundBeyondLadder, BuildPfdGroundBeyondLadder},
    {ListId::PfdHorizonLadder, BuildPfdHorizonLadder},
    {ListId::PfdSimpleLadder, BuildPfdSimpleLadder},
    {ListId::PfdYellowPointer, BuildPfdYellowPointer},
    {ListId::PfdEmpty, BuildPfdEmpty},
    {ListId::PfdSkyColour, BuildPfdSkyColour},
    {ListId::PfdAttitudeMask, BuildPfdAttitudeMask},
    {ListId::GlassEffect, BuildGlassEffect},
    {ListId::FmaDividers, BuildFmaDividers},
    {ListId::FmaDividersNarrow, BuildFmaDividersNarrow},
    {ListId::FmaBoxColumn1, BuildFmaBoxColumn1},
    {ListId::FmaBoxColumn3, BuildFmaBoxColumn3},
    {ListId::FmaBoxColumn2, BuildFmaBoxColumn2},
    {ListId::HdgBackground, BuildHdgBackground},
    {ListId::HdgTicks, BuildHdgTicks},
    {ListId::HdgPointer, BuildHdgPointer},
    {ListId::HdgDiamond, BuildHdgDiamond},
    {ListId::AltScale, BuildAltScale},
    {ListId::AltScaleFromZero, BuildAltScaleFromZero},
    {ListId::AltReadoutBox, BuildAltReadoutBox},
    {ListId::SpeedScale, BuildSpeedScale},
    {ListId::VsDarkBand, BuildVsDarkBand},
    {ListId::VsBackground, BuildVsBackground},
    {ListId::VsMarks, BuildVsMarks},
    // ND rose and arc.
    {ListId::NdRoseCard, BuildNdRoseCard},
    {ListId::NdRoseCardFailed, BuildNdRoseCardFailed},
    {ListId::NdRoseMarks, BuildNdRoseMarks},
    {ListId::NdArcTicks, BuildNdArcTicks},
    {ListId::NdArcLabels, BuildNdArcLabels},
    {ListId::NdArcFrame, BuildNdArcFrame},
    {ListId::NdArcFrameFailed, BuildNdArcFrameFailed},
    {ListId::NdArcAircraft, BuildNdArcAircraft},
    {ListId::NdArcMask, BuildNdArcMask},
    {ListId::NdSpeedCaptions, BuildNdSpeedCaptions},
    {ListId::NdEmpty, BuildNdEmpty},
    // ND pointers and marks.
    {ListId::NdCourseWithDots, BuildNdCourseWithDots},
    {ListId::NdCourseWithDotsBlue, BuildNdCourseWithDotsBlue},
    {ListId::NdCoursePointer, BuildNdCoursePointer},
    {ListId::NdDeviationBar, BuildNdDeviationBar},
    {ListId::NdGlideScale, BuildNdGlideScale},
    {ListId::NdHeadingBugRose, BuildNdHeadingBugRose},
    {ListId::NdHeadingBugArc, BuildNdHeadingBugArc},
    {ListId::NdTargetRose, BuildNdTargetRose},
    {ListId::NdTargetArc, BuildNdTargetArc},
    {ListId::NdWindArrow, BuildNdWindArrow},
    {ListId::NdBearing1Vor, BuildNdBearing1Vor},
    {ListId::NdBearing1Adf, BuildNdBearing1Adf},
    {ListId::NdBearing2Vor, BuildNdBearing2Vor},
    {ListId::NdBearing2Adf, BuildNdBearing2Adf},
    {ListId::NdArcBearing1Vor, BuildNdArcBearing1Vor},
    {ListId::NdArcBearing1Adf, BuildNdArcBearing1Adf},
    {ListId::NdArcBearing2Vor, BuildNdArcBearing2Vor},
    {ListId::NdArcBearing2Adf, BuildNdArcBearing2Adf},
    // Engine and system display frames.
    {ListId::EgtDialFrameAmber, BuildEgtDialFrameAmber},
    {ListId::EgtDialFrame, BuildEgtDialFrame},
    {ListId::EgtDialBand, BuildEgtDialBand},
    {ListId::ArcGaugeFrame, BuildArcGaugeFrame},
    {ListId::EwdCaptionColumn, BuildEwdCaptionColumn},
    {ListId::CruiseCaptions, BuildCruiseCaptions},
    {ListId::FlightControlFrame, BuildFlightControlFrame},
    {ListId::CondCaptions, BuildCondCaptions},
    {ListId::CabinThreeZones, BuildCabinThreeZones},
    {ListId::CabinShort, BuildCabinShort},
    {ListId::CabinLong, BuildCabinLong},
    // Standby altimeter, the last of the run.
    {ListId::StbyAltimeterDial, BuildStbyAltimeterDial},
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

}  // namespace

void Relist() {
    if (!Program.OpenGLReady) return;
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
            CompileList(step.id, ListBuilderFor(step.id, step.build));
    }
    RelistPlus();
    checkError();
}

ListBuilder ListBuilderFor(GLuint id, ListBuilder fallback) {
    ListBuilder registered = RegisteredListBuilder(id);
    return registered ? registered : fallback;
}

std::span<const GLuint> RelistIds() {
    return kRelistIds;
}
