#include "platform/ipc_transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "platform/ipc_wire.h"

namespace {

// How long a found window may take to send its greeting.
constexpr int kGreetingTimeoutMs = 500;

struct Connection {
    int fd = -1;
    uint32_t sequence = 0;
};

// Handle n is slot n - 1; a closed slot has fd -1 and is reused by the next connection. The
// table is never destroyed, so a static destructor elsewhere may still release its handle.
std::mutex tableMutex;
std::vector<Connection>& Table() {
    static auto* table = new std::vector<Connection>;
    return *table;
}

std::string EnvDir(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

// On Linux the descriptor is gone even when close reports EINTR, so it is never retried.
void CloseFd(int fd) {
    ::close(fd);
}

// Waits for one packet on fd until the deadline. Returns the packet size, 0 when the peer has
// closed, -1 on an error and -2 on a time-out.
ssize_t ReceiveBefore(int fd, std::chrono::steady_clock::time_point deadline, char* buf,
                      size_t cap) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Round up so a sub-millisecond remainder still waits instead of spinning.
        int waitMs = static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, 3600000));
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, waitMs);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) {
            if (std::chrono::steady_clock::now() >= deadline) return -2;
            continue;
        }
        // MSG_TRUNC reports the full length, so an oversized packet is recognised and dropped.
        ssize_t n = ::recv(fd, buf, cap, MSG_DONTWAIT | MSG_TRUNC);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n > static_cast<ssize_t>(cap)) continue;
        return n;
    }
}

int LookUp(IpcWindow window, uint32_t* sequence) {
    std::lock_guard lock(tableMutex);
    std::vector<Connection>& table = Table();
    if (window <= 0 || static_cast<size_t>(window) > table.size()) return -1;
    Connection& c = table[window - 1];
    if (c.fd < 0) return -1;
    if (sequence) *sequence = ++c.sequence;
    return c.fd;
}

IpcWindow Store(int fd) {
    std::lock_guard lock(tableMutex);
    std::vector<Connection>& table = Table();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].fd < 0) {
            table[i] = Connection{fd, 0};
            return static_cast<IpcWindow>(i + 1);
        }
    }
    table.push_back(Connection{fd, 0});
    return static_cast<IpcWindow>(table.size());
}

}  // namespace

std::string IpcRuntimeDir() {
    std::string dir = EnvDir("LUMENFOLD_RUNTIME_DIR");
    if (dir.empty()) dir = EnvDir("XDG_RUNTIME_DIR");
    return dir.empty() ? std::string("/tmp") : dir;
}

std::string IpcSocketPath(const std::string& windowClass) {
    return IpcRuntimeDir() + "/" + windowClass;
}

IpcSharedBlock::~IpcSharedBlock() {
    close();
}

bool IpcSharedBlock::create(const std::string& name, size_t size) {
    if (data_ || size == 0 || !IpcValidName(name)) return false;
    try {
        std::string path = "/" + name;
        int fd = ::shm_open(path.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
        if (fd < 0) return false;
        void* map = MAP_FAILED;
        if (::ftruncate(fd, static_cast<off_t>(size)) == 0) {
            map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        }
        CloseFd(fd);
        if (map == MAP_FAILED) {
            ::shm_unlink(path.c_str());
            return false;
        }
        name_ = name;
        data_ = static_cast<uint8_t*>(map);
        size_ = size;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void IpcSharedBlock::close() {
    if (!data_) return;
    ::munmap(data_, size_);
    ::shm_unlink(("/" + name_).c_str());
    data_ = nullptr;
    size_ = 0;
    name_.clear();
}

IpcWindow IpcFindWindow(const std::string& windowClass, std::string* title) {
    try {
        if (!IpcValidName(windowClass)) return 0;
        std::string path = IpcSocketPath(windowClass);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() >= sizeof addr.sun_path) return 0;
        path.copy(addr.sun_path, path.size());

        int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd < 0) return 0;
        int r;
        do {
            r = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        } while (r != 0 && errno == EINTR);
        // A server of another user could only be a squatter on a shared folder.
        if (r != 0 || !IpcPeerIsSameUser(fd)) {
            CloseFd(fd);
            return 0;
        }
        char buf[kIpcMaxPacket];
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kGreetingTimeoutMs);
        ssize_t n = ReceiveBefore(fd, deadline, buf, sizeof buf);
        std::string greeted;
        if (n <= 0 || !IpcDecodeGreeting(std::string_view(buf, static_cast<size_t>(n)), &greeted)) {
            CloseFd(fd);
            return 0;
        }
        IpcWindow window = Store(fd);
        if (title) *title = greeted;
        return window;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

bool IpcSendRequest(IpcWindow window, const std::string& blockName, uint32_t timeoutMs,
                    uint32_t* answer) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint32_t sequence = 0;
    int fd = LookUp(window, &sequence);
    if (fd < 0 || blockName.size() > kIpcMaxName) return false;
    try {
        std::string request = IpcEncodeRequest(sequence, blockName);
        ssize_t sent;
        do {
            sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        if (sent != static_cast<ssize_t>(request.size())) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    char buf[kIpcMaxPacket];
    for (;;) {
        ssize_t n = ReceiveBefore(fd, deadline, buf, sizeof buf);
        if (n <= 0) return false;  // closed peer, error or time-out
        uint32_t seq = 0, result = 0;
        // Late answers to earlier requests and anything unrecognised are dropped.
        if (!IpcDecodeAnswer(std::string_view(buf, static_cast<size_t>(n)), &seq, &result) ||
            seq != sequence) {
            continue;
        }
        if (answer) *answer = result;
        return true;
    }
}

void IpcReleaseWindow(IpcWindow window) {
    std::lock_guard lock(tableMutex);
    std::vector<Connection>& table = Table();
    if (window <= 0 || static_cast<size_t>(window) > table.size()) return;
    Connection& c = table[window - 1];
    if (c.fd >= 0) CloseFd(c.fd);
    c = Connection{};
}
