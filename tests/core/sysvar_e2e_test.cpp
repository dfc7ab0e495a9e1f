// System variables end to end: the built liblumvex.so, loaded through the binder, talking to
// simhost on a thread of its own.
#include <cstdlib>
#include <filesystem>

#include "core/link_binder.h"
#include "core/sysvar_access.h"
#include "core/sysvar_map.h"
#include "core_fixture.h"
#include "simhost/sim_host.h"
#include "support/linked_host.h"

namespace {

class E2eSysVar : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_TRUE(OpenLinkToHost(host, dir.path()));
        std::filesystem::copy_file(
            std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
            dir.path() / "sysvar.txt");
    }
    void TearDown() override {
        CloseLinkToHost(host);
        CoreTest::TearDown();
    }
    // One main cycle as far as the system variables go: the page rotation, then the poll.
    void Cycle() {
        FetchNextSimPage();
        ASSERT_EQ(PollLink(), 0);
    }
    void Cycles(int n) {
        for (int i = 0; i < n; ++i) Cycle();
    }
    int32_t OffsetOf(const std::string& name) {
        const SysVarDef* def = LookupSysVar(name);
        return def ? def->offset : 0;
    }

    SimHost host;
};

TEST_F(E2eSysVar, WrittenValueReadsBackAfterThePageRotation) {
    EXPECT_EQ(GetSysVar("APUegt"), 0);  // the page joins the rotation
    EXPECT_EQ(GetSysVar("ATACode"), 0);
    SetVar("APUegt", 412);
    SetVar("AtaCode", 2100040);
    SimRequest();
    EXPECT_EQ(host.i16(static_cast<uint32_t>(OffsetOf("APUegt"))), 412);
    EXPECT_EQ(GetSysVar("APUegt"), 0);  // the mirror has not seen it yet
    Cycles(3);
    EXPECT_EQ(GetSysVar("APUegt"), 412);
    EXPECT_EQ(GetVar("atacode"), 2100040);
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(E2eSysVar, ValuesSetInTheOffsetSpaceReachTheMirror) {
    host.setI16(0x567A, 264);  // BleedPSI1, factor 0.1
    host.setU8(0x56CD, 0x02);  // ADR2 bit
    GetSysVar("BleedPSI1");
    Cycles(3);
    EXPECT_EQ(GetVar("BleedPSI1"), 26.4);
    EXPECT_EQ(GetVar("ADR1"), 0);
    EXPECT_EQ(GetVar("ADR2"), 1);
}

TEST_F(E2eSysVar, BitWriteChangesOnlyItsBit) {
    const uint32_t at = static_cast<uint32_t>(OffsetOf("sec2"));
    ASSERT_NE(at, 0u);
    host.setU8(at, 0xA5);
    GetSysVar("sec2");
    Cycles(3);
    const int bit = LookupSysVar("sec2")->size - 100;
    const uint8_t before = host.u8(at);
    SetVar("sec2", (before >> bit) & 1 ? 0 : 1);
    SimRequest();
    EXPECT_EQ(host.u8(at), before ^ (1 << bit));
    Cycles(3);
    EXPECT_EQ(SysVars.SimPages[at], before ^ (1 << bit));
}

TEST_F(E2eSysVar, UnknownNameReadsZeroAndIsLoggedOncePerMinute) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GetVar("NoSuchSwitch"), 0);
        Cycle();
    }
    // The run's first lookup empties the unknown set, which counts as emptied at time 0; its
    // second line, within the log's minute, is only counted.
    EXPECT_EQ(LogCount("not found in sysvar.txt/ub: NoSuchSwitch "), 1);
    SetNow(1030);
    GetVar("NoSuchSwitch");
    EXPECT_EQ(LogCount("NoSuchSwitch"), 1);
    SetNow(1061);
    GetVar("APUn");  // a lookup after the minute empties the unknown set
    GetVar("NoSuchSwitch");
    // The log's count of the second line, then the line again.
    EXPECT_EQ(LogCount(" (repeated 1 time in the last minute)"), 1);
    EXPECT_EQ(LogCount("NoSuchSwitch"), 3);
}

TEST_F(E2eSysVar, PresetFileAppliesItsValues) {
    std::filesystem::copy_file(
        std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarsets.txt",
        dir.path() / "sysvarsets.txt");
    EXPECT_EQ(RunSysVarPresets(), 37);
    SimRequest();
    EXPECT_EQ(host.i16(0x567A), 220);  // BleedPSI1, raw
    EXPECT_EQ(host.i16(static_cast<uint32_t>(OffsetOf("hydpress3"))), 8231);
    Cycles(12);
    for (const char* name : {"SEC1", "SEC3", "ELAC2", "FAC1", "ADR1", "ADR3", "IR2", "Eng1Bleed",
                             "Pack2", "batt1", "gen4", "hydeng3", "Hyd3b"})
        EXPECT_EQ(GetVar(name), 1) << name;
    EXPECT_EQ(GetVar("BleedPSI2"), 22);
    EXPECT_EQ(GetVar("HydPress1"), 8231);
}

TEST_F(E2eSysVar, WritesRefusedByAClosedLinkAreLogged) {
    const double close = 0;
    Link::fsInitialize(&close);
    SimWriteI(0x5900, 1);
    EXPECT_EQ(LogCount("link refused word write at 0x5900 (result 2)"), 1);
}

}  // namespace
