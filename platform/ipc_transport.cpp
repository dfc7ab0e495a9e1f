#include "platform/ipc_transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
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
    uint64_t sentBlock = 0;  // identity of the last block whose descriptor went on this connection
};

// Blocks of this process are told apart by a counter, since descriptor numbers are reused.
std::atomic<uint64_t> blockCounter{0};

constexpr unsigned kBlockSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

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

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline);

// Waits for one packet on fd until the deadline. Returns the packet size, 0 when the peer has
// closed, -1 on an error and -2 on a time-out.
ssize_t ReceiveBefore(int fd, std::chrono::steady_clock::time_point deadline, char* buf,
                      size_t cap) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, MillisecondsLeft(deadline));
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

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, 3600000));
}

// Waits until fd is writable or the deadline passes; false on a time-out or an error.
bool WritableBefore(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, POLLOUT, 0};
        int r = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        return (p.revents & POLLOUT) != 0;
    }
}

// Sends one packet, with a descriptor attached when attachFd >= 0, without ever blocking
// past the deadline: a peer that stopped reading costs at most the time-out.
bool SendBefore(int fd, const std::string& packet, int attachFd,
                std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        long sent = IpcSendPacket(fd, packet, attachFd);
        if (sent == static_cast<long>(packet.size())) return true;
        if (sent >= 0) return false;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (!WritableBefore(fd, deadline)) return false;
    }
}

int LookUp(IpcWindow window, uint32_t* sequence, uint64_t block = 0, bool* attach = nullptr) {
    std::lock_guard lock(tableMutex);
    std::vector<Connection>& table = Table();
    if (window <= 0 || static_cast<size_t>(window) > table.size()) return -1;
    Connection& c = table[window - 1];
    if (c.fd < 0) return -1;
    if (sequence) *sequence = ++c.sequence;
    if (attach) *attach = block != 0 && c.sentBlock != block;
    return c.fd;
}

// Remembers which block the server holds for the connection (0: none known).
void MarkSent(IpcWindow window, int fd, uint64_t block) {
    std::lock_guard lock(tableMutex);
    std::vector<Connection>& table = Table();
    if (window <= 0 || static_cast<size_t>(window) > table.size()) return;
    Connection& c = table[window - 1];
    if (c.fd == fd) c.sentBlock = block;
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
        int fd = ::memfd_create(name.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (fd < 0) return false;
        void* map = MAP_FAILED;
        if (::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
            ::fcntl(fd, F_ADD_SEALS, kBlockSeals) == 0) {
            map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        }
        if (map == MAP_FAILED) {
            CloseFd(fd);
            return false;
        }
        name_ = name;
        data_ = static_cast<uint8_t*>(map);
        size_ = size;
        fd_ = fd;
        identity_ = ++blockCounter;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void IpcSharedBlock::close() {
    if (!data_) return;
    ::munmap(data_, size_);
    CloseFd(fd_);
    data_ = nullptr;
    size_ = 0;
    fd_ = -1;
    identity_ = 0;
    name_.clear();
}

namespace {

// A connection the server has not greeted within the time-out (it is stalled, or its queue is
// slow) is kept, one per socket file, and looked at again by later searches without waiting:
// a stalled server costs the time-out once, and is found as soon as it greets.
std::mutex pendingMutex;
std::map<std::string, int>& Pending() {
    static auto* pending = new std::map<std::string, int>;
    return *pending;
}

int TakePending(const std::string& path) {
    std::lock_guard lock(pendingMutex);
    auto it = Pending().find(path);
    if (it == Pending().end()) return -1;
    int fd = it->second;
    Pending().erase(it);
    return fd;
}

void KeepPending(const std::string& path, int fd) {
    std::lock_guard lock(pendingMutex);
    auto [it, added] = Pending().emplace(path, fd);
    if (!added) CloseFd(fd);
}

// A fresh connection to the socket file, or -1 (nobody listens, the server's queue is full or
// the server runs as another user).
int Connect(const std::string& path, std::chrono::steady_clock::time_point deadline) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return -1;
    path.copy(addr.sun_path, path.size());
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    int r;
    do {
        r = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    } while (r != 0 && errno == EINTR);
    // A server whose queue of pending connections is full answers EAGAIN at once: it is not
    // taking clients now, which counts as no window rather than a wait.
    if (r != 0 && errno == EINPROGRESS && WritableBefore(fd, deadline)) {
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) r = 0;
    }
    // A server of another user could only be a squatter on a shared folder.
    if (r != 0 || !IpcPeerIsSameUser(fd)) {
        CloseFd(fd);
        return -1;
    }
    return fd;
}

}  // namespace

IpcWindow IpcFindWindow(const std::string& windowClass, std::string* title, uint32_t timeoutMs) {
    auto now = std::chrono::steady_clock::now();
    auto deadline =
        now + std::chrono::milliseconds(std::min<uint32_t>(timeoutMs, kGreetingTimeoutMs));
    try {
        if (!IpcValidName(windowClass)) return 0;
        std::string path = IpcSocketPath(windowClass);
        int fd = TakePending(path);
        bool waited = fd >= 0;
        if (fd >= 0) deadline = now;  // its wait is over: only what has arrived counts
        if (fd < 0 && (fd = Connect(path, deadline)) < 0) return 0;
        char buf[kIpcMaxPacket];
        ssize_t n = ReceiveBefore(fd, deadline, buf, sizeof buf);
        if (n == -2) {
            KeepPending(path, fd);
            return 0;
        }
        std::string greeted;
        if (n <= 0 || !IpcDecodeGreeting(std::string_view(buf, static_cast<size_t>(n)), &greeted)) {
            CloseFd(fd);
            // A kept connection whose server has gone: a new server may listen there now.
            return waited ? IpcFindWindow(windowClass, title, timeoutMs) : 0;
        }
        IpcWindow window = Store(fd);
        if (title) *title = greeted;
        return window;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

namespace {

bool SendRequest(IpcWindow window, const std::string& blockName, int blockFd, uint64_t identity,
                 uint32_t timeoutMs, uint32_t* answer) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint32_t sequence = 0;
    bool attach = false;
    int fd = LookUp(window, &sequence, identity, &attach);
    if (fd < 0 || blockName.size() > kIpcMaxName) return false;
    try {
        if (!SendBefore(fd, IpcEncodeRequest(sequence, blockName), attach ? blockFd : -1,
                        deadline)) {
            return false;
        }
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
        // The server holds the block once it has answered for it; a failure sends it again.
        if (identity != 0) MarkSent(window, fd, result != 0 ? identity : 0);
        if (answer) *answer = result;
        return true;
    }
}

}  // namespace

bool IpcSendRequest(IpcWindow window, const IpcSharedBlock& block, uint32_t timeoutMs,
                    uint32_t* answer) {
    if (block.fd() < 0) return false;
    return SendRequest(window, block.name(), block.fd(), block.identity(), timeoutMs, answer);
}

bool IpcSendRequest(IpcWindow window, const std::string& blockName, uint32_t timeoutMs,
                    uint32_t* answer) {
    return SendRequest(window, blockName, -1, 0, timeoutMs, answer);
}

void IpcReleaseWindow(IpcWindow window) {
    std::lock_guard lock(tableMutex);
    std::vector<Connection>& table = Table();
    if (window <= 0 || static_cast<size_t>(window) > table.size()) return;
    Connection& c = table[window - 1];
    if (c.fd >= 0) CloseFd(c.fd);
    c = Connection{};
}
