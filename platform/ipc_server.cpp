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
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return fail(path + " exists and is not a socket");
        if (SomeoneListens(addr)) return fail("another server already listens on " + path);
        ::unlink(path.c_str());
    }
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fail(std::string("socket: ") + std::strerror(errno));
    // Peers are checked on accept as well, so the moment before chmod does no harm.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 16) != 0 ||
        ::lstat(path.c_str(), &st) != 0) {
        std::string why = path + ": " + std::strerror(errno);
        CloseFd(fd);
        return fail(why);
    }
    fd_ = fd;
    path_ = path;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    return true;
}

int IpcListener::accept(const std::string& title) {
    if (fd_ < 0) return -1;
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return -1;
    std::string greeting = IpcEncodeGreeting(title);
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
    if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_) {
        ::unlink(path_.c_str());
    }
    CloseFd(fd_);
    fd_ = -1;
    path_.clear();
}

IpcBlockView::~IpcBlockView() {
    close();
}

bool IpcBlockView::open(const std::string& name) {
    if (!IpcValidName(name)) {
        close();
        return false;
    }
    int fd = ::shm_open(("/" + name).c_str(), O_RDWR, 0);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size <= 0) {
        if (fd >= 0) CloseFd(fd);
        close();
        return false;
    }
    // While mapped, the object cannot be freed, so its inode number identifies it.
    if (data_ && st.st_dev == dev_ && st.st_ino == ino_ &&
        static_cast<size_t>(st.st_size) == size_) {
        CloseFd(fd);
        return true;
    }
    close();
    void* map =
        ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    CloseFd(fd);
    if (map == MAP_FAILED) return false;
    data_ = static_cast<uint8_t*>(map);
    size_ = static_cast<size_t>(st.st_size);
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    return true;
}

void IpcBlockView::close() {
    if (!data_) return;
    ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

IpcReceive IpcReceiveRequest(int fd, uint32_t* sequence, std::string* blockName) {
    char buf[kIpcMaxPacket];
    ssize_t n;
    do {
        n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC);
    } while (n < 0 && errno == EINTR);
    if (n == 0) return IpcReceive::Closed;
    if (n > static_cast<ssize_t>(sizeof buf)) return IpcReceive::Nothing;
    if (n < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK ? IpcReceive::Nothing : IpcReceive::Closed;
    }
    return IpcDecodeRequest(std::string_view(buf, static_cast<size_t>(n)), sequence, blockName)
               ? IpcReceive::Request
               : IpcReceive::Nothing;
}

bool IpcSendAnswer(int fd, uint32_t sequence, uint32_t result) {
    std::string answer = IpcEncodeAnswer(sequence, result);
    return ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(answer.size());
}
