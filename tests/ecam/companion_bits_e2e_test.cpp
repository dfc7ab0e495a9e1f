// The PTU-running bit that the E/WD's message analysis writes every frame shares its byte with
// the systems companion's hydraulic bits: through the built link library and simhost, the
// companion's bits survive the writes, and the running bit still goes out when it changes.
#include "app/input/remote_keys.h"
#include "core/sysvar_map.h"
#include "ecam/ewd/lower_area.h"
#include "ecam_link_render_fixture.h"

namespace {

class E2eCompanionBits : public EcamLinkRender {
  protected:
    static constexpr uint32_t kStatusWord = 0x5570;  // the systems companion runs while non-zero

    // One cycle as the main cycle runs it for the mirror: one page fetched, the poll, the
    // companion's status word taken, the E/WD lower area drawn and the queued writes sent.
    void Cycle() {
        FetchNextSimPage();
        Poll();
        ShowDataSystemsCompanion();
        PixelProjection(kSide);
        crtContrA(70, -80);
        Flush();
        Advance(0.05);
    }
    // Enough cycles for every wanted page to be fetched a few times.
    void Cycles() {
        const size_t n = 3 * SysVars.SimPageList.size() + 6;
        for (size_t i = 0; i < n; ++i) Cycle();
    }
};

TEST_F(E2eCompanionBits, PtuRunningBitLeavesTheCompanionsHydraulicBits) {
    const SysVarDef* run = LookupSysVar("hydpturun");
    ASSERT_NE(run, nullptr);
    const uint32_t at = static_cast<uint32_t>(run->offset);
    host_.setU16(kStatusWord, 1);
    host_.setU8(at, 0x02);  // engine 2 pump on
    Prime(ShowDataSystemsCompanion);
    Cycles();
    ASSERT_EQ(SimFlags.SystemsPeerValue, 1);
    ASSERT_EQ(host_.u8(at), 0x02);

    host_.setU8(at, 0x22);  // the companion switches the PTU on; the engines are still down
    Cycles();
    EXPECT_EQ(host_.u8(at), 0x22) << "the PTU is off and says so already: nothing is written";

    Engines.Eng1N1 = Engines.Eng2N1 = 60;  // one engine pump alone drives the PTU
    Cycles();
    EXPECT_EQ(host_.u8(at), 0xA2) << "the running bit joins the companion's bits";
}

}  // namespace
