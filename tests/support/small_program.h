#pragma once
// Small program files for tests of what may be started, made like the test program itself
// (its class, byte order and architecture, read from /proc/self/exe): a file header, one
// program header loading the file, payload bytes and a section header table at the very end,
// so a copy cut short loses its section headers first.
#include <cstddef>
#include <cstdint>
#include <string>

// A whole program of about payload + 300 bytes; machine 0 means this machine's architecture.
std::string SmallProgram(size_t payload = 4096, uint16_t machine = 0);
// An architecture other than this machine's.
uint16_t OtherMachine();
