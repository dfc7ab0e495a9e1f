#pragma once
// Stand-in for the simulator interface's window-message and shared-memory protocol.
//
// The request block is POSIX shared memory ("/" + block name, mode 0600). A "window" of a
// given class is an AF_UNIX SOCK_SEQPACKET socket file named after the class in the runtime
// folder; it is found when the socket accepts a connection, and the server's greeting
// carries the window title. "Sending the message" is one request on that connection
// carrying the block name and a sequence number; the server answers with the sequence
// number and a 32-bit result. Answers to older sequence numbers are discarded.
#include <cstddef>
#include <cstdint>
#include <string>

// LUMENFOLD_RUNTIME_DIR, else XDG_RUNTIME_DIR, else /tmp.
std::string IpcRuntimeDir();
// Path of the socket file of a window class in the runtime folder.
std::string IpcSocketPath(const std::string& windowClass);

// Client side of the shared request block. Creation fails when a block of the name exists.
class IpcSharedBlock {
public:
    IpcSharedBlock() = default;
    ~IpcSharedBlock();
    IpcSharedBlock(const IpcSharedBlock&) = delete;
    IpcSharedBlock& operator=(const IpcSharedBlock&) = delete;

    bool create(const std::string& name, size_t size);  // O_CREAT|O_EXCL, mapped read-write
    void close();                                         // unmaps and unlinks
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// A connection to a found window. Handles are small positive integers, never 0.
using IpcWindow = int32_t;

// Connects to the window of the class; 0 when no server accepts. The title is filled
// from the greeting.
IpcWindow IpcFindWindow(const std::string& windowClass, std::string* title);
// Sends one request naming the block and waits at most timeoutMs for its answer.
// Returns false on a closed connection, a send failure or a time-out.
bool IpcSendRequest(IpcWindow window, const std::string& blockName, uint32_t timeoutMs,
                    uint32_t* answer);
// Drops the connection; unknown or 0 handles are ignored.
void IpcReleaseWindow(IpcWindow window);
