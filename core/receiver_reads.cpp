#include "core/receiver_reads.h"

#include <cstdint>

#include "core/convert.h"
#include "core/link_calls.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data.h"

void ReadNavReceivers(bool radialsShown) {
    RadioNavData& r = Radio;
    double& radial1 = radialsShown ? r.fsNavsOut6 : r.NavVar1;
    double& radial2 = radialsShown ? r.fsNavsOut14 : r.NavVar2;
    double o[18] = {Sim.fsNavsOut1,
                    r.Nav1Freq,
                    static_cast<double>(r.fsNavsOut3),
                    static_cast<double>(r.fsNavsOut4),
                    r.fsNavsOut5,
                    radial1,
                    Sim.fsNavsOut7,
                    Sim.fsNavsOut8,
                    r.fsNavsOut9,
                    r.Nav2Freq,
                    static_cast<double>(r.NavVar5),
                    static_cast<double>(r.fsNavsOut12),
                    r.Nav2Var,
                    radial2,
                    r.AdfFreq,
                    r.NavVar3,
                    r.NavVar4,
                    Sim.BaroInHg};
    if (LinkSeam().Navs(o) != 0) return;
    Sim.fsNavsOut1 = o[0];
    r.Nav1Freq = o[1];
    r.fsNavsOut3 = static_cast<int32_t>(o[2]);
    r.fsNavsOut4 = static_cast<int32_t>(o[3]);
    r.fsNavsOut5 = o[4];
    radial1 = o[5];
    Sim.fsNavsOut7 = o[6];
    Sim.fsNavsOut8 = o[7];
    r.fsNavsOut9 = o[8];
    r.Nav2Freq = o[9];
    r.NavVar5 = NarrowToInt16(static_cast<int64_t>(o[10]));
    r.fsNavsOut12 = static_cast<int32_t>(o[11]);
    r.Nav2Var = o[12];
    radial2 = o[13];
    r.AdfFreq = o[14];
    r.NavVar3 = o[15];
    r.NavVar4 = o[16];
    Sim.BaroInHg = o[17];
}

void ReadIlsStation() {
    double ils[5] = {Sim.IlsLatitude, Sim.IlsLongitude, Sim.IlsElevation, Sim.IlsCourse,
                     Sim.IlsCourse2};
    if (LinkSeam().ILS(ils) != 0) return;
    Sim.IlsLatitude = ils[0];
    Sim.IlsLongitude = ils[1];
    Sim.IlsElevation = ils[2];
    Sim.IlsCourse = ils[3];
    Sim.IlsCourse2 = ils[4];
}
