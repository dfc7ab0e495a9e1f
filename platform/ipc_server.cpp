/*
 * Serves a same-user, local seqpacket transport. IpcListener binds a 0600 socket file named after
 * the window class and replaces a stale file only when nobody answers on it. It greets each
 * accepted same-user peer with the title and, on close, removes the file only when its device and
 * inode are still its own. IpcBlockView maps a sealed memory block passed by a client.
 * IpcReceiveRequest reads one request packet per call and keeps at most one passed descriptor, and
 * IpcSendAnswer replies on the same connection without blocking.
 */
#include "platform/ipc_server.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ipc_transport.h"
#include "platform/ipc_wire.h"

namespace {

// On Linux the descriptor is gone even when close reports EINTR, so it is never retried.
void CloseFd(int fd) {
    ::close(fd);
}

// The address is zeroed first so sun_path stays NUL-terminated; a path as long as sun_path leaves
// no room for the terminator and is refused.
bool FillAddress(const std::string& path, sockaddr_un* addr) {
    *addr = sockaddr_un{};
    addr->sun_family = AF_UNIX;
    if (path.size() >= sizeof addr->sun_path) return false;
    path.copy(addr->sun_path, path.size());
    return true;
}

// True when a server still accepts connections on the socket file.
bool SomeoneListens(const sockaddr_un& addr) {
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Any result other than a refused connection counts as live, so a failed probe leaves the file
    // in place rather than taking it over.
    bool live = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 ||
                errno != ECONNREFUSED;
    CloseFd(fd);
    return live;
}

}  // namespace

IpcListener::~IpcListener() {
    close();
}

bool IpcListener::listen(const std::string& windowClass, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (fd_ >= 0) return fail("already listening");
    if (!IpcValidName(windowClass)) return fail("invalid window class \"" + windowClass + "\"");
    std::string path = IpcSocketPath(windowClass);
    sockaddr_un addr;
    if (!FillAddress(path, &addr)) return fail("socket path too long: " + path);

    struct stat st;
    // lstat examines a link itself rather than its target, so a link is refused as not a socket.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return fail(path + " exists and is not a socket");
        if (SomeoneListens(addr)) return fail("another server already listens on " + path);
        ::unlink(path.c_str());
    }
    // A non-blocking socket lets accept return at once when no connection is pending.
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fail(std::string("socket: ") + std::strerror(errno));
    // Peers are checked on accept as well, so the moment before chmod does no harm.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0 ||
        ::lstat(path.c_str(), &st) != 0) {
        // errno is read before CloseFd can change it.
        std::string why = path + ": " + std::strerror(errno);
        CloseFd(fd);
        return fail(why);
    }
    fd_ = fd;
    spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    overloaded_ = false;
    path_ = path;
    // The socket's device and inode are recorded so that close can tell its own file from a later
    // server's.
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    return true;
}

int IpcListener::accept(const std::string& title) {
    if (fd_ < 0) return -1;
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
        // Any other failure, such as EAGAIN with nothing pending, returns without marking the
        // listener overloaded.
        if (errno != EMFILE && errno != ENFILE) return -1;
        overloaded_ = true;
        if (spare_ >= 0) {
            // Freeing the spare gives one descriptor with which to take the pending connection and
            // drop it; the spare is then reopened.
            CloseFd(spare_);
            int refused = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (refused >= 0) CloseFd(refused);
            spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        }
        return -1;
    }
    overloaded_ = false;
    std::string greeting = IpcEncodeGreeting(title);
    // The peer is checked before the greeting is sent, so another user's connection never receives
    // the title.
    if (!IpcPeerIsSameUser(fd) ||
        ::send(fd, greeting.data(), greeting.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
            static_cast<ssize_t>(greeting.size())) {
        CloseFd(fd);
        return -1;
    }
    return fd;
}

