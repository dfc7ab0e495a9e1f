#pragma once
// The link-library calls that the core services make, behind one seam: the program's
// instance forwards to the link binder, and tests put a fake or the real library behind it.
// Results are the link's: 0 success, 1 refused or failed exchange, 2 link not open, and the
// binder's -1 when the library or the export is missing.
#include <cstdint>

class LinkCalls {
  public:
    virtual ~LinkCalls() = default;
    virtual int32_t ReadI(int32_t offset, int32_t& value) = 0;  // fsReadI, immediate
    virtual int32_t ReadD(int32_t offset, double& value) = 0;   // fsReadD, immediate
    virtual int32_t WriteB(int32_t offset, uint8_t value) = 0;  // fsWriteB, queued
    virtual int32_t WriteI(int32_t offset, int32_t value) = 0;  // fsWriteI, low 16 bits
    virtual int32_t WriteL(int32_t offset, int32_t value) = 0;  // fsWriteL
    virtual int32_t WriteD(int32_t offset, double value) = 0;   // fsWriteD
    virtual int32_t Request() = 0;                              // fsRequest: exchange now
    // fsRead256: asks the next poll for the page at requested and hands back the page
    // that the previous poll fetched for this slot, with its offset.
    virtual int32_t Read256(int32_t requested, int32_t& fetched, uint8_t page[256]) = 0;
    virtual int32_t Oils(double out[8]) = 0;       // fsOils
    virtual int32_t OilsExtra(double out[8]) = 0;  // fsOilsExtra
};

// The calls in force: the binder's, unless a test has set others.
LinkCalls& LinkSeam();
// Puts calls in force for a test; nullptr restores the binder's.
void SetLinkCalls(LinkCalls* calls);
