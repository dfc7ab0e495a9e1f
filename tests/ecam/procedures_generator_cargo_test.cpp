// Generator faults and cargo smoke on the shipped chain: the generator pages that follow
// the push-button, the ELEC and COND pages, the keys, and the cargo timers on the fake clock.
#include <algorithm>
#include <string>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "core/sysvar_map.h"
#include "ecam/warnings/ewd_message_display.h"
#include "ecam/warnings/markup.h"
#include "procedure_golden.h"

namespace {

// Fixture for generator and cargo tests. Each test starts from normal systems. Start and Frame
// then drive the chain one data frame at a time, and Shows inspects the message text the last
// frame built.
class GeneratorCargo : public ProcedureGolden {
  protected:
    // The base setup must run before SystemsNormal, so that the normal state is applied on top of
    // the base's own reset rather than being overwritten by it.
    void SetUp() override {
        ProcedureGolden::SetUp();
        SystemsNormal();
    }
    // The failure starts now: one frame without it, as the data cycle gives.
    void Start(int32_t code) {
        // Start runs no frame with the new code. The caller's first Frame is the one that sees the
        // code arrive after this zero frame, so tests always follow Start with Frame.
        Ecam.AtaCode = 0;
        AtaHandle();
        Ecam.AtaCode = code;
    }
    void Frame() {
        // Writes are cleared before each frame. Checks such as WrittenOn or link.writes.empty()
        // therefore see only this frame's output, never earlier ones.
        link.writes.clear();
        AtaHandle();
    }
    bool Shows(const std::string& part) const {
        // This is a substring search, so a fragment such as " -AGENT" or "OFF THEN ON" matches
        // anywhere in the text, colour and separator characters included.
        return Ecam.EcamMsgText.find(part) != std::string::npos;
    }
    // The name must be a mapped system variable. The offset is used to match the expected writes
    // of golden rows.
    int32_t Offset(const char* name) const { return LookupSysVar(name)->offset; }
};

// The condition line repeats once per remaining page. The number of times it appears in an
// expected text tells how many pages were drawn in one frame.
const std::string kIfUnsuccessful = "|w    IF UNSUCCESSFUL";

// The rows walk GEN 1 FAULT through its three pages. A row without a step shows only the title.
// With the push-button found off, page 1's OFF THEN ON line drops out. A step-2 row with the
// generator back on draws pages 2 and 3 together. A step-3 row with it off again leaves only the
// title.
TEST_F(GeneratorCargo, Gen1FaultGolden) {
    const std::string title = "auELECn GEN 1 FAULT";
    const std::string offThenOn = "|b -GEN 1........OFF THEN ON";
    const std::string off = "|b" + D31(" -GEN 1", "OFF");
    // Builds a state setter for a row. For example, gen1(0) yields a lambda that puts 0 into
    // "gen1" before the row's frame.
    auto gen1 = [this](double v) { return [this, v] { Put("gen1", v); }; };
    CheckRows({
        {.name = "first call: the title only",
         .code = kFailGen1Fault,
         .text = title,
         .alertKey = " 2400011",
         .sdPage = 4,
         .pageLimit = 3},
        {.name = "page 1 with the generator on",
         .code = kFailGen1Fault,
         .step = 1,
         .text = title + offThenOn + kIfUnsuccessful + off,
         .alertKey = " 2400011",
         .sdPage = 4,
         .pageLimit = 3},
        {.name = "page 1, generator found off: page 2",
         .code = kFailGen1Fault,
         .state = gen1(0),
         .step = 1,
         .text = title + kIfUnsuccessful + off,
         .alertKey = " 2400011",
         .sdPage = 4,
         .pageLimit = 3},
        {.name = "page 2, generator on again: pages 2 and 3 in one frame",
         .code = kFailGen1Fault,
         .step = 2,
         .text = title + kIfUnsuccessful + off + kIfUnsuccessful + off,
         .alertKey = " 2400011",
         .sdPage = 4,
         .pageLimit = 3},
        {.name = "page 3 with the generator on",
         .code = kFailGen1Fault,
         .step = 3,
         .text = title + kIfUnsuccessful + off,
         .alertKey = " 2400011",
         .sdPage = 4,
         .pageLimit = 3},
        {.name = "page 3 with the generator off",
         .code = kFailGen1Fault,
         .state = gen1(0),
         .step = 3,
         .text = title,
         .alertKey = " 2400011",
         .sdPage = 4,
         .pageLimit = 3},
    });
}

// The first row switches GEN 1 off yet still expects GEN 2's OFF THEN ON. This shows page 1 reads
// its own generator's push-button. APU GEN FAULT has a page limit of 2, where the engine
// generators have 3.
TEST_F(GeneratorCargo, Gen2AndApuGenFaultGolden) {
    const std::string title2 = "auELECn GEN 2 FAULT";
    const std::string off2 = "|b" + D31(" -GEN 2", "OFF");
    CheckRows({
        {.name = "GEN 2, page 1 reads its own push-button",
         .code = kFailGen2Fault,
         .state = [this] { Put("gen1", 0); },
         .step = 1,
         .text = title2 + "|b" + D31(" -GEN 2", "OFF THEN ON") + kIfUnsuccessful + off2,
         .alertKey = " 2400012",
         .sdPage = 4,
         .pageLimit = 3},
        {.name = "GEN 2 found off: page 2",
         .code = kFailGen2Fault,
         .state = [this] { Put("gen2", 0); },
         .step = 1,
         .text = title2 + kIfUnsuccessful + off2,
         .alertKey = " 2400012",
         .sdPage = 4,
         .pageLimit = 3},
        {.name = "APU GEN on",
         .code = kFailApuGenFault,
         .state = [this] { Put("apugen", 1); },
         .text = "auELECn APU GEN FAULT|b" + D31(" -APU GEN", "OFF"),
         .alertKey = " 2400020",
         .sdPage = 4,
         .pageLimit = 2},
        {.name = "APU GEN off: the title only",
         .code = kFailApuGenFault,
         .step = 2,
         .text = "auELECn APU GEN FAULT",
         .alertKey = " 2400020",
         .sdPage = 4,
         .pageLimit = 2},
    });
}

// Aft and forward cargo smoke share the tail, the fans line and the agent line. Only aft has the
// isolation-valve line. Only the aft row set in its first seconds lists a write to the smoke byte.
// Aft counts lcargodisch2 as discharged, while the forward row uses cargodisch1.
TEST_F(GeneratorCargo, CargoSmokeGolden) {
    const std::string tail = "w    .WHEN ON GROUND|BEFORE OPEN CRG DOORS:|b" +
                             D31(" -PAX", "DISEMBARK") + "|#%rLAND ASAP";
    // Each action piece carries its own colour letter and closing separator. A row can then drop
    // one piece from the expected text without touching its neighbours.
    const std::string cabFans = "b" + D31(" -CAB FANS", "OFF") + "|";
    const std::string agent = "b" + D31(" -AGENT", "DISCH") + "|";
    const int32_t cargoByte = Offset("cargoaftsmoke");
    CheckRows({
        {.name = "aft, in its first seconds: every action and the smoke indication",
         .code = kFailAftCargoSmoke,
         .state =
             [this] {
                 // Setting the failure start one second back puts the row inside the first-seconds
                 // window. The scenario test below shows that window closes after 3 s.
                 Ecam.FailureStartTime = MonotonicSeconds() - 1;
                 Put("aftisolvalve", 1);
             },
         .text = "ruSMOKEn AFT CARGO SMOKE|b" + D31(" -AFT ISOL VALVE", "OFF") + "|" + cabFans +
                 agent + tail,
         .warningKey = " 2600031",
         .sdPage = 8,
         .pageLimit = 2,
         .writes = {{cargoByte, 0x10}}},
        {.name = "aft, later, valve shut, fans off, agent pushed",
         .code = kFailAftCargoSmoke,
         .state =
             [this] {
                 Put("cabfans", 1);
                 Put("lcargodisch2", 1);
             },
         .text = "ruSMOKEn AFT CARGO SMOKE|" + tail,
         .warningKey = " 2600031",
         .sdPage = 8,
         .pageLimit = 2},
        {.name = "forward: no isolation valve line, no smoke indication",
         .code = kFailFwdCargoSmoke,
         .state =
             [this] {
                 Ecam.FailureStartTime = MonotonicSeconds() - 1;
                 Put("aftisolvalve", 1);
             },
         .text = "ruSMOKEn FWD CARGO SMOKE|" + cabFans + agent + tail,
         .warningKey = " 2600032",
         .sdPage = 8,
         .pageLimit = 2},
        {.name = "forward with the fans off and the agent discharged",
         .code = kFailFwdCargoSmoke,
         .state =
             [this] {
                 Put("cabfans", 1);
                 Put("cargodisch1", 1);
             },
         .text = "ruSMOKEn FWD CARGO SMOKE|" + tail,
         .warningKey = " 2600032",
         .sdPage = 8,
         .pageLimit = 2},
    });
}

// MessageDisplay is called twice, yet the sound queue holds 1010 exactly once. The chime is
// therefore queued once for the failure, not on every frame.
TEST_F(GeneratorCargo, Gen1FaultRaisesMasterCautionAndItsChime) {
    Ecam.AtaCode = kFailGen1Fault;
    MessageDisplay(1);
    EXPECT_EQ(Ecam.CurAlertKey, " 2400011");
    EXPECT_EQ(Ecam.EcamPageLimit, 3);
    EXPECT_EQ(Ecam.FailureSdPage, 4);
    MessageDisplay(1);
    EXPECT_EQ(GetVar("mastercaution"), 1);
    EXPECT_EQ(std::count(Ecam.SoundQueue.begin(), Ecam.SoundQueue.end(), 1010), 1);
}

// Traced frame by frame: the first frame shows only the title at step 1, and the second adds OFF
// THEN ON. Seeing the generator off moves to step 2, which holds for the next frame too. Switching
// it back on moves to step 3, which holds as well.
TEST_F(GeneratorCargo, GeneratorResetWalksThePages) {
    struct PushButton {
        double gen;
        int16_t step;  // after the frame
        bool offThenOn;
    };
    const std::vector<PushButton> frames{{1, 1, false}, {1, 1, true},  {0, 2, false},
                                         {0, 2, false}, {1, 3, false}, {1, 3, false}};
    Start(kFailGen1Fault);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        Put("gen1", frames[i].gen);
        Frame();
        EXPECT_EQ(Ecam.EcamPageStep, frames[i].step);
        EXPECT_EQ(Shows("OFF THEN ON"), frames[i].offThenOn);
    }
}

