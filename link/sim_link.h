#pragma once
// The client of the simulator's request-block protocol: one shared block of request records,
// one message per exchange, replies copied back into library-owned storage.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ipc_transport.h"

namespace lumvex {

class SimLink {
  public:
    enum class OpenResult { Opened, AlreadyOpen, Failed };

    SimLink() = default;
    virtual ~SimLink();
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    OpenResult Open(IpcWindow window, int32_t blockSize, uint32_t timeoutMs);
    void Close();
    bool Begin();
    // Queues a read whose reply is copied to dest (library-owned, lives as long as the library).
    bool Read(uint32_t offset, uint32_t size, uint8_t* dest);
    // Queues a write; the data is copied into the block now.
    bool Write(uint32_t offset, uint32_t size, const void* source);
    bool Process();

    bool IsOpen() const { return block_.data() != nullptr; }
    IpcWindow Window() const { return window_; }

  private:
    struct PendingRead {
        uint8_t* dest;
        uint32_t size;
    };
    bool Fits(size_t recordBytes) const;

    uint32_t serial_ = 0;
    IpcWindow window_ = 0;
    uint32_t timeout_ = 1000;
    std::string blockName_;  // stands where the window message's atom was
    IpcSharedBlock block_;
    size_t next_ = 0;  // byte position of the next record in the block
    std::vector<PendingRead> reads_;
};

// The one process-wide link.
SimLink& Link();

}  // namespace lumvex
