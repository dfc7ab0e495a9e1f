#pragma once
// The one gateway to the link library: every call that the core services, the data cycle
// and the program frame make. The program's instance forwards to the link binder, and tests
// put a fake or the real library behind it. Results are the link's: 0 success, 1 refused or
// failed exchange, 2 link not open (the poll: 44), and the binder's -1 when the library or
// the export is missing.
#include <array>
#include <cstdint>
#include <string>

#include "core/state/traffic_state.h"

// Eight bytes of the offset space as an export hands them over in a 64-bit float: raw bytes
// (text, most often), never a number.
using LinkBytes8 = std::array<char, 8>;

// The poll's thirteen outputs, in order.
struct FlightDataOut {
    double* out[13];
};

class LinkCalls {
  public:
    virtual ~LinkCalls() = default;
    virtual int32_t ReadI(int32_t offset, int32_t& value) = 0;     // fsReadI, immediate
    virtual int32_t ReadD(int32_t offset, LinkBytes8& bytes) = 0;  // fsReadD, immediate
    virtual int32_t WriteB(int32_t offset, uint8_t value) = 0;     // fsWriteB, queued
    virtual int32_t WriteI(int32_t offset, int32_t value) = 0;     // fsWriteI, low 16 bits
    virtual int32_t WriteL(int32_t offset, int32_t value) = 0;     // fsWriteL
    virtual int32_t WriteD(int32_t offset, double value) = 0;      // fsWriteD
    virtual int32_t Request() = 0;                                 // fsRequest: exchange now
    // fsRead256: asks the next poll for the page at requested and hands back the page
    // that the previous poll fetched for this slot, with its offset.
    virtual int32_t Read256(int32_t requested, int32_t& fetched, uint8_t page[256]) = 0;
    virtual int32_t Oils(double out[8]) = 0;       // fsOils
    virtual int32_t OilsExtra(double out[8]) = 0;  // fsOilsExtra

    // Readers of the data cycle, named after their exports; each fills its outputs in the
    // export's order. A reader that a test does not answer reports "not open" (2) and leaves
    // its outputs as they were.
    virtual int32_t ReadL(int32_t, int32_t&) { return 2; }  // fsReadL, immediate
    virtual int32_t Extras(double[4]) { return 2; }         // fsExtras
    virtual int32_t AnglesEx(double[4]) { return 2; }       // fsAnglesEx
    virtual int32_t ILS(double[5]) { return 2; }            // fsILS
    virtual int32_t SlipAoA(double[2]) { return 2; }        // fsSlipAoA
    virtual int32_t AutoPilotRead(double[8]) { return 2; }  // fsAutoPilotRead
    virtual int32_t Controls(double[12]) { return 2; }      // fsControls
    virtual int32_t ControlsIn(double[12]) { return 2; }    // fsControlsIn
    virtual int32_t Engines(double[13]) { return 2; }       // fsEngines
    virtual int32_t Engines34(double[8]) { return 2; }      // fsEngines34
    virtual int32_t EnginesFlags(double[3]) { return 2; }   // fsEnginesFlags
    virtual int32_t StarterFlags(int16_t[3]) { return 2; }  // fsStarterFlags
    virtual int32_t QoBrakes(double[7]) { return 2; }       // qoBrakes
    virtual int32_t ExtThrottle(double[9]) { return 2; }    // ExtThrottle
    virtual int32_t FuelEx(double[6]) { return 2; }         // fsFuelEx
    virtual int32_t PanelRead(double[8]) { return 2; }      // fsPanelRead
    virtual int32_t PanelReadEx(double[8]) { return 2; }    // fsPanelReadEx
    virtual int32_t MCPFlips(int32_t[4]) { return 2; }      // fsMCPFlips
    virtual int32_t CDUModes(int32_t[6]) { return 2; }      // fsCDUModes
    virtual int32_t Thrust(int32_t[3]) { return 2; }        // fsThrust
    // fsNavs; its four integer outputs (3, 4, 11, 12) come as whole numbers.
    virtual int32_t Navs(double[18]) { return 2; }
    virtual int32_t Vor0Sim(double[6]) { return 2; }    // Vor0Sim
    virtual int32_t ModesRead(double[3]) { return 2; }  // fsModesRead
    virtual int32_t Wind(double[2]) { return 2; }       // fsWind
    virtual int32_t LayerTop(double&) { return 2; }     // LayerTop
    // Traffic: the table's count and the word at 0x5520 (getTCASHeader); one table record
    // (getTCAS) and one near-target record (getTCASclose), each the one asked for by the
    // previous call, while this call asks for the record at the slot offset; the label of
    // the table record (getTCASLabel, at most 18 characters).
    virtual int32_t TcasHeader(int32_t[2]) { return 2; }
    virtual int32_t Tcas(int32_t, TcasSlotRecord&) { return 2; }
    virtual int32_t TcasClose(int32_t, TcasSlotRecord&) { return 2; }
    virtual int32_t TcasLabel(char[19]) { return 2; }

