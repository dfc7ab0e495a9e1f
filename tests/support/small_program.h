#pragma once
// Small program files for tests of what may be started, made like the test program itself
// (its class, byte order and architecture, read from /proc/self/exe): a file header, program
// headers loading the file, payload bytes and a section header table at the very end, so a
// copy cut short loses its section headers first. Started, such a program runs into its
// payload and is ended by the system at once.
#include <cstddef>
#include <cstdint>
#include <string>

// A whole program of about payload + 300 bytes; machine 0 means this machine's architecture.
std::string SmallProgram(size_t payload = 4096, uint16_t machine = 0);
// An architecture other than this machine's.
uint16_t OtherMachine();

// Files of this machine that pass every test of their headers but the last ones.
// A shared library: position-independent, naming no program interpreter.
std::string SmallSharedLibrary();
// A position-independent program that names the given program interpreter (loader).
std::string SmallProgramWithLoader(const std::string& interpreter);
// A position-independent program without a loader, flagged as a program (static-pie).
std::string SmallStaticPie();
// The program interpreter the test program itself names.
std::string ThisMachinesLoader();
