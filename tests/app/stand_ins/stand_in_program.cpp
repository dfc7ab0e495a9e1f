// A stand-in for a program that an install puts in place and starts: it notes its start as
// the line "<kind> <process id>" in "started.txt" of its current folder, then runs until it is
// ended or, built with STAND_IN_CRASHES_AFTER, crashes that many seconds after its start.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>

int main() {
    const std::string line = std::string(STAND_IN_KIND) + " " + std::to_string(getpid()) + "\n";
    const int fd = open("started.txt", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        (void)!write(fd, line.data(), line.size());
        close(fd);
    }
#ifdef STAND_IN_CRASHES_AFTER
    sleep(STAND_IN_CRASHES_AFTER);
    prctl(PR_SET_DUMPABLE, 0);  // no core file
    raise(SIGSEGV);
#endif
    for (;;) pause();
}
