// The ECAM's flight phase and page writes reach the simulator through the built link
// library, and a start selector set in the simulator reaches the page choice.
#include "app/cycle_fixture.h"
#include "core/state/engine_data.h"
#include "core/state/systems_state.h"
#include "ecam/sd_page_choice.h"

namespace {

class E2eEcamWrites : public CycleLink {
  protected:
    // The ECAM's linked part of a frame, then the exchange that carries its writes.
    void Frame() {
        UpdateFlightPhase();
        ChooseSdPage();
        UpdateCruisePageFlag();
        Flush();
    }
};

TEST_F(E2eEcamWrites, PhaseAndPageOfAFlightArriveInTheSimulator) {
    Engines = {};
    Systems = {};
    SetSimVar("startselect", 1);
    ASSERT_EQ(GetVar("startselect"), 1) << "the selector set in the simulator is read";
    struct Row {
        const char* what;
        double seconds;
        bool onGround;
        double ias, n1, n2, radioAlt;
        int phase, page;
    } rows[] = {
        {"parked", 0, true, 0, 0, 0, 0, 1, 0},
        {"door page", 2, true, 0, 0, 0, 0, 1, 9},
        {"engines running", 30, true, 0, 20, 65, 0, 2, 10},
        {"take-off", 60, true, 100, 90, 95, 0, 4, 1},
        {"climb", 20, false, 180, 90, 95, 3000, 6, 1},
        {"below 800 ft", 900, false, 140, 50, 80, 700, 6, 1},
        {"landing roll", 60, true, 70, 30, 70, 0, 9, 10},
        {"engines off", 60, true, 0, 0, 20, 0, 10, 9},
    };
    for (const Row& r : rows) {
        Advance(r.seconds);
        Sim.OnGround = r.onGround ? 1 : 0;
        Sim.IAS = r.ias;
        Engines.Eng1N1 = Engines.Eng2N1 = r.n1;
        Engines.Eng1N2 = Engines.Eng2N2 = r.n2;
        Sim.RadioAltSmooth = r.radioAlt;
        Frame();
        EXPECT_EQ(host_.u8(kFlightPhaseOffset), r.phase) << r.what;
        EXPECT_EQ(host_.u16(kSdPageOffset), r.page) << r.what;
    }
}

}  // namespace
