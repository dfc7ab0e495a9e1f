/*
 * Encodes and decodes the transport's three packets (greeting, request and answer), each a 32-bit
 * tag followed by host-order fields and, for two of them, an unterminated string. It also holds
 * the socket helpers both ends share: a non-blocking send that can pass a descriptor, and a check
 * of the peer's user. Each decoder checks the tag and the length before it reads a field.
 */
#include "platform/ipc_wire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// The value's bytes are copied as they lie in memory, so 7 goes out as 07 00 00 00 on a
// little-endian machine.
void Put32(std::string& out, uint32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

// The caller must already have checked that at+4 bytes exist; memcpy also avoids an unaligned
// read.
uint32_t Get32(std::string_view in, size_t at) {
    uint32_t v;
    std::memcpy(&v, in.data() + at, 4);
    return v;
}

}  // namespace

bool IpcValidName(std::string_view name) {
    if (name.empty() || name.size() > kIpcMaxName || name == "." || name == "..") return false;
    for (char c : name) {
        // At or below the blank rejects control characters and the blank itself, and above the
        // tilde rejects DEL; bytes of 0x80 and up fail one test or the other, whether char is
        // signed or not.
        if (c <= ' ' || c > '~' || c == '/') return false;
    }
    return true;
}

std::string IpcEncodeGreeting(std::string_view title) {
    std::string out;
    Put32(out, kIpcGreetingTag);
    // Longer titles are cut, so a greeting is at most 4 + 255 = 259 bytes, which is exactly the
    // decoder's limit.
    out.append(title.substr(0, kIpcMaxTitle));
    return out;
}

bool IpcDecodeGreeting(std::string_view packet, std::string* title) {
    if (packet.size() < 4 || packet.size() > 4 + kIpcMaxTitle) return false;
    if (Get32(packet, 0) != kIpcGreetingTag) return false;
    if (title) title->assign(packet.substr(4));
    return true;
}

std::string IpcEncodeRequest(uint32_t sequence, std::string_view blockName) {
    std::string out;
    Put32(out, kIpcRequestTag);
    Put32(out, sequence);
    out.append(blockName);
    return out;
}

bool IpcDecodeRequest(std::string_view packet, uint32_t* sequence, std::string* blockName) {
    // Eight bytes cover the tag and the sequence number; the name is whatever follows and may be
    // empty.
    if (packet.size() < 8 || Get32(packet, 0) != kIpcRequestTag) return false;
    std::string_view name = packet.substr(8);
    if (name.size() > kIpcMaxName) return false;
    *sequence = Get32(packet, 4);
    blockName->assign(name);
    return true;
}

std::string IpcEncodeAnswer(uint32_t sequence, uint32_t result) {
    std::string out;
    Put32(out, kIpcAnswerTag);
    Put32(out, sequence);
    Put32(out, result);
    return out;
}

bool IpcDecodeAnswer(std::string_view packet, uint32_t* sequence, uint32_t* result) {
    // An answer is exactly three 32-bit fields; any other length is rejected.
    if (packet.size() != 12 || Get32(packet, 0) != kIpcAnswerTag) return false;
    *sequence = Get32(packet, 4);
    *result = Get32(packet, 8);
    return true;
}

bool IpcPeerIsSameUser(int fd) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    // A short result counts as failure, as if the peer were someone else.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) {
        return false;
    }
    return cred.uid == geteuid();
}

long IpcSendPacket(int fd, std::string_view packet, int attachFd) {
    iovec iov{const_cast<char*>(packet.data()), packet.size()};
    // Aligned for cmsghdr and sized for exactly one descriptor.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    if (attachFd >= 0) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &attachFd, sizeof(int));
    }
    // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error instead of SIGPIPE;
    // MSG_DONTWAIT returns EAGAIN instead of blocking.
    return ::sendmsg(fd, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
}