void IpcListener::close() {
    if (fd_ < 0) return;
    struct stat st;
    // The file is unlinked only when it is still the one this listener bound.
    if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) {
        ::unlink(path_.c_str());
    }
    CloseFd(fd_);
    if (spare_ >= 0) CloseFd(spare_);
    fd_ = -1;
    spare_ = -1;
    path_.clear();
}

IpcBlockView::~IpcBlockView() {
    close();
}

bool IpcBlockView::adopt(const std::string& name, int fd) {
    close();
    constexpr int kRequired = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;
    struct stat st;
    int seals = ::fcntl(fd, F_GET_SEALS);
    // The checks short-circuit, so fstat and mmap run only for a valid name on a fully sealed,
    // non-empty regular file.
    bool usable = IpcValidName(name) && seals >= 0 && (seals & kRequired) == kRequired &&
                  ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    void* map = MAP_FAILED;
    if (usable) {
        map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED,
                     fd, 0);
    }
    // The descriptor is closed whether mapping succeeded or not; an existing mapping outlives the
    // descriptor.
    CloseFd(fd);
    if (map == MAP_FAILED) return false;
    name_ = name;
    data_ = static_cast<uint8_t*>(map);
    size_ = static_cast<size_t>(st.st_size);
    return true;
}

void IpcBlockView::close() {
    if (!data_) return;
    ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
    name_.clear();
}

namespace {

// Closes every descriptor a received message carried; returns the single one of a
// well-formed message through *kept when kept is given.
void TakeDescriptors(msghdr& msg, int* kept) {
    if (kept) *kept = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        // The number of descriptors comes from the header length; a cmsg_len of CMSG_LEN(8)
        // carries two ints.
        size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            // Only a message carrying exactly one descriptor hands one back; with two, both are
            // closed.
            if (kept && *kept < 0 && count == 1) {
                *kept = fd;
            } else {
                CloseFd(fd);
            }
        }
    }
}

}  // namespace

IpcReceive IpcReceiveRequest(int fd, uint32_t* sequence, std::string* blockName, int* blockFd) {
    *blockFd = -1;
    char buf[kIpcMaxPacket];
    iovec iov{buf, sizeof buf};
    // Room for a few descriptors, so that extra ones arrive and are closed rather than lost
    // in the kernel's truncation of the control data.
    alignas(cmsghdr) char control[CMSG_SPACE(8 * sizeof(int))];
    msghdr msg{};
    ssize_t n;
    do {
        msg = msghdr{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        // MSG_TRUNC makes recvmsg report the packet's full length, so an oversized packet shows up
        // as n above the buffer size; received descriptors are marked close-on-exec.
        n = ::recvmsg(fd, &msg, MSG_DONTWAIT | MSG_TRUNC | MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        // EAGAIN means the queue is empty; any other error is treated as a closed connection.
        return errno == EAGAIN || errno == EWOULDBLOCK ? IpcReceive::Nothing : IpcReceive::Closed;
    }
    bool wellFormed =
        n > 0 && n <= static_cast<ssize_t>(sizeof buf) && !(msg.msg_flags & MSG_TRUNC) &&
        IpcDecodeRequest(std::string_view(buf, static_cast<size_t>(n)), sequence, blockName);
    // Truncated control data: a descriptor was lost (none free) or more came than a request
    // carries; the request is still answered, as a failure.
    bool lost = (msg.msg_flags & MSG_CTRUNC) != 0;
    // Descriptors are taken before the closed-peer check, so none is leaked on any path.
    TakeDescriptors(msg, wellFormed && !lost ? blockFd : nullptr);
    if (n == 0) return IpcReceive::Closed;
    // The request is still reported, so the caller can answer it with a failure.
    if (wellFormed && lost) *blockFd = kIpcLostDescriptor;
    return wellFormed ? IpcReceive::Request : IpcReceive::Nothing;
}

bool IpcSendAnswer(int fd, uint32_t sequence, uint32_t result) {
    std::string answer = IpcEncodeAnswer(sequence, result);
    // A partial send counts as failure, as does a full socket buffer.
    return ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(answer.size());
}
