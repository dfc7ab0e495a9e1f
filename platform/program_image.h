#pragma once
// Whether an open file is a whole program this machine can run: an executable or shared
// object of this machine's class, byte order and architecture whose header tables and
// segments all lie inside the file, whose program interpreter (loader) exists here, and which,
// when it names none, is not a shared library. A program cut short while it was being copied
// fails.
#include <string>

// False with the reason in words for the log when the file held as fd is no such program.
bool IsProgramForThisMachine(int fd, std::string& reason);
