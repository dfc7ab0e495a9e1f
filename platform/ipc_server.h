#pragma once
// Server half of the simulator transport: the listening socket of a window class and the
// server's view of a client's request block.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

class IpcListener {
  public:
    IpcListener() = default;
    ~IpcListener();
    IpcListener(const IpcListener&) = delete;
    IpcListener& operator=(const IpcListener&) = delete;

    // Creates the socket file of the class in the runtime folder, mode 0600. A socket file
    // left by a dead server is replaced; a live server or a file that is no socket is refused,
    // with the reason in *error.
    bool listen(const std::string& windowClass, std::string* error);
    // Accepts one pending connection and greets it with the title. Returns the connected,
    // non-blocking socket, or -1 when none is pending or the peer is another user. Out of
    // descriptors, the pending connection is taken with a spare descriptor and closed, so
    // it does not keep the socket readable, and overloaded() turns true.
    int accept(const std::string& title);
    // True while the last accept failed for want of descriptors.
    bool overloaded() const { return overloaded_; }
    // Closes the socket and removes its file, unless another server has replaced it.
    void close();
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

  private:
    int fd_ = -1;
    int spare_ = -1;  // held in reserve for refusing clients when descriptors run out
    bool overloaded_ = false;
    std::string path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// The server's mapping of a block that a client passed on its connection.
class IpcBlockView {
  public:
    IpcBlockView() = default;
    ~IpcBlockView();
    IpcBlockView(const IpcBlockView&) = delete;
    IpcBlockView& operator=(const IpcBlockView&) = delete;

    // Maps the block behind a passed descriptor read-write under its name, and closes the
    // descriptor. A block that is not sealed against shrinking and growing (and against
    // further seals) is refused, since its owner could cut it short while it is read.
    bool adopt(const std::string& name, int fd);
    // True when the block of that name is mapped now.
    bool holds(const std::string& name) const { return data_ && name == name_; }
    void close();
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    std::string name_;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

enum class IpcReceive { Request, Nothing, Closed };
inline constexpr int kIpcLostDescriptor = -2;
// Reads one packet from a non-blocking client socket. Nothing covers a packet that is no
// request as well as an empty queue. A descriptor passed with a request goes to *blockFd
// (the caller closes it), else *blockFd is -1, or kIpcLostDescriptor when the request
// carried one that could not be taken (out of descriptors); descriptors of dropped packets
// are closed.
// The block name is not checked here: the block view refuses a bad one, so the request can
// still be answered with a failure.
IpcReceive IpcReceiveRequest(int fd, uint32_t* sequence, std::string* blockName, int* blockFd);
// Sends an answer without blocking; false when the client is gone or not reading.
bool IpcSendAnswer(int fd, uint32_t sequence, uint32_t result);
