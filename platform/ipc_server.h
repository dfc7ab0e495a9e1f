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
    // non-blocking socket, or -1 when none is pending or the peer is another user.
    int accept(const std::string& title);
    // Closes the socket and removes its file, unless another server has replaced it.
    void close();
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// The server's mapping of a block that a client created.
class IpcBlockView {
  public:
    IpcBlockView() = default;
    ~IpcBlockView();
    IpcBlockView(const IpcBlockView&) = delete;
    IpcBlockView& operator=(const IpcBlockView&) = delete;

    // Maps an existing block read-write. When the name still names the object mapped now,
    // the mapping is kept, which spares a map and unmap on every exchange.
    bool open(const std::string& name);
    void close();
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

enum class IpcReceive { Request, Nothing, Closed };
// Reads one packet from a non-blocking client socket. Nothing covers a packet that is no
// request as well as an empty queue. The block name is not checked here: opening the block
// refuses a bad one, so the request can still be answered with a failure.
IpcReceive IpcReceiveRequest(int fd, uint32_t* sequence, std::string* blockName);
// Sends an answer without blocking; false when the client is gone or not reading.
bool IpcSendAnswer(int fd, uint32_t sequence, uint32_t result);