// With the generator already off when the failure arrives, the first frame shows only the title.
// The second goes straight to step 2 and never draws OFF THEN ON.
TEST_F(GeneratorCargo, GeneratorOffAtTheStartSkipsPage1) {
    Put("gen1", 0);
    Start(kFailGen1Fault);
    Frame();
    EXPECT_EQ(Ecam.EcamMsgText, "auELECn GEN 1 FAULT");
    Frame();
    EXPECT_EQ(Ecam.EcamPageStep, 2);
    EXPECT_FALSE(Shows("OFF THEN ON"));
}

// Timeline on the fake clock. The smoke byte is written on every frame until 3 s, even when the
// companion clears it, and not after. The agent line goes once discharge is seen and stays gone
// after the variable returns to 0. The discharge report comes only after strictly more than 30 s
// (30.0 gives none, 30.5 gives one) and repeats on every frame.
TEST_F(GeneratorCargo, AftCargoSmokeIndicationAndDischargeReport) {
    Start(kFailAftCargoSmoke);
    Frame();
    EXPECT_TRUE(WrittenOn("cargoaftsmoke"));
    Advance(2.9);
    Put("cargoaftsmoke", 0);  // the companion has taken it back
    Frame();
    EXPECT_TRUE(WrittenOn("cargoaftsmoke")) << "set again within the first 3 s";
    Advance(0.2);
    Frame();
    EXPECT_TRUE(link.writes.empty()) << "no smoke indication after 3 s";
    EXPECT_TRUE(Shows(" -AGENT"));
    Put("cargodisch2", 1);
    Frame();
    EXPECT_FALSE(Shows(" -AGENT")) << "gone in the first frame that sees the agent out";
    Put("cargodisch2", 0);
    Advance(30);
    Frame();
    EXPECT_FALSE(Shows(" -AGENT")) << "the agent stays reported out";
    EXPECT_TRUE(link.writes.empty()) << "not yet more than 30 s";
    Advance(0.5);
    Frame();
    EXPECT_TRUE(WrittenOn("cargoaftdisch"));
    Put("cargoaftdisch", 0);
    Frame();
    EXPECT_TRUE(WrittenOn("cargoaftdisch")) << "set again in every frame from then on";
}

// One frame under the aft code is enough to drop the forward discharge state. After 40 s the agent
// line is back and nothing is written. A fresh discharge followed by 31 s then reports on the
// forward variable only.
TEST_F(GeneratorCargo, CargoDischargeWaitEndsWithItsCode) {
    Start(kFailFwdCargoSmoke);
    Put("lcargodisch1", 1);
    Frame();
    Put("lcargodisch1", 0);
    Ecam.AtaCode = kFailAftCargoSmoke;
    Frame();
    Ecam.AtaCode = kFailFwdCargoSmoke;
    Advance(40);
    Frame();
    EXPECT_TRUE(Shows(" -AGENT")) << "the forward wait was dropped while its code was away";
    EXPECT_TRUE(link.writes.empty());
    Put("cargodisch1", 1);
    Frame();
    Advance(31);
    Frame();
    EXPECT_TRUE(WrittenOn("cargofwddisch"));
    EXPECT_FALSE(WrittenOn("cargoaftdisch"));
}

}  // namespace
