#pragma once
// State builders for the speed tape: the A320 flap table of the shipped type file and a
// take-off roll at a chosen speed.
#include "core/state/type_data.h"
#include "pfd/pfd_tapes_api.h"
#include "tape_fixture.h"

// The flap rows of data/A320.txt: lever (0..40), configuration, vmin, vret, vext, vmax.
inline void UseA320FlapTable() {
    const double rows[6][6] = {{0, 0, 147, 0, 0, 350},       {8, 1, 128, 181, 173, 230},
                               {16, 11, 117, 143, 173, 215}, {24, 2, 112, 143, 137, 200},
                               {32, 3, 108, 138, 137, 185},  {40, 4, 102, 133, 137, 177}};
    TypeData.FlapPosCount = 6;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) TypeData.TypeApLines[c + 1][r + 1] = rows[r][c];
    TypeData.flpadd1 = 132277;
    TypeData.flpkts1 = 13;
    TypeData.flpadd2 = 154324;
    TypeData.flpkts2 = 23;
    TypeData.maxmach = 0.82;
    TypeData.AircraftType = "A320";
}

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
