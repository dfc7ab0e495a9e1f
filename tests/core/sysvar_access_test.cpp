#include "core/sysvar_access.h"

#include <cstring>

#include "core/sysvar_map.h"
#include "core_fixture.h"

namespace {

class SysVarAccess : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        dir.write("sysvar.txt",
                  "5600 1 byteval\n5602 2 wordval\n5604 4 longval\n5608 8 dblval\n"
                  "5614 2 tenth .1\n5611 .3 bit3\n5612 .1 bit1\n5613 .9 bit9\n"
                  "XXXX 2 fs1n1\n5615 .3 hugebit 1e300\n");
        Program.LinkConnected = true;
    }
    void Mirror(int32_t offset, std::initializer_list<uint8_t> bytes) {
        std::memcpy(SysVars.SimPages.data() + offset, bytes.begin(), bytes.size());
    }
    // Runs the page rotation until every wanted page has been copied at least once.
    void RotatePages() {
        for (size_t i = 0; i < 2 * SysVars.SimPageList.size() + 2; ++i) FetchNextSimPage();
    }
};

TEST_F(SysVarAccess, DecodesTheMirrorBySize) {
    Mirror(0x5602, {0xFE, 0xFF});
    EXPECT_EQ(ReadOffset(0x5602, 1), 254);
    EXPECT_EQ(ReadOffset(0x5602, 2), -2);
    Mirror(0x56FF, {0x34, 0x12});
    EXPECT_EQ(ReadOffset(0x56FF, 2), 0x1234);  // the high byte comes from the next page
    Mirror(0x5604, {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(ReadOffset(0x5604, 4), -1);
    double d = 12.375;
    std::memcpy(SysVars.SimPages.data() + 0x5608, &d, 8);
    double result = 0;
    EXPECT_EQ(ReadOffset(0x5608, 8, result), 12.375);
    EXPECT_EQ(result, 12.375);
    Mirror(0x5611, {0x08});
    EXPECT_EQ(ReadOffset(0x5611, 103), 8);
    EXPECT_EQ(ReadOffset(0x5611, 102), 0);
    EXPECT_EQ(ReadOffset(0x5611, 3), 0);    // no such size
    EXPECT_EQ(ReadOffset(0x5611, 108), 0);  // bits above 7 of a byte
}

TEST_F(SysVarAccess, PagesJoinTheRotationOnFirstRead) {
    EXPECT_EQ(ReadOffset(0x5634, 2), 0);
    ASSERT_EQ(SysVars.SimPageList.size(), 2u);
    EXPECT_EQ(SysVars.SimPageList[1], 0x56);
    ReadOffset(0x56AA, 1);
    EXPECT_EQ(SysVars.SimPageList.size(), 2u);
    ReadOffset(0x57FF, 2);  // a value crossing into page 0x58 wants both pages
    EXPECT_EQ(SysVars.SimPageList, (std::vector<int16_t>{0, 0x56, 0x57, 0x58}));
}

TEST_F(SysVarAccess, NeverReadsOutsideTheMirror) {
    SysVars.SimPages.back() = 0x7F;
    EXPECT_EQ(ReadOffset(0x9700, 1), 0);
    EXPECT_EQ(ReadOffset(-1, 1), 0);
    EXPECT_EQ(SysVars.SimPageList.size(), 1u);
    EXPECT_EQ(ReadOffset(0x96FF, 1), 0x7F);
    EXPECT_EQ(ReadOffset(0x96FF, 2), 0);  // its high byte would lie past the mirror
    EXPECT_EQ(ReadOffset(0x96F9, 8), 0);
    ReadOffset(0x96FF, 2);
    EXPECT_EQ(LogCount("runs past the offset mirror"), 2);  // once per place
}

TEST_F(SysVarAccess, NamedReadsScaleAndPickBits) {
    Mirror(0x5614, {3, 0});
    Mirror(0x5611, {0x08});
    EXPECT_EQ(GetSysVar("tenth"), 0.3);  // exactly: 15 significant digits
    EXPECT_EQ(GetSysVar("bit3"), 1);
    EXPECT_EQ(GetSysVar("BIT3"), 1);
    Mirror(0x5611, {0xF7});
    EXPECT_EQ(GetSysVar("bit3"), 0);
    Mirror(0x5613, {0xFF});
    EXPECT_EQ(GetSysVar("bit9"), 0);
    Mirror(0x5615, {0xFF});
    EXPECT_EQ(GetSysVar("hugebit"), 0);  // a scaled value beyond any integer has no low bits
    EXPECT_EQ(GetSysVar("fs1n1"), 0);
    EXPECT_EQ(GetSysVar("undefined"), 0);
    EXPECT_EQ(LogCount("fs1n1"), 0);  // defined though unmapped: not logged
    EXPECT_EQ(LogCount("undefined"), 1);
}

TEST_F(SysVarAccess, BuiltInNames) {
    Sim.IAS = 145.7;
    Sim.GroundSpeed = 30;
    Sim.TAS = 160.9;
    Sim.RadioAlt = 99.9;
    Sim.OnGround = -1;
    SimFlags.SimIsXPlane = 2;
    Mirror(0x5602, {5, 0});
    const struct {
        const char* name;
        double value;
    } cases[] = {{"IAS", 145},  {"fsias", 145},  {"TAS", 160},    {"fstas", 160},
                 {"agl", 99},   {"OnGround", 1}, {"fsground", 1}, {"fsonground", 1},
                 {"xplane", 1}, {"X-Plane", 1},  {"wordval", 5}};
    for (const auto& c : cases) EXPECT_EQ(GetVar(c.name), c.value) << c.name;
    Sim.GroundSpeed = 12.9;
    EXPECT_EQ(GetVar("ias"), 12);  // taxi speed comes from the ground speed
    EXPECT_EQ(GetSysVar("ias"), 0);
}

TEST_F(SysVarAccess, WritesRawValuesBySize) {
    const struct {
        const char* name;
        double value;
        char kind;
        double written;
    } cases[] = {{"byteval", 300, 'B', 44},     {"byteval", -1, 'B', 255},
                 {"byteval", 2.5, 'B', 2},      {"wordval", -2, 'I', -2},
                 {"wordval", 3.5, 'I', 4},      {"longval", 70000.5, 'L', 70000},
                 {"dblval", 0.125, 'D', 0.125}, {"tenth", 3, 'I', 3}};
    for (const auto& c : cases) {
        link.writes.clear();
        WriteVar(c.name, c.value);
        ASSERT_EQ(link.writes.size(), 1u) << c.name;
        EXPECT_EQ(link.writes[0].kind, c.kind) << c.name;
        EXPECT_EQ(link.writes[0].value, c.written) << c.name << " " << c.value;
    }
    EXPECT_EQ(link.writes[0].offset, 0x5614);
    // Plain writes leave the mirror as it is until the page comes back.
    EXPECT_EQ(GetSysVar("wordval"), 0);
    RotatePages();
    EXPECT_EQ(GetSysVar("wordval"), 4);
}

TEST_F(SysVarAccess, WritesNothingForOutOfRangeOrUnmappedNames) {
    WriteVar("byteval", 40000);
    WriteVar("wordval", -32769);
    WriteVar("longval", 3e9);
    WriteVar("fs1n1", 1);
    SetVar("undefined", 1);
    EXPECT_TRUE(link.writes.empty());
    EXPECT_EQ(LogCount("does not fit"), 3);
}

TEST_F(SysVarAccess, BitWritesChangeOnlyTheirBitAndCombineInTheMirror) {
    Mirror(0x5612, {0x05});
    SetVar("bit1", 1);
    EXPECT_EQ(SysVars.SimPages[0x5612], 0x07);
    ASSERT_EQ(link.writes.size(), 1u);
    EXPECT_EQ(link.writes[0].value, 0x07);
    SetVar("bit1", 0);
    EXPECT_EQ(link.writes[1].value, 0x05);
    Mirror(0x5611, {0x00});
    SetVar("bit3", 1);
    SetVar("bit3", 7);
    EXPECT_EQ(link.writes.back().value, 0x08);
    SetVar("bit9", 1);  // no such bit in a byte: the byte goes out unchanged
    EXPECT_EQ(link.writes.back().value, 0x00);
}

// A bit that already reads the value is not written, so the rest of a byte that a peer has
// changed since its page was last fetched is not sent back stale.
TEST_F(SysVarAccess, BitThatAlreadyReadsTheValueIsNotWritten) {
    Mirror(0x5611, {0x08});  // bit 3 set
    Mirror(0x5612, {0x05});  // bit 1 clear
    SetVar("bit3", 7);       // any non-zero value sets a bit
    SetVar("bit1", 0);
    SetVar("bit9", 0);  // no such bit in a byte: it reads 0
    EXPECT_TRUE(link.writes.empty());
    EXPECT_EQ(SysVars.SimPages[0x5611], 0x08);
    EXPECT_EQ(SysVars.SimPages[0x5612], 0x05);
}

TEST_F(SysVarAccess, RefusedWritesAreLogged) {
    link.answer = 2;
    EXPECT_EQ(SimWriteI(0x5800, 7), 0);
    EXPECT_EQ(LogCount("link refused word write at 0x5800 (result 2)"), 1);
    SetNow(1005);
    SetVar("byteval", 1);
    SimRequest();
    EXPECT_EQ(LogTexts().size(), 1u);  // summed up, not repeated at once
    SetNow(1011);
    link.answer = 1;
    SetVar("dblval", 1);
    EXPECT_EQ(LogCount("double write of dblval at 0x5608 (result 1); 2 more refused"), 1);
    SetNow(1030);
    SimRequest();
    EXPECT_EQ(LogCount("exchange of the queued writes (result 1)"), 1);
    link.answer = 0;
    SetNow(1050);
    SetVar("bit3", 1);
    SimRequest();
    EXPECT_EQ(LogTexts().size(), 3u);
}

TEST_F(SysVarAccess, PageRotationCopiesFetchedPages) {
    link.put<int16_t>(0x5602, 1234);
    link.put<uint8_t>(0x56F8, 0x5B);
    link.put<uint8_t>(0x0010, 0x99);  // page 0 is not wanted and must stay untouched
    EXPECT_EQ(GetVar("wordval"), 0);
    FetchNextSimPage();  // asks for the page; the slot hands back nothing yet
    EXPECT_EQ(GetVar("wordval"), 0);
    EXPECT_EQ(SysVars.SimPages[0x10], 0);
    FetchNextSimPage();
    EXPECT_EQ(GetVar("wordval"), 1234);
    EXPECT_EQ(SysVars.SimPages[0x56F8], 0);  // the companion's marker byte is cleared

    Program.LinkConnected = false;
    link.put<int16_t>(0x5602, 99);
    RotatePages();
    EXPECT_EQ(GetVar("wordval"), 1234);
}

}  // namespace
