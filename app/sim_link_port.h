#pragma once
// The link-library calls that the program frame makes itself, in the library's terms:
// results 0 success, 1 failed exchange, 2 link not open (the poll: 44 and 33).
#include <cstdint>

// The poll's thirteen outputs, in order.
struct FlightDataOut {
    double* out[13];
};

class SimLinkPort {
  public:
    virtual ~SimLinkPort() = default;
    virtual int32_t fsInitialize(double mode) = 0;
    virtual int32_t fsInitializeH(double mode, int32_t& hwnd) = 0;
    virtual int32_t fsReadData(const FlightDataOut& out) = 0;
    virtual int32_t fsRequest() = 0;
    virtual int32_t qoFBW(double& value) = 0;
    virtual int32_t fsReadB(int32_t offset, int32_t& value) = 0;
    virtual int32_t fsReadI(int32_t offset, int32_t& value) = 0;
    virtual int32_t getSimulator(double out[6]) = 0;
    virtual int32_t whichFS() = 0;
    // Tells the library which display page is drawn; the library does nothing with it.
    virtual int32_t setPage(double) { return 2; }
};

// The port in use; a port that reports "not open" to every call until one is set.
SimLinkPort& SimLink();
void SetLinkPort(SimLinkPort* port);
