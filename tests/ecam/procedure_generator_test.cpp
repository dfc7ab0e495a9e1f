// The failure-procedure generator and its block interpreter: a golden table runs a synthetic
// chain for a failure code and a state and checks the E/WD text, the keys, the SD page, the
// paging and the link writes; the frame, the epilogue and the shipped chain are checked too.
// Block tables name only the fields they use (procedure_table.h).
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "ecam/warnings/procedure_generator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/ecam_keys.h"
#include "ecam/warnings/markup.h"
#include "warnings_fixture.h"

namespace {

// Returns -1.0 (true) while the named variable reads zero and 0.0 otherwise, so a line with this
// condition shows only while that variable is off.
ProcCondition VarOff(const char* name) {
    return [name] { return GetVar(name) == 0 ? -1.0 : 0.0; };
}

// A synthetic chain: a condition block that appends, a code block that sets, with a line
// whose break is in its text (no gap when hidden) and one whose break is its then literal
// (a gap when hidden), right-hand items, three pages and effects in a fixed order.
const std::vector<ProcBlock>& ConditionStretch() {
    // Both blocks fire on their extra condition and append their titles; the first reads
    // fuelcrossfeed, which the GEN 1 block in CodeStretch sets.
    static const std::vector<ProcBlock> blocks{
        {.trigger = {.kind = ProcTrigger::Kind::Condition,
                     .extra = [] { return GetVar("fuelcrossfeed") != 0 ? -1.0 : 0.0; }},
         .title = "auFUELn L WING TK LO LVL|",
         .text = ProcBlock::Text::Append,
         .effects = {{.kind = ProcEffect::Kind::AlertKey, .text = "fuellolvl"},
                     {.kind = ProcEffect::Kind::FailureSdPage, .value = 6}}},
        {.trigger = {.kind = ProcTrigger::Kind::Condition,
                     .extra = [] { return GetVar("TestExtL"); }},
         .title = "auFUELn R WING TK LO LVL|",
         .text = ProcBlock::Text::Append},
    };
    return blocks;
}

// Three blocks: one for the exact GEN 1 code, one for codes whose value divided by ten is 700016,
// and one for chapter 49, which 4900077 matches.
const std::vector<ProcBlock>& CodeStretch() {
    static const std::vector<ProcBlock> blocks{
        {.trigger = {.kind = ProcTrigger::Kind::AtaCode, .value = kFailGen1Fault},
         .title = "auELECn GEN 1 FAULT",
         .lines = {{.condition = VarOff("gen1fault"),
                    .text = "|b" + DotText(" -GEN 1", "OFF THEN ON", 30)},
                   {.condition = VarOff("allpage"),
                    .text = "b" + DotText(" -BUS TIE", "AUTO", 30),
                    .then = "|"},
                   {.text = "bIF UNSUCCESSFUL:|", .page = 2}},
         .right = {"%aCAT 3 SINGLE ONLY"},
         .pages = 3,
         .effects =
             {{.kind = ProcEffect::Kind::Sound, .value = 1010, .first_call = true},
              {.kind = ProcEffect::Kind::AlertKey, .text = " 2400011"},
              {.kind = ProcEffect::Kind::FailureSdPage, .value = 4},
              {.kind = ProcEffect::Kind::SetVar, .value = 1, .text = "fuelcrossfeed"},
              {.kind = ProcEffect::Kind::SimWrite, .value = 99, .offset = 0x04F2, .flush = true}}},
        {.trigger = {.kind = ProcTrigger::Kind::AtaFamily, .value = 700016},
         .title = "auENG 1n FADEC FAULT|",
         .effects = {{.kind = ProcEffect::Kind::WarningKey, .text = "fadec"},
                     {.kind = ProcEffect::Kind::StatusPage, .value = -1},
                     {.kind = ProcEffect::Kind::StatusPage, .value = 0}}},
        {.trigger = {.kind = ProcTrigger::Kind::AtaChapter, .value = 49},
         .title = "",
         .text = ProcBlock::Text::None,
         .effects = {{.kind = ProcEffect::Kind::SdPage, .value = 70000},
                     {.kind = ProcEffect::Kind::AlertKey, .text = "apu"}}},
    };
    return blocks;
}

// The condition stretch runs before the code stretch, so a code block's text and keys can take
// over from what the condition blocks appended.
const std::vector<ProcStretch>& Chain() {
    static const std::vector<ProcStretch> chain{ConditionStretch(), CodeStretch()};
    return chain;
}

struct GoldenRow {
    const char* name;
    int32_t code;
    // Puts the variables the row needs before the chain runs.
    std::function<void()> state;
    std::string text;
    std::string warningKey, alertKey;
    int16_t sdPage;
    int32_t pageLimit;
    // The writes must match in offset, value and order.
    std::vector<std::pair<int32_t, double>> writes;  // offset and value, in order
};

class ProcedureGenerator : public WarningsTest {
  protected:
    void Run() { RunProcedureChain(Chain()); }
    // Keeps only the offset and value of each link write so that whole sequences can be compared
    // with the rows.
    std::vector<std::pair<int32_t, double>> Writes() const {
        std::vector<std::pair<int32_t, double>> out;
        for (const auto& w : link.writes) out.push_back({w.offset, w.value});
        return out;
    }
};

// Built with the same DotText arguments as the block's lines, so the expected text matches byte
// for byte.
const std::string kGenDots = DotText(" -GEN 1", "OFF THEN ON", 30);
const std::string kBusTie = DotText(" -BUS TIE", "AUTO", 30);

TEST_F(ProcedureGenerator, GoldenTable) {
    // The SetVar effect writes through the link at this variable's offset, so the rows look the
    // offset up instead of fixing it.
    const SysVarDef* crossfeed = LookupSysVar("fuelcrossfeed");
    ASSERT_NE(crossfeed, nullptr);
    const std::vector<GoldenRow> rows{
        {"no code, no condition", 0, [] {}, "", "", "", 0, 0, {}},
        {"gen 1 fault, both actions to do",
         kFailGen1Fault,
         [] {},
         "auELECn GEN 1 FAULT|b" + kGenDots + "b" + kBusTie + "|#%aCAT 3 SINGLE ONLY",
         "",
         " 2400011",
         4,
         3,
         {{crossfeed->offset, 4}, {0x04F2, 99}}},
        {"gen 1 fault, the line with its own break leaves no gap",
         kFailGen1Fault,
         [this] { Put("gen1fault", 1); },
         "auELECn GEN 1 FAULTb" + kBusTie + "|#%aCAT 3 SINGLE ONLY",
         "",
         " 2400011",
         4,
         3,
         {{crossfeed->offset, 4}, {0x04F2, 99}}},
        {"gen 1 fault, the then literal keeps the gap",
         kFailGen1Fault,
         [this] { Put("allpage", 1); },
         "auELECn GEN 1 FAULT|b" + kGenDots + "|#%aCAT 3 SINGLE ONLY",
         "",
         " 2400011",
         4,
         3,
         {{crossfeed->offset, 4}, {0x04F2, 99}}},
        {"a setting block hides the appended condition procedures, the keys stay in order",
         kFailGen1Fault,
         [this] {
             // Both condition blocks would fire, yet the expected text and keys come from the GEN
             // 1 block alone.
             Put("fuelcrossfeed", 1);
             Put("TestExtL", 1);
         },
         "auELECn GEN 1 FAULT|b" + kGenDots + "b" + kBusTie + "|#%aCAT 3 SINGLE ONLY",
         "",
         " 2400011",
         4,
         3,
         {{0x04F2, 99}}},  // the cross-feed already reads on: its bit is not written
        {"condition blocks append one below the other",
         0,
         [this] {
             // With no code set, only the condition blocks fire: both titles append, and the first
             // block's alert key and SD page 6 remain.
             Put("fuelcrossfeed", 1);
             Put("TestExtL", 1);
         },
         "auFUELn L WING TK LO LVL|auFUELn R WING TK LO LVL|",
         "",
         "fuellolvl",
         6,
         0,
         {}},
        {"family: any last digit", 7000169, [] {}, "auENG 1n FADEC FAULT|", "fadec", "", 0, 1, {}},
        {"chapter 49 writes no text, a wide page saturates and the chain goes on",
         4900077,
         [] {},
         "",
         "",
         "apu",
         0,
         1,
         {}},
        {"unknown code: empty text, one page", 9100001, [] {}, "", "", "", 0, 1, {}},
    };
    for (const GoldenRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a blank Ecam, zeroed sim pages and no writes.
        Ecam = {};
        SysVars.SimPages.fill(0);
        link.writes.clear();
        Ecam.AtaCode = row.code;
        row.state();
        // Cleared again after the row's setup, so only the writes made by the chain are compared.
        link.writes.clear();
        Run();
        EXPECT_EQ(Ecam.EcamMsgText, row.text);
        EXPECT_EQ(Ecam.CurWarningKey, row.warningKey);
        EXPECT_EQ(Ecam.CurAlertKey, row.alertKey);
        EXPECT_EQ(Ecam.FailureSdPage, row.sdPage);
        EXPECT_EQ(Ecam.EcamPageLimit, row.pageLimit);
        // Paging starts at step 1 whenever a code is set and stays 0 without one.
        EXPECT_EQ(Ecam.EcamPageStep, row.code != 0 ? 1 : 0);
        EXPECT_EQ(Writes(), row.writes);
    }
}

TEST_F(ProcedureGenerator, PagesChooseLinesAndFirstCallEffectsRunOnce) {
    Ecam.AtaCode = kFailGen1Fault;
    Run();
    // The Sound effect is marked first_call, so only the first run of the block queues it.
    EXPECT_EQ(Ecam.SoundQueue.size(), 1u) << "the first call queues the chime";
    // The page 2 line stays out while the page step is 1.
    EXPECT_EQ(Ecam.EcamMsgText.find("IF UNSUCCESSFUL"), std::string::npos);
    Run();
    EXPECT_EQ(Ecam.SoundQueue.size(), 1u) << "later calls do not";
    Ecam.EcamPageStep = 2;
    Run();
    EXPECT_NE(Ecam.EcamMsgText.find("bIF UNSUCCESSFUL:|"), std::string::npos);
}

TEST_F(ProcedureGenerator, EffectsRunInTableOrder) {
    Ecam.AtaCode = 7000161;
    Ecam.StatusPageRequested = 0;
    Run();
    // Family 700016 matches 7000161; the block's StatusPage effects write -1 and then 0, and the
    // last one stands.
    EXPECT_EQ(Ecam.StatusPageRequested, 0) << "the later write of the same block wins";
}

TEST_F(ProcedureGenerator, ChapterBlockSaturatesAWidePageAndTheEpilogueStillRuns) {
    Ecam.AtaCode = 4900077;
    Run();
    // The SdPage value 70000 does not fit an int16_t and becomes INT16_MAX.
    EXPECT_EQ(Ecam.SdPage, INT16_MAX);
    EXPECT_EQ(Ecam.CurAlertKey, "apu") << "effects after the wide value ran";
    EXPECT_EQ(Ecam.EcamPageLimit, 1);
}

TEST_F(ProcedureGenerator, ConditionsReadFourByteVariablesWhole) {
    // 65536 has no bit in its low 16: a condition narrowed to 16 bits would read false.
    static const std::vector<ProcBlock> blocks{
        {.trigger = {.kind = ProcTrigger::Kind::Condition,
                     .extra = [] { return GetVar("ATACode"); }},
         .title = "wSEEN|"}};
    const std::vector<ProcStretch> chain{blocks};
    // 65536 is 0x10000.
    Put("ATACode", 65536);
    RunProcedureChain(chain);
    EXPECT_EQ(Ecam.EcamMsgText, "wSEEN|");
}

TEST_F(ProcedureGenerator, BuiltLinesStateStepsAndResetsOfABlock) {
    // A static, so the lambdas in the table can read and change it without capturing.
    static int steps = 0;
    static const std::vector<ProcBlock> blocks{
        {.trigger = {.kind = ProcTrigger::Kind::AtaCode, .value = kFailGen1Fault},
         .title = "auELECn GEN 1 FAULT",
         .lines = {{.then = "|", .make = [] { return "b" + std::to_string(steps) + "S"; }}},
         .effects = {{.kind = ProcEffect::Kind::Run, .run = [] { ++steps; }}},
         .otherwise = {{.kind = ProcEffect::Kind::Run, .run = [] { steps = 0; }}}}};
    const std::vector<ProcStretch> chain{blocks};
    steps = 5;
    Ecam.AtaCode = kFailGen1Fault;
    RunProcedureChain(chain);
    // make builds the line text before the Run effect increments the counter.
    EXPECT_EQ(Ecam.EcamMsgText, "auELECn GEN 1 FAULTb5S|") << "the line is built before the step";
    EXPECT_EQ(steps, 6);
    Ecam.AtaCode = 0;
    // With code 0 the block does not fire, so its otherwise effects run instead.
    RunProcedureChain(chain);
    EXPECT_EQ(steps, 0) << "a block that does not fire runs its reset";
    // Ecam is not reset, so the text is still the one from the first run: the idle block wrote
    // nothing.
    EXPECT_EQ(Ecam.EcamMsgText, "auELECn GEN 1 FAULTb5S|") << "and writes no text";
}

TEST_F(ProcedureGenerator, FrameClearsFailureStatesWhileNoCode) {
    Ecam.GenCycleCount = {0, 5, 5, 5, 5};
    Ecam.CompLastState = {0, 1, 1, 1};
    Ecam.LandAsapLevel0 = Ecam.LandAsapLevel2 = -1;
    Ecam.FireHandleTime = 3;
    Run();
    EXPECT_EQ(Ecam.GenCycleCount, (std::array<int16_t, 5>{}));
    EXPECT_EQ(Ecam.CompLastState, (std::array<int16_t, 4>{}));
    EXPECT_EQ(Ecam.LandAsapLevel0, 0);
    EXPECT_EQ(Ecam.LandAsapLevel2, 0);
    EXPECT_EQ(Ecam.FireHandleTime, 0);
    // While no code is set, FailureStartTime is held at 1000; once the GEN 1 code is set after
    // Advance(12.5), FailureElapsed counts from it.
    EXPECT_EQ(Ecam.FailureStartTime, 1000);
    Advance(12.5);
    Ecam.AtaCode = kFailGen1Fault;
    Run();
    EXPECT_DOUBLE_EQ(Ecam.FailureElapsed, 12.5);
    EXPECT_EQ(Ecam.FailureStartTime, 1000) << "the start stays while the code is active";
}

TEST_F(ProcedureGenerator, EngineOutConditionsOfTheCall) {
    Engines.Eng1N1 = Engines.Eng2N1 = 80;
    Ecam.FireStatus = 52;
    Run();
    // With both N1 at 80 and FireStatus 52, engine 1 reads in and engine 2 reads out; setting
    // gen1fault then makes engine 1 read out as well.
    EXPECT_EQ(Engine1Out(), 0);
    EXPECT_EQ(Engine2Out(), -1);
    Put("gen1fault", 1);
    Run();
    EXPECT_EQ(Engine1Out(), -1);
}

TEST_F(ProcedureGenerator, CodeChangedWithoutZeroKeepsThePagingOfTheFirst) {
    Ecam.AtaCode = kFailGen1Fault;
    Run();
    Ecam.EcamPageStep = 2;
    Ecam.AtaCode = 7000161;
    // The code switches to another nonzero value without passing through zero, and the paging step
    // is kept.
    Run();
    EXPECT_EQ(Ecam.EcamPageStep, 2);
}

TEST_F(ProcedureGenerator, ShippedChainGivesAnUnknownCodeOnePageAndClrRequestsStatus) {
    Sim.FuelLeft = Sim.FuelRight = 5000;  // no wing-tank procedure
    Ecam.AtaCode = 9700001;
    // Runs the shipped chain rather than the synthetic one.
    AtaHandle();
    EXPECT_EQ(Ecam.EcamMsgText, "");
    EXPECT_EQ(Ecam.EcamPageLimit, 1);
    EXPECT_EQ(Ecam.EcamPageStep, 1);
    // Pressing CLR on the last of the one-page procedure steps paging to 2 and requests the status
    // page.
    EcamClear(2);
    EXPECT_EQ(Ecam.EcamPageStep, 2);
    EXPECT_NE(Ecam.StatusPageRequested, 0);
}

}  // namespace
