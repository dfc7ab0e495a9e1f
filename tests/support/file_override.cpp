#include "support/file_override.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#include "support/child_process.h"

extern char** environ;

namespace {

constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// Raises or lowers the overrides in the calling thread's effective set; the permitted set
// keeps them, so they can be raised again.
bool SetOverrides(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : kOverrides) {
        const uint32_t bit = 1u << (cap % 32);
        uint32_t& effective = data[cap / 32].effective;
        effective = on ? effective | bit : effective & ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

void Say(const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, n);
}

}  // namespace

NoFileOverride::NoFileOverride() {
    if (geteuid() != 0) return;
    lowered_ = SetOverrides(false);
    held_ = lowered_;
}

NoFileOverride::~NoFileOverride() {
    if (lowered_) SetOverrides(true);
}

pid_t StartInWithoutFileOverride(const std::vector<std::string>& argv, const std::string& folder,
                                 const std::string& errFile, const std::vector<std::string>& env) {
    CStrings args(argv), envp(env);
    char* const* environment = env.empty() ? environ : envp.get();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only calls that are safe between fork and exec.
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
        chdir(folder.c_str()) != 0)
        _exit(127);
    // Root's program gets every capability of the bounding set at exec; without the overrides
    // there, it has them neither then nor later.
    if (geteuid() == 0)
        for (int cap : kOverrides)
            if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) {
                Say("the file-mode override could not be taken away\n");
                _exit(126);
            }
    execve(argv[0].c_str(), args.get(), environment);
    _exit(127);
}
