#pragma once
// State builders for the speed tape: a settled flap lever and a take-off roll at a chosen
// speed.
#include "core/state/type_data.h"
#include "pfd/pfd_tapes_api.h"
#include "support/a320_type.h"
#include "tape_fixture.h"

// Flap lever at position `lever` of 40, settled.
inline void SetFlapLever(double lever) {
    Sim.FlapLeverPos = static_cast<int32_t>(std::lround(lever / 40 * 16384));
    Sim.fsControlsOut1 = Sim.FlapLeverPos;
}

class RenderSpeedTape : public TapeRender {
  protected:
    // On the runway in CONF 1+F at `ias` with V1 110, VR 115, V2 120 and the FD on.
    void TakeoffRoll(double ias) {
        PfdTapes = {};
        UseA320FlapTable();
        SetFlapLever(16);
        Sim.GrossWeightShown = 130000;
        Sim.OnGround = -1;
        Sim.IAS = Radio.IASSample = Sim.TAS = ias;
        Sim.Altitude = 120;
        Sim.ApSpeed = 120;
        TypeData.VssCurrent = 110;
        TypeData.V1Speed = 110;
        TypeData.VRSpeed = 115;
        TypeData.V2Speed = 120;
        AutoFlight.FDOn = -1;
        Settings.MinIAS = 30;
        SimFlags.PfdSide = 0;
        Relist();  // the strip depends on MinIAS
    }
    RgbaImage draw() {
        clear();
        crtPFDSpeed(-170, 0);
        return capture();
    }
};
