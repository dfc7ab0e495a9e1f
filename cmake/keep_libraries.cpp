// Linked into the sanitizer builds of the test programs and of lmfd only: libraries that the
// graphics stack loads stay loaded until the process ends, so a leak report names the library
// that allocated (an unloaded one shows as an unknown module) and the suppressions can match
// it. Nothing of ours unloads a library.
extern "C" int dlclose(void*) {
    return 0;
}