    // The companions' words and the simulator's further readers, named after their exports.
    virtual int32_t Versions(double[3]) { return 2; }     // qoVersions
    virtual int32_t KeyIn(double[3]) { return 2; }        // qoKeyIn
    virtual int32_t SystemsData(double[3]) { return 2; }  // qoSystemsData
    virtual int32_t InstData(double[3]) { return 2; }     // qoInstData
    virtual int32_t StandAlone(double[4]) { return 2; }   // fsStandAlone
    // fsNavIDs: the first 8 bytes of the NAV1, NAV2 and ADF identifier texts.
    virtual int32_t NavIDs(LinkBytes8[3]) { return 2; }
    virtual int32_t TevrWaypoint(double[4]) { return 2; }            // getTEVRWaypoint
    virtual int32_t ReadNetDir(int16_t, uint8_t[128]) { return 2; }  // fsReadNetDir
    virtual int32_t QOSpeeds(int32_t[6]) { return 2; }               // fsQOSpeeds
    virtual int32_t CDUValues(int32_t[6]) { return 2; }              // qoCDUValues
    virtual int32_t MCPModes(double[5]) { return 2; }                // fsMCPModes
    virtual int32_t Check(int32_t[3]) { return 2; }                  // fsCheck
    virtual int32_t AirbusExtraEx(int32_t[5]) { return 2; }          // AirbusExtraEx
    virtual int32_t CDUData(int32_t[2]) { return 2; }                // fsCDUData
    virtual int32_t CDUPath(int32_t&) { return 2; }                  // fsCDUPath
    virtual int32_t MCPFlags(int32_t&) { return 2; }                 // fsMCPFlags
    virtual int32_t APModesRead(double[3]) { return 2; }             // fsAPModesRead
    virtual int32_t CDUExtras(int32_t[4]) { return 2; }              // fsCDUExtras
    virtual int32_t ReadTime(int32_t&) { return 2; }                 // fsReadTime
    virtual int32_t Dimmer(int32_t[6]) { return 2; }                 // qoDimmer
    virtual int32_t Throttles(double[3]) { return 2; }               // fsThrottles
    virtual int32_t Weights(double[4]) { return 2; }                 // fsWeights
    virtual int32_t CopilotAlt(double[3]) { return 2; }              // fsCopilotAlt
    virtual int32_t Accel(double[4]) { return 2; }                   // fsAccel
    virtual int32_t ILSEx(double[7]) { return 2; }                   // fsILSEx
    // fsProgSet: the state flags for the mask, and the ground speed.
    virtual int32_t ProgSet(double, double&, double&) { return 2; }

    // The program frame's calls: connection, poll, simulator identity and the drawn page. A
    // library or export that cannot be bound answers as a link that is not open, as these
    // defaults do.
    virtual int32_t Initialize(double mode) { return mode == 1.0 ? 1 : 0; }  // fsInitialize
    virtual int32_t InitializeH(double, int32_t&) { return 1; }              // fsInitializeH
    virtual int32_t ReadData(const FlightDataOut&) { return 44; }            // fsReadData
    virtual int32_t QoFBW(double&) { return 2; }                             // qoFBW
    virtual int32_t ReadB(int32_t, int32_t&) { return 2; }                   // fsReadB
    virtual int32_t GetSimulator(double[6]) { return 2; }                    // getSimulator
    virtual int32_t WhichFS() { return 0; }                                  // whichFS
    // Tells the library which display page is drawn; the library does nothing with it.
    virtual int32_t SetPage(double) { return 2; }    // setPage
    virtual int32_t TrimEx(double[4]) { return 2; }  // fsTrimEx: trim values
    // fsRudderEx: the rudder words (answers 4 when open); fsAxis: the control axis words.
    virtual int32_t RudderEx(double[4]) { return 2; }
    virtual int32_t Axis(double[5]) { return 2; }
    // fsGAStuffEx: the simulator flight director's pitch (output 2) and bank (output 3).
    virtual int32_t GAStuffEx(double[3]) { return 2; }
    virtual int32_t StbyGauges(double[2]) { return 2; }  // fsStbyGauges
    virtual int32_t Dimmer2(int32_t[6]) { return 2; }    // qoDimmer2
};

// fsReadD through the calls in force, its 8 bytes read as the 64-bit float they hold and
// checked as the binder checks the numbers it hands back.
int32_t ReadDNumber(int32_t offset, double& value);

// The calls in force: the binder's, unless a test has set others.
LinkCalls& LinkSeam();
// Puts calls in force for a test; nullptr restores the binder's.
void SetLinkCalls(LinkCalls* calls);
// The binder loads the link library from this path instead of the program's folder.
void UseLinkLibrary(const std::string& path);
