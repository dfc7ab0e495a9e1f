// The link's fuel reader into the tank values of the simulator record.
#include "core/fuel_tanks.h"

#include "core/link_calls.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"

void ReadFuelExport() {
    double tanks[6] = {Sim.FuelTank1, Sim.FuelTank2, Sim.FuelTank3,
                       Sim.FuelTank4, Sim.FuelTank5, Sim.FuelTank6};
    Program.LinkResult = LinkSeam().FuelEx(tanks);
    Sim.FuelTank1 = tanks[0];
    Sim.FuelTank2 = tanks[1];
    Sim.FuelTank3 = tanks[2];
    Sim.FuelTank4 = tanks[3];
    Sim.FuelTank5 = tanks[4];
    Sim.FuelTank6 = tanks[5];
}
