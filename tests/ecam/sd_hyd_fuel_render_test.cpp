// The hydraulic, circuit-breaker and fuel pages as a person sees them, against reference
// images.
#include "core/clock.h"
#include "sd_hyd_fuel_fixture.h"

namespace {

using RenderHydFuel = SdHydFuel;

// One reference image: the page name passed to Draw, the image file name, and a function that sets
// the state on top of NormalFlight before the frames are drawn.
struct Picture {
    const char* page;
    const char* reference;
    void (*set)(FuelLink&);
};

void HydNormal(FuelLink&) {
    // Slots 0 to 2 are the three system pressures the page shows; 3010 is shown as 3000 because
    // shown pressures are rounded down to a multiple of 50 from 1000 psi up.
    Systems.MessageAnalyzeVar1 = {3000, 2950, 3010, 0, 0, 0, 0};
    for (const char* v : {"HydEng1", "HydEng2", "HydElec1", "HydPTU", "hydeng1", "hydeng2"})
        Var(v, 1);
}

void FuelNormal(FuelLink& link) {
    link.tanks[0] = 1520;
    link.tanks[2] = 1515;
    link.tanks[4] = 3200;
    Sim.FuelLeft = 9340;
    Sim.FuelRight = 9280;
    Engines.Eng1FF = Engines.Eng2FF = 2600;
    SimFlags.EngineCount = 2;
    Systems.FormLoadList1 = {0, 2410, 2380, 0, 0};
    Systems.ApuN = 0;
    for (const char* v : {"fwd1pump", "fwd2pump", "aft1pump", "aft2pump", "ctr1pump", "ctr2pump",
                          "cutoffl", "cutoffr"})
        Var(v, 1);
}

const Picture kPictures[] = {
    {"HYD", "sd_hyd", HydNormal},
    {"HYD", "sd_hyd_ptu_running",
     [](FuelLink& l) {
         HydNormal(l);
         Var("hydeng1", 0);
         Var("HydEng1", 0);
         Var("eng1firehandlepull", 1);
         // Engine 1 is stopped with its pump and switch off while engine 2 runs, so the PTU drives
         // green and the frames below move its pressure.
         Engines.Eng1N1 = Engines.Eng1N2 = 0;
     }},
    {"HYD340", "sd_hyd340",
     [](FuelLink& l) {
         HydNormal(l);
         // Slot 3 feeds the fourth column of the wide-body page; 900 is below 1400, so that column
         // is drawn amber.
         Systems.MessageAnalyzeVar1[3] = 900;
     }},
    {"C/B", "sd_cb", [](FuelLink&) {}},
    {"FUEL", "sd_fuel", FuelNormal},
    {"FUEL", "sd_fuel_low_level",
     [](FuelLink& l) {
         FuelNormal(l);
         l.tanks[0] = l.tanks[2] = l.tanks[4] = 0;
         Sim.FuelLeft = 1200;
         Sim.FuelRight = 1610;
         Ecam.FuelLowLevelAlert = 1;
         Systems.ApuN = 99;
     }},
    {"FUEL340", "sd_fuel340",
     [](FuelLink& l) {
         FuelNormal(l);
         // Four engines fill all four fuel-flow slots after the unused slot 0.
         SimFlags.EngineCount = 4;
         Systems.FormLoadList1 = {0, 2410, 2380, 2395, 2402};
         Settings.Kgs = true;
     }},
};

}  // namespace

TEST_F(RenderHydFuel, PagesMatchTheirReferenceImages) {
    double now = 100;
    // The clock returns the captured now, so time moves only where the loop adds to it and the
    // images do not depend on real time.
    SetMonotonicClock([&] { return now; });
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.reference);
        // Each picture starts from the same records and normal flight, so settings from an earlier
        // picture do not carry into the next.
        ResetRecords();
        NormalFlight();
        p.set(fuel_);
        for (int frame = 0; frame < 8; ++frame) {  // the PTU swing at 160 psi below
            // A 0.4 s step passes the 0.3 s swing interval once per frame, so eight frames give
            // eight 20 psi steps.
            now += 0.4;
            Draw(p.page);
        }
        const RgbaImage image = Capture();
        SaveTestImage(image, p.reference);
        // An empty string means the capture matched; the image is saved first so that it exists
        // even when the comparison fails.
        EXPECT_EQ(CompareWithReference(image, p.reference), "");
    }
    SetMonotonicClock({});
}
