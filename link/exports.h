/*
 * Declares the C-callable entry points of the shared library, with each one marked for default
 * visibility and grouped by purpose: connection, per-frame poll, generic offset access, deferred
 * transfers, simulator and aircraft readers, commands, companion-program data and the traffic
 * bridge. The connection calls set fsConnected, and readers in decode.h that are marked
 * closedGives2 test it and return 2 while the link is closed. LUMVEX_EXPORT_NAMES at the end
 * repeats every declared name as an X-macro, so a binder can expand one macro per export. A new
 * export needs an entry in that list as well as its declaration, or code that binds by the list
 * will miss it.
 */
#pragma once
// Public interface of liblumvex.so: every export is extern "C", takes each argument by
// pointer with its documented width and returns a 32-bit result. Doubles are 64-bit floats;
// unused arguments are taken as const void*.
#include <cstdint>

// With GCC and Clang this attribute keeps the symbol in the dynamic symbol table even when the
// library is built with hidden default visibility.
#define LUMVEX_EXPORT __attribute__((visibility("default")))

extern "C" {

// Connection.
LUMVEX_EXPORT int32_t fsInitialize(const double* mode);
// Defined in connection.cpp: a mode of exactly 1.0 opens the link and any other value closes it;
// the window is written only when a simulator window is found.
LUMVEX_EXPORT int32_t fsInitializeH(const double* mode, int32_t* window);
// Takes the block size and timeout from the caller, searches FS98MAIN first, and dereferences both
// size pointers, so neither may be null.
LUMVEX_EXPORT int32_t fsInitializeEx(const double* mode, const int32_t* blockSize,
                                     const int32_t* timeoutMs, int32_t* window);
// Ignores its argument, returns 0, 1 or 2 from the window title and two cached words, and stores
// the result for later use.
LUMVEX_EXPORT int32_t whichFS(const void* unused);
// Overrides the stored simulator kind with the truncated value and always returns 2.
LUMVEX_EXPORT int32_t setFS(const double* kind);

// Per-frame poll.
LUMVEX_EXPORT int32_t fsReadData(double* lat, double* lon, double* alt, double* hdg, double* pitch,
                                 double* bank, double* ias, double* tas, double* vs, double* ralt,
                                 double* mach, double* thr1, double* magVarNeg);
// Same thirteen double outputs in the same order as fsReadData, so a caller can switch between the
// two without changing its buffers.
LUMVEX_EXPORT int32_t fsReadDataMin(double* lat, double* lon, double* alt, double* hdg,
                                    double* pitch, double* bank, double* ias, double* tas,
                                    double* vs, double* ralt, double* mach, double* thr1,
                                    double* magVarNeg);
// The mask is read-only input, and the two doubles after it are outputs.
LUMVEX_EXPORT int32_t fsProgSet(const double* mask, double* stateFlags, double* groundSpeed);
// Same as fsProgSet with one more double output appended, so the first three parameters line up
// with fsProgSet.
LUMVEX_EXPORT int32_t fsProgSetEx(const double* mask, double* stateFlags, double* groundSpeed,
                                  double* peerWord);

// Generic offset access: immediate readers.
LUMVEX_EXPORT int32_t fsReadB(const int32_t* off, int32_t* out);
// The offset is passed by pointer like every other argument, and the result lands in a full
// int32_t whichever reader is called.
LUMVEX_EXPORT int32_t fsReadI(const int32_t* off, int32_t* out);
LUMVEX_EXPORT int32_t fsReadL(const int32_t* off, int32_t* out);
// Two offset and output pairs in one call, with the offsets as the first and third parameters and
// the outputs as the second and fourth.
LUMVEX_EXPORT int32_t fsReadIL(const int32_t* off1, int32_t* out1, const int32_t* off2,
                               int32_t* out2);
// The only generic reader that writes a double rather than an int32_t.
LUMVEX_EXPORT int32_t fsReadD(const int32_t* off, double* out);
// Fills a caller-owned buffer, which must be at least as large as its parameter name gives.
LUMVEX_EXPORT int32_t fsReadKB(const int32_t* off, uint8_t* block1024);
// Takes a single argument that is not read.
LUMVEX_EXPORT int32_t fsRequest(const void* unused);
// Queued writers.
LUMVEX_EXPORT int32_t fsWriteB(const int32_t* off, const uint8_t* value);
// fsWriteI and fsWriteL both take a full int32_t, and fsWriteB takes one byte; each value is read
// through its pointer.
LUMVEX_EXPORT int32_t fsWriteI(const int32_t* off, const int32_t* value);
LUMVEX_EXPORT int32_t fsWriteL(const int32_t* off, const int32_t* value);
// fsWriteF and fsWriteD both take a double, so the caller does not narrow to float before a float
// write.
LUMVEX_EXPORT int32_t fsWriteF(const int32_t* off, const double* value);
LUMVEX_EXPORT int32_t fsWriteD(const int32_t* off, const double* value);
// The block writers differ only in the size of the source buffer, which their parameter names give
// and which must be readable in full.
LUMVEX_EXPORT int32_t fsWrite100(const int32_t* off, const uint8_t* block100);
LUMVEX_EXPORT int32_t fsWrite101(const int32_t* off, const uint8_t* block101);
LUMVEX_EXPORT int32_t fsWrite120(const int32_t* off, const uint8_t* block120);
LUMVEX_EXPORT int32_t fsWriteKB(const int32_t* off, const uint8_t* block1024);
// Deferred transfers.
LUMVEX_EXPORT int32_t fsGenWrite(const int32_t* off, const int32_t* size, const double* value);
// The five page readers share one shape: a requested count in, a fetched count out, and a 256-byte
// page the caller provides.
LUMVEX_EXPORT int32_t fsRead256(const int32_t* requested, int32_t* fetched, uint8_t* page256);
LUMVEX_EXPORT int32_t fsRead256bis(const int32_t* requested, int32_t* fetched, uint8_t* page256);
LUMVEX_EXPORT int32_t fsRead256tris(const int32_t* requested, int32_t* fetched, uint8_t* page256);
LUMVEX_EXPORT int32_t fsRead56256(const int32_t* requested, int32_t* fetched, uint8_t* page256);
LUMVEX_EXPORT int32_t fsRead57256(const int32_t* requested, int32_t* fetched, uint8_t* page256);
// Takes a 16-bit request word and fills a 128-byte block; fsWriteNetDir sends a block of the same
// size.
LUMVEX_EXPORT int32_t fsReadNetDir(const int16_t* request, uint8_t* block128);
LUMVEX_EXPORT int32_t fsWriteNetDir(const uint8_t* block128);
// PushRemote and PopRemote move blocks of the same size, one reading from the caller's buffer and
// one filling it.
LUMVEX_EXPORT int32_t PushRemote(const uint8_t* block700);
LUMVEX_EXPORT int32_t PopRemote(uint8_t* block700);
// Fills a caller block named for 60 bytes.
LUMVEX_EXPORT int32_t PopLocks(uint8_t* block60);

// Flight, environment and simulator readers.
LUMVEX_EXPORT int32_t fsGround(double* ground, double* groundAlt);
LUMVEX_EXPORT int32_t fsWind(double* direction, double* speed);
LUMVEX_EXPORT int32_t LayerTop(double* top);
LUMVEX_EXPORT int32_t fsWX(double* o1, double* o2);
// The last parameter is a non-const int32_t, unlike the three double outputs before it.
LUMVEX_EXPORT int32_t fsWXLayer(double* o1, double* o2, double* o3, int32_t* layer);
// Same shape as fsWXLayer, with the int32_t last parameter named index instead.
LUMVEX_EXPORT int32_t fsWXCheck(double* o1, double* o2, double* o3, int32_t* index);
// Writes an int32_t, where fsTime below writes four doubles.
LUMVEX_EXPORT int32_t fsReadTime(int32_t* time);
LUMVEX_EXPORT int32_t fsTime(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsTemp(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsExtras(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsExtrasEx(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsAngles(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t fsAnglesEx(double* o1, double* o2, double* o3, double* o4);
// Six double outputs, two more than fsAnglesEx and three more than fsAngles.
LUMVEX_EXPORT int32_t fsdAngles(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6);
LUMVEX_EXPORT int32_t fsSlipAoA(double* slip, double* aoa);
LUMVEX_EXPORT int32_t fsWeights(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsAccel(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsRates(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t fsAllGears(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t fsTick(double* tick);
LUMVEX_EXPORT int32_t fsTickMenu(double* o1, double* o2);
LUMVEX_EXPORT int32_t fsCheckMessage(int32_t* message);
// Three double outputs, the last named as a word though it is written as a double.
LUMVEX_EXPORT int32_t fsCopilotAlt(double* alt, double* baro, double* word);
LUMVEX_EXPORT int32_t fsElectrical(double* o1, double* o2, double* o3, double* o4);
// Unlike most readers, this one writes all four outputs as int32_t.
LUMVEX_EXPORT int32_t fsLEFlaps(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
// The fourth parameter is a const input, placed between output pointers; a binder must keep that
// position.
LUMVEX_EXPORT int32_t fsGPSData(double* o1, double* o2, double* o3, const double* request,
                                double* o5, double* o6, double* flag);
LUMVEX_EXPORT int32_t fsxNew(int32_t* o1, double* o2, double* o3);
// Mixed widths: the third output is int16_t while the others are int32_t, and the last argument is
// not read.
LUMVEX_EXPORT int32_t callActiveSky(int32_t* a, int32_t* b, int16_t* c, int32_t* d,
                                    const void* unused);
// getSimulator and getSimulator2 share the same six-double signature.
LUMVEX_EXPORT int32_t getSimulator(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6);
LUMVEX_EXPORT int32_t getSimulator2(double* o1, double* o2, double* o3, double* o4, double* o5,
                                    double* o6);

// Engine, fuel and flight-control readers.
LUMVEX_EXPORT int32_t fsThrottles(double* t2, double* t3, double* t4);
LUMVEX_EXPORT int32_t fsProp(double* o1, double* o2, double* o3, double* o4);
// Thirteen double outputs; the 34, RJ and RJ34 variants below take eight each.
LUMVEX_EXPORT int32_t fsEngines(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6, double* o7, double* o8, double* o9, double* o10,
                                double* o11, double* o12, double* o13);
LUMVEX_EXPORT int32_t fsEngines34(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8);
LUMVEX_EXPORT int32_t fsEnginesRJ(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8);
LUMVEX_EXPORT int32_t fsEnginesRJ34(double* o1, double* o2, double* o3, double* o4, double* o5,
                                    double* o6, double* o7, double* o8);
// Mask, word and flag are all non-const doubles, so all three are written.
LUMVEX_EXPORT int32_t fsEnginesFlags(double* mask, double* word, double* flag);
// Writes int16_t outputs, so a caller passing int32_t storage would get only the low half filled.
LUMVEX_EXPORT int32_t fsStarterFlags(int16_t* o1, int16_t* o2, int16_t* o3);
LUMVEX_EXPORT int32_t fsEPR(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsOils(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                             double* o7, double* o8);
LUMVEX_EXPORT int32_t fsOilsExtra(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8);
LUMVEX_EXPORT int32_t fsHydraulics(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6, double* o7, double* o8);
LUMVEX_EXPORT int32_t fsFuelTanks(double* o1, double* o2, double* o3, double* o4);
// fsFuelEx and fsFuelExEx share the same six-double signature.
LUMVEX_EXPORT int32_t fsFuelEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6);
LUMVEX_EXPORT int32_t fsFuelExEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                                 double* o6);
LUMVEX_EXPORT int32_t fsPropRpm(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsPropRpmPct(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsRealThrottles(double* o1, double* o2, double* o3, double* o4);
// Nine double outputs.
LUMVEX_EXPORT int32_t ExtThrottle(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8, double* o9);
// fsControls and fsControlsIn share the same twelve-double signature.
LUMVEX_EXPORT int32_t fsControls(double* o1, double* o2, double* o3, double* o4, double* o5,
                                 double* o6, double* o7, double* o8, double* o9, double* o10,
                                 double* o11, double* o12);
LUMVEX_EXPORT int32_t fsControlsIn(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6, double* o7, double* o8, double* o9, double* o10,
                                   double* o11, double* o12);
LUMVEX_EXPORT int32_t fsTrimEx(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsRudderEx(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsAxis(double* o1, double* o2, double* o3, double* o4, double* o5);
LUMVEX_EXPORT int32_t fsAxisExtra(double* o1, double* o2);
LUMVEX_EXPORT int32_t fsInterOthers(double* o1, double* o2, double* o3, double* o4);
// AirbusExtra writes four int32_t values, and AirbusExtraEx appends a fifth.
LUMVEX_EXPORT int32_t AirbusExtra(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
LUMVEX_EXPORT int32_t AirbusExtraEx(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4,
                                    int32_t* o5);
// Eleven double outputs.
LUMVEX_EXPORT int32_t fsOverrides(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8, double* o9, double* o10,
                                  double* o11);
LUMVEX_EXPORT int32_t sysHyd(double* o1, double* o2, double* o3, double* o4);
// Nineteen outputs that mix int32_t and double in a fixed pattern; the C interface cannot check
// types, so each pointer must match its declared width exactly or neighbouring memory is written.
LUMVEX_EXPORT int32_t fsGAStuff(int32_t* bits, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                                double* o6, double* o7, double* o8, double* o9, int32_t* o10,
                                int32_t* o11, int32_t* o12, double* o13, int32_t* o14, int32_t* o15,
                                int32_t* o16, double* o17, double* o18, double* o19);
// fsGAStuffEx and fsGAStuffEx2 share the same three-double signature.
LUMVEX_EXPORT int32_t fsGAStuffEx(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t fsGAStuffEx2(double* o1, double* o2, double* o3);

// Radio, navigation and autopilot readers.
LUMVEX_EXPORT int32_t fsComXpdr(double* com, double* xpdr);
LUMVEX_EXPORT int32_t fsComXpdrEx(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsAdf2(double* bearing, double* frequency);
// Eighteen outputs, with int32_t at positions 3, 4, 11 and 12 and doubles everywhere else.
LUMVEX_EXPORT int32_t fsNavs(double* o1, double* o2, int32_t* o3, int32_t* o4, double* o5,
                             double* o6, double* o7, double* o8, double* o9, double* o10,
                             int32_t* o11, int32_t* o12, double* o13, double* o14, double* o15,
                             double* o16, double* o17, double* o18);
LUMVEX_EXPORT int32_t fsLoc2(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t fsNavIDs(double* nav1, double* nav2, double* adf);
// Five double outputs, named by the ILS quantity each one holds.
LUMVEX_EXPORT int32_t fsILS(double* lat, double* lon, double* elev, double* course,
                            double* gsAngle);
// fsILSEx and fsILS2Ex share the same seven-double signature.
LUMVEX_EXPORT int32_t fsILSEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7);
LUMVEX_EXPORT int32_t fsILS2Ex(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7);
// Eight int32_t outputs.
LUMVEX_EXPORT int32_t fsStandby(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                                int32_t* o6, int32_t* o7, int32_t* o8);
LUMVEX_EXPORT int32_t Vor0(double* o1, double* o2);
// Six double outputs, against two for Vor0.
LUMVEX_EXPORT int32_t Vor0Sim(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6);
LUMVEX_EXPORT int32_t fsNavss(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6);
// Eight double outputs.
LUMVEX_EXPORT int32_t fsAutoPilotRead(double* o1, double* o2, double* o3, double* o4, double* o5,
                                      double* o6, double* o7, double* o8);

// Commands and simulator writers: deferred.
LUMVEX_EXPORT int32_t setAPHdg(const double* degrees);
// Altitude is taken as an unsigned 32-bit integer rather than a double, unlike the heading and
// speed setters around it.
LUMVEX_EXPORT int32_t setAPAlt(const uint32_t* feet);
LUMVEX_EXPORT int32_t setAPIAS(const double* knots);
LUMVEX_EXPORT int32_t setAPMach(const double* mach);
// Vertical speed is a signed 16-bit integer, so values outside -32768 to 32767 cannot be passed.
LUMVEX_EXPORT int32_t setAPVS(const int16_t* feetPerMinute);
// Takes one byte of flags.
LUMVEX_EXPORT int32_t setAPFlags(const uint8_t* flags);
// myAPHdgControls and myAPAltControls both take ten const double inputs.
LUMVEX_EXPORT int32_t myAPHdgControls(const double* a1, const double* a2, const double* a3,
                                      const double* a4, const double* a5, const double* a6,
                                      const double* a7, const double* a8, const double* a9,
                                      const double* a10);
LUMVEX_EXPORT int32_t myAPAltControls(const double* a1, const double* a2, const double* a3,
                                      const double* a4, const double* a5, const double* a6,
                                      const double* a7, const double* a8, const double* a9,
                                      const double* a10);
LUMVEX_EXPORT int32_t fsAPModesSet(const double* m1, const double* m2, const double* m3);
// Two signed 16-bit inputs.
LUMVEX_EXPORT int32_t fsN1LimitsSet(const int16_t* w1, const int16_t* w2);
LUMVEX_EXPORT int32_t fsThrottleSet(const double* percent);
// The three axis setters each take a pair of signed 16-bit inputs.
LUMVEX_EXPORT int32_t setElevAxis(const int16_t* a1, const int16_t* a2);
LUMVEX_EXPORT int32_t setElevAxisEx(const int16_t* a1, const int16_t* a2);
LUMVEX_EXPORT int32_t setAileAxis(const int16_t* a1, const int16_t* a2);
// Immediate commands.
LUMVEX_EXPORT int32_t setAPAltHold(const double* value);
LUMVEX_EXPORT int32_t setAPHdgHold(const double* value);
LUMVEX_EXPORT int32_t setAPMaster(const double* value);
LUMVEX_EXPORT int32_t setAPAT(const double* value);
LUMVEX_EXPORT int32_t setAPTOGA(const double* value);
LUMVEX_EXPORT int32_t setAPATMode(const double* mode);
LUMVEX_EXPORT int32_t setNDCaptain(const double* value);
LUMVEX_EXPORT int32_t setNDCopilot(const double* value);
// Three const double inputs, the same shape as fsAPModesSet.
LUMVEX_EXPORT int32_t fsModesSet(const double* m1, const double* m2, const double* m3);
// Fourteen const double inputs; the last two are named unused but keep the const double* type.
LUMVEX_EXPORT int32_t fsWriteData(const double* lat, const double* lon, const double* alt,
                                  const double* hdg, const double* pitch, const double* bank,
                                  const double* ias, const double* tas, const double* gs,
                                  const double* vs, const double* ralt, const double* mach,
                                  const double* unused13, const double* unused14);
// The sixth input, mode, follows position, heading and speed.
LUMVEX_EXPORT int32_t fsWritePos(const double* lat, const double* lon, const double* alt,
                                 const double* hdg, const double* ias, const double* mode);
LUMVEX_EXPORT int32_t fsWriteLatLon(const double* lat, const double* lon);
// fsWriteEngines and fsWriteEngines34 share the same thirteen-input signature.
LUMVEX_EXPORT int32_t fsWriteEngines(const double* a1, const double* a2, const double* a3,
                                     const double* a4, const double* a5, const double* a6,
                                     const double* a7, const double* a8, const double* a9,
                                     const double* a10, const double* a11, const double* a12,
                                     const double* a13);
LUMVEX_EXPORT int32_t fsWriteEngines34(const double* a1, const double* a2, const double* a3,
                                       const double* a4, const double* a5, const double* a6,
                                       const double* a7, const double* a8, const double* a9,
                                       const double* a10, const double* a11, const double* a12,
                                       const double* a13);
// Exports that accept their arguments and do nothing.
LUMVEX_EXPORT int32_t fsAutoPilotSet(const void* a1, const void* a2, const void* a3, const void* a4,
                                     const void* a5, const void* a6, const void* a7,
                                     const void* a8);
// Each of these takes a single const double.
LUMVEX_EXPORT int32_t setPage(const double* page);
LUMVEX_EXPORT int32_t fsAPAltSet(const double* unused);
LUMVEX_EXPORT int32_t fsAPHdgSet(const double* unused);
LUMVEX_EXPORT int32_t fsAPSpeedSet(const double* unused);
LUMVEX_EXPORT int32_t fsAPVSSet(const double* unused);
// Two arguments of any type.
LUMVEX_EXPORT int32_t MCPFlow(const void* a1, const void* a2);
// Takes a non-const int32_t pointer.
LUMVEX_EXPORT int32_t gaTest(int32_t* out);

// Companion-program data.
LUMVEX_EXPORT int32_t fsMCPModes(double* alt, double* vs, double* spd, double* mach, double* hdg);
// Companion-program readers write through their pointers; fsThrust fills three int32_t values.
LUMVEX_EXPORT int32_t fsThrust(int32_t* t1, int32_t* t2, int32_t* t3);
// fsPanelRead and fsPanelReadEx share the same eight-double signature.
LUMVEX_EXPORT int32_t fsPanelRead(double* w1, double* w2, double* w3, double* w4, double* w5,
                                  double* w6, double* w7, double* w8);
LUMVEX_EXPORT int32_t fsAPModesRead(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t fsModesRead(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t fsEnginesWarn(int32_t* o1, int32_t* o2, int32_t* o3);
LUMVEX_EXPORT int32_t fsMCPSwitch(double* o1);
// Three int32_t outputs named state, count and word.
LUMVEX_EXPORT int32_t fsCheck(int32_t* state, int32_t* count, int32_t* word);
LUMVEX_EXPORT int32_t fsCDUData(int32_t* o1, int32_t* o2);
LUMVEX_EXPORT int32_t fsCDUExtras(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
LUMVEX_EXPORT int32_t fsMCPFlags(int32_t* flags);
// Six int32_t outputs.
LUMVEX_EXPORT int32_t fsCDUModes(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                                 int32_t* o6);
LUMVEX_EXPORT int32_t fsCDUPath(int32_t* path);
// Three double outputs.
LUMVEX_EXPORT int32_t qoVersions(double* v1, double* v2, double* v3);
LUMVEX_EXPORT int32_t fsMCPInputs(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5);
LUMVEX_EXPORT int32_t fsMCPFlips(int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4);
// All three parameters are non-const doubles, so the key and command are outputs, not inputs.
LUMVEX_EXPORT int32_t qoKeyIn(double* key, double* w2, double* cmd);
LUMVEX_EXPORT int32_t fsRemoteCDU(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8);
// qoGetFix writes three doubles, and qoSetFix below takes three const doubles in the same
// positions.
LUMVEX_EXPORT int32_t qoGetFix(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t qoSetFix(const double* v1, const double* v2, const double* v3);
LUMVEX_EXPORT int32_t MCPFlowRead(double* o1, double* o2);
LUMVEX_EXPORT int32_t qoSelex(double* o1, double* o2, double* o3);
// qoCDUValues and fsQOSpeeds both take six int32_t outputs.
LUMVEX_EXPORT int32_t qoCDUValues(int32_t* c1, int32_t* c2, int32_t* c3, int32_t* c4, int32_t* c5,
                                  int32_t* c6);
LUMVEX_EXPORT int32_t fsQOSpeeds(int32_t* s1, int32_t* s2, int32_t* s3, int32_t* s4, int32_t* s5,
                                 int32_t* s6);
LUMVEX_EXPORT int32_t fsPanelReadEx(double* w1, double* w2, double* w3, double* w4, double* w5,
                                    double* w6, double* w7, double* w8);
// qoMip and qoMipFBW share the same four-double signature.
LUMVEX_EXPORT int32_t qoMip(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t qoMipFBW(double* o1, double* o2, double* o3, double* o4);
// Two int32_t outputs.
LUMVEX_EXPORT int32_t qoTempQNH(int32_t* o1, int32_t* o2);
LUMVEX_EXPORT int32_t fsStbyGauges(double* o1, double* o2);
LUMVEX_EXPORT int32_t fsStandAlone(double* s1, double* s2, double* s3, double* s4);
LUMVEX_EXPORT int32_t qoSoundsData(double* o1, double* o2, double* o3, double* o4, double* o5,
                                   double* o6);
LUMVEX_EXPORT int32_t qoSystemsData(double* s1, double* s2, double* s3);
LUMVEX_EXPORT int32_t qoInstData(double* i1, double* i2, double* i3);
LUMVEX_EXPORT int32_t qoBrakes(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7);
LUMVEX_EXPORT int32_t qoFailFlags(double* o1, double* o2, double* o3, double* o4);
// qoDimmer and qoDimmer2 share the same six-int32_t signature.
LUMVEX_EXPORT int32_t qoDimmer(int32_t* d1, int32_t* d2, int32_t* d3, int32_t* d4, int32_t* d5,
                               int32_t* d6);
LUMVEX_EXPORT int32_t qoDimmer2(int32_t* d1, int32_t* d2, int32_t* d3, int32_t* d4, int32_t* d5,
                                int32_t* d6);
LUMVEX_EXPORT int32_t qoFailures(double* o1, double* o2, double* o3, double* o4, double* o5);
// getTEVRWaypoint writes four doubles, and setTEVRWaypoint takes four const doubles in the same
// order.
LUMVEX_EXPORT int32_t getTEVRWaypoint(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t setTEVRWaypoint(const double* v1, const double* v2, const double* v3,
                                      const double* v4);
LUMVEX_EXPORT int32_t getTEVRSettings(double* o1, double* o2, double* o3, double* o4);
// Four int32_t outputs, where the other TEVR readers write doubles.
LUMVEX_EXPORT int32_t getTEVRFlags(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
LUMVEX_EXPORT int32_t qoAutopilot(double* o1, double* o2, double* o3, double* o4);
LUMVEX_EXPORT int32_t qoFDValues(double* o1, double* o2, double* o3);
LUMVEX_EXPORT int32_t qoFBW(double* value);
// Fills a caller block named for 32 bytes.
LUMVEX_EXPORT int32_t qoACP(uint8_t* block32);
// A code followed by six const double inputs, all read-only.
LUMVEX_EXPORT int32_t qoSimOverride(const double* code, const double* a, const double* b,
                                    const double* c, const double* d, const double* e,
                                    const double* f);

// Traffic table and other-simulator bridge.
LUMVEX_EXPORT int32_t getTCASHeader(int32_t* count, int32_t* word);
// The slot is a const input, and the seven pointers after it are outputs; getTCASclose takes the
// same signature.
LUMVEX_EXPORT int32_t getTCAS(const int32_t* slot, int32_t* id, double* a, double* b, double* c,
                              int32_t* w1, int32_t* w2, int32_t* w3);
LUMVEX_EXPORT int32_t getTCASclose(const int32_t* slot, int32_t* id, double* a, double* b,
                                   double* c, int32_t* w1, int32_t* w2, int32_t* w3);
// Fills a char buffer named for 19 bytes.
LUMVEX_EXPORT int32_t getTCASLabel(char* label19);
// Three double outputs, the first named running.
LUMVEX_EXPORT int32_t fsExtendXP(double* running, double* o2, double* o3);
LUMVEX_EXPORT int32_t xpAutopilot(double* o1, double* o2);
// Twenty-four double outputs, the most of any export.
LUMVEX_EXPORT int32_t xpAI(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                           double* o7, double* o8, double* o9, double* o10, double* o11,
                           double* o12, double* o13, double* o14, double* o15, double* o16,
                           double* o17, double* o18, double* o19, double* o20, double* o21,
                           double* o22, double* o23, double* o24);

}  // extern "C"

// Every export by name, for code that binds them one by one.
// clang-format off
#define LUMVEX_EXPORT_NAMES(X) \
    X(fsInitialize) X(fsInitializeH) X(fsInitializeEx) X(whichFS) X(setFS) X(fsReadData) \
    X(fsReadDataMin) X(fsProgSet) X(fsProgSetEx) X(fsReadB) X(fsReadI) X(fsReadL) X(fsReadIL) \
    X(fsReadD) X(fsReadKB) X(fsRequest) X(fsWriteB) X(fsWriteI) X(fsWriteL) X(fsWriteF) \
    X(fsWriteD) X(fsWrite100) X(fsWrite101) X(fsWrite120) X(fsWriteKB) X(fsGenWrite) \
    X(fsRead256) X(fsRead256bis) X(fsRead256tris) X(fsRead56256) X(fsRead57256) X(fsReadNetDir) \
    X(fsWriteNetDir) X(PushRemote) X(PopRemote) X(PopLocks) X(fsGround) X(fsWind) X(LayerTop) \
    X(fsWX) X(fsWXLayer) X(fsWXCheck) X(fsReadTime) X(fsTime) X(fsTemp) X(fsExtras) \
    X(fsExtrasEx) X(fsAngles) X(fsAnglesEx) X(fsdAngles) X(fsSlipAoA) X(fsWeights) X(fsAccel) \
    X(fsRates) X(fsAllGears) X(fsTick) X(fsTickMenu) X(fsCheckMessage) X(fsCopilotAlt) \
    X(fsElectrical) X(fsLEFlaps) X(fsGPSData) X(fsxNew) X(callActiveSky) X(getSimulator) \
    X(getSimulator2) X(fsThrottles) X(fsProp) X(fsEngines) X(fsEngines34) X(fsEnginesRJ) \
    X(fsEnginesRJ34) X(fsEnginesFlags) X(fsStarterFlags) X(fsEPR) X(fsOils) X(fsOilsExtra) \
    X(fsHydraulics) X(fsFuelTanks) X(fsFuelEx) X(fsFuelExEx) X(fsPropRpm) X(fsPropRpmPct) \
    X(fsRealThrottles) X(ExtThrottle) X(fsControls) X(fsControlsIn) X(fsTrimEx) X(fsRudderEx) \
    X(fsAxis) X(fsAxisExtra) X(fsInterOthers) X(AirbusExtra) X(AirbusExtraEx) X(fsOverrides) \
    X(sysHyd) X(fsGAStuff) X(fsGAStuffEx) X(fsGAStuffEx2) X(fsComXpdr) X(fsComXpdrEx) X(fsAdf2) \
    X(fsNavs) X(fsLoc2) X(fsNavIDs) X(fsILS) X(fsILSEx) X(fsILS2Ex) X(fsStandby) X(Vor0) \
    X(Vor0Sim) X(fsNavss) X(fsAutoPilotRead) X(setAPHdg) X(setAPAlt) X(setAPIAS) X(setAPMach) \
    X(setAPVS) X(setAPFlags) X(myAPHdgControls) X(myAPAltControls) X(fsAPModesSet) \
    X(fsN1LimitsSet) X(fsThrottleSet) X(setElevAxis) X(setElevAxisEx) X(setAileAxis) \
    X(setAPAltHold) X(setAPHdgHold) X(setAPMaster) X(setAPAT) X(setAPTOGA) X(setAPATMode) \
    X(setNDCaptain) X(setNDCopilot) X(fsModesSet) X(fsWriteData) X(fsWritePos) X(fsWriteLatLon) \
    X(fsWriteEngines) X(fsWriteEngines34) X(fsAutoPilotSet) X(setPage) X(fsAPAltSet) \
    X(fsAPHdgSet) X(fsAPSpeedSet) X(fsAPVSSet) X(MCPFlow) X(gaTest) X(fsMCPModes) X(fsThrust) \
    X(fsPanelRead) X(fsAPModesRead) X(fsModesRead) X(fsEnginesWarn) X(fsMCPSwitch) X(fsCheck) \
    X(fsCDUData) X(fsCDUExtras) X(fsMCPFlags) X(fsCDUModes) X(fsCDUPath) X(qoVersions) \
    X(fsMCPInputs) X(fsMCPFlips) X(qoKeyIn) X(fsRemoteCDU) X(qoGetFix) X(qoSetFix) \
    X(MCPFlowRead) X(qoSelex) X(qoCDUValues) X(fsQOSpeeds) X(fsPanelReadEx) X(qoMip) X(qoMipFBW) \
    X(qoTempQNH) X(fsStbyGauges) X(fsStandAlone) X(qoSoundsData) X(qoSystemsData) X(qoInstData) \
    X(qoBrakes) X(qoFailFlags) X(qoDimmer) X(qoDimmer2) X(qoFailures) X(getTEVRWaypoint) \
    X(setTEVRWaypoint) X(getTEVRSettings) X(getTEVRFlags) X(qoAutopilot) X(qoFDValues) X(qoFBW) \
    X(qoACP) X(qoSimOverride) X(getTCASHeader) X(getTCAS) X(getTCASclose) X(getTCASLabel) \
    X(fsExtendXP) X(xpAutopilot) X(xpAI)
// clang-format on
