/*
 * Lists the procedure stretches in chain order as three groups. Each group is held in a
 * function-local static array, built on the first call, so the returned span stays valid after the
 * function returns.
 */
#include "ecam/warnings/procedure_chain.h"

#include <array>

#include "ecam/warnings/procedures/procedure_stretches.h"

// Stretches in chain order; each group's blocks are in its own file of procedures/.

std::span<const ProcStretch> AtaHandleHead() {
    // The order here is the run order, so a later block using Text::Set replaces whatever text an
    // earlier block in the chain left.
    static const std::array<ProcStretch, 9> head{
        FuelOilPackProcedures(),      EngineFireProcedures(),  ApuFireGroundProcedures(),
        FadecThrustLeverProcedures(), BleedLeakIrProcedures(), GeneratorCargoProcedures(),
        EmerConfigIdgProcedures(),    AcBusProcedures(),       FacFcuSecProcedures()};
    return head;
}
std::span<const ProcStretch> MoreAtaHandleChain() {
    static const std::array<ProcStretch, 2> more{AirDataProcedures(),
                                                 AvionicsHydFuelFctlProcedures()};
    return more;
}
std::span<const ProcStretch> AtaHandleTail() {
    static const std::array<ProcStretch, 4> tail{
        EprCabinPackAthrProcedures(), HydDoubleLossProcedures(), EngineGearApuOxygenProcedures(),
        ComputerStartCabinProcedures()};
    return tail;
}
