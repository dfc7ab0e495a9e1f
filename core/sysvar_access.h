#pragma once
// Named system variables and direct offsets, read from the mirror of the offset space and
// written through the link. Reads never make an exchange: a page read for the first time
// joins the pages fetched in turn each cycle and reads 0 until it has been fetched.
#include <cstdint>
#include <string>

class LoadReport;

// Value of size bytes (1 unsigned, 2 and 4 signed, 8 a double) or of bit size - 100 at the
// offset, from the mirror; also stored in result. Outside the mirror it reads 0.
double ReadOffset(int32_t offset, int16_t size, double& result);
double ReadOffset(int32_t offset, int16_t size);
// Value of a named variable from the map, scaled by its factor; 0 for an unknown or
// unmapped name (logged, or noted in report when one is given). Bit variables read 0 or 1.
double GetSysVar(const std::string& name, LoadReport* report = nullptr);
// As GetSysVar, answering a few names (simulator kind, on ground, airspeeds, height) itself.
double GetVar(const std::string& name, LoadReport* report = nullptr);
// Writes the raw value of a named variable by its size; a bit write updates the mirror. An
// unknown name or a value that does not fit is logged, or noted in report when one is given.
void WriteVar(const std::string& name, double value, LoadReport* report = nullptr);
void SetVar(const std::string& name, double value);
// Queues a write of value's low 16 bits at offset; always returns 0.
int32_t SimWriteI(int32_t offset, int32_t value);
// Makes one exchange with the simulator now, sending the queued writes.
void SimRequest();
// One step of the page rotation, made by the main cycle while the link is connected:
// asks for the next wanted page and copies the page that the last poll fetched.
void FetchNextSimPage();
