// Counts the frames of a program it is preloaded into (LD_PRELOAD): each buffer swap appends
// one byte to the file that LUMENFOLD_FRAME_COUNT_FILE names, so the file's size is the number
// of frames drawn so far. The swap itself is passed on to the window system's library.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static const int count = [] {
        const char* path = std::getenv("LUMENFOLD_FRAME_COUNT_FILE");
        return path ? open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
    }();
    if (real) real(window);
    if (count >= 0 && write(count, "f", 1) != 1) return;
}
