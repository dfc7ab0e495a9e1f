#pragma once
// Stand-in for the simulator interface's window-message and shared-memory protocol.
//
// The request block is an anonymous memory file sealed against shrinking and growing, so
// neither side can be cut short while it reads. A "window" of a given class is an AF_UNIX
// SOCK_SEQPACKET socket file named after the class in the runtime folder; it is found when
// the socket accepts a connection, and the server's greeting carries the window title.
// "Sending the message" is one request on that connection carrying the block name and a
// sequence number, with the block's descriptor attached the first time the block is sent on
// the connection; the server answers with the sequence number and a 32-bit result. Answers
// to older sequence numbers are discarded. Every step is bounded by the request's time-out.
#include <cstddef>
#include <cstdint>
#include <string>

// LUMENFOLD_RUNTIME_DIR, else XDG_RUNTIME_DIR, else /tmp.
std::string IpcRuntimeDir();
// Path of the socket file of a window class in the runtime folder.
std::string IpcSocketPath(const std::string& windowClass);

// Client side of the shared request block: an anonymous, sealed memory file of fixed size.
class IpcSharedBlock {
  public:
    IpcSharedBlock() = default;
    ~IpcSharedBlock();
    IpcSharedBlock(const IpcSharedBlock&) = delete;
    IpcSharedBlock& operator=(const IpcSharedBlock&) = delete;

    bool create(const std::string& name, size_t size);  // sealed, mapped read-write
    void close();                                       // unmaps and closes
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    const std::string& name() const { return name_; }
    int fd() const { return fd_; }
    uint64_t identity() const { return identity_; }  // differs for every block of the process

  private:
    std::string name_;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    int fd_ = -1;
    uint64_t identity_ = 0;
};

// A connection to a found window. Handles are small positive integers, never 0.
using IpcWindow = int32_t;

// Connects to the window of the class; 0 when no server accepts within timeoutMs (a server
// that does not accept or greet in time counts as none). The title is filled from the
// greeting.
IpcWindow IpcFindWindow(const std::string& windowClass, std::string* title,
                        uint32_t timeoutMs = 500);
// Sends one request for the block and waits at most timeoutMs in all for its answer. The
// block's descriptor goes with the first request of that block on the connection. Returns
// false on a closed connection, a send failure or a time-out.
bool IpcSendRequest(IpcWindow window, const IpcSharedBlock& block, uint32_t timeoutMs,
                    uint32_t* answer);
// The same naming a block without passing it; a server answers it only for a block the
// connection has passed before.
bool IpcSendRequest(IpcWindow window, const std::string& blockName, uint32_t timeoutMs,
                    uint32_t* answer);
// Drops the connection; unknown or 0 handles are ignored.
void IpcReleaseWindow(IpcWindow window);
