/*
 * Gives the frame one replaceable port for its link-library calls; until SetLinkPort installs
 * another, a built-in closed port answers with the header's not-open results.
 */
#include "app/sim_link_port.h"

namespace {

class ClosedLink final : public SimLinkPort {
  public:
    int32_t fsInitialize(double mode) override { return mode == 1.0 ? 1 : 0; }
    int32_t fsInitializeH(double, int32_t&) override { return 1; }
    int32_t fsReadData(const FlightDataOut&) override { return 44; }
    int32_t fsRequest() override { return 2; }
    int32_t qoFBW(double&) override { return 2; }
    int32_t fsReadB(int32_t, int32_t&) override { return 2; }
    int32_t fsReadI(int32_t, int32_t&) override { return 2; }
    int32_t getSimulator(double*) override { return 2; }
    int32_t whichFS() override { return 0; }
};

ClosedLink closedLink;
SimLinkPort* current = &closedLink;

}  // namespace

SimLinkPort& SimLink() {
    return *current;
}

void SetLinkPort(SimLinkPort* port) {
    // Null restores the closed port, so the dereference in SimLink always has a target.
    current = port ? port : &closedLink;
}
