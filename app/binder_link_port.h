/*
 * Declares a final SimLinkPort whose methods forward to the run-time binder. Each method returns a
 * fixed not-open code when a library or export cannot be bound. The class keeps no state of its
 * own.
 */
#pragma once
// The link port over the run-time binder of liblumvex.so.
#include "app/sim_link_port.h"

class BinderLinkPort final : public SimLinkPort {
  public:
    int32_t fsInitialize(double mode) override;
    int32_t fsInitializeH(double mode, int32_t& hwnd) override;
    int32_t fsReadData(const FlightDataOut& out) override;
    int32_t fsRequest() override;
    int32_t qoFBW(double& value) override;
    int32_t fsReadB(int32_t offset, int32_t& value) override;
    int32_t fsReadI(int32_t offset, int32_t& value) override;
    // Fills all six elements of out.
    int32_t getSimulator(double out[6]) override;
    int32_t whichFS() override;
    int32_t setPage(double page) override;
};
