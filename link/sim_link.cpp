#include "link/sim_link.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "link/wrap_convert.h"

namespace lumvex {
namespace {

constexpr uint32_t kReadId = 1;
constexpr uint32_t kWriteId = 2;
constexpr size_t kEndMark = 4;
uint32_t openings = 0;  // process-wide opening counter

}  // namespace

SimLink::~SimLink() {
    Close();
}

SimLink::OpenResult SimLink::Open(IpcWindow window, int32_t blockSize, uint32_t timeoutMs) {
    if (IsOpen()) return OpenResult::AlreadyOpen;
    window_ = window;
    timeout_ = timeoutMs;
    serial_ = openings++;
    char name[64];
    std::snprintf(name, sizeof name, "FSASMLIB:IPC:%X:%X", static_cast<unsigned>(getpid()),
                  static_cast<unsigned>(serial_));
    blockName_ = name;
    if (blockSize < static_cast<int32_t>(kEndMark) || !block_.create(blockName_, blockSize)) {
        Close();
        return OpenResult::Failed;
    }
    // Every read takes at least 17 bytes, so this is enough for any block up to 64 KB;
    // a larger block may grow the list while queuing.
    reads_.clear();
    reads_.reserve(std::min<size_t>(static_cast<size_t>(blockSize) / 17 + 1, 4096));
    next_ = 0;
    return OpenResult::Opened;
}

void SimLink::Close() {
    if (window_ != 0) IpcReleaseWindow(window_);
    window_ = 0;
    next_ = 0;
    blockName_.clear();
    block_.close();
    reads_.clear();
}

bool SimLink::Begin() {
    if (!IsOpen()) return false;
    next_ = 0;
    reads_.clear();
    return true;
}

bool SimLink::Fits(size_t recordBytes) const {
    return next_ + recordBytes + kEndMark <= block_.size();
}

bool SimLink::Read(uint32_t offset, uint32_t size, uint8_t* dest) {
    if (size == 0 || !IsOpen() || !Fits(16 + static_cast<size_t>(size))) return false;
    uint8_t* p = block_.data() + next_;
    Store<uint32_t>(p, kReadId);
    Store<uint32_t>(p + 4, offset);
    Store<uint32_t>(p + 8, size);
    // The destination field carries the low half of our address; replies never use it.
    Store<uint32_t>(p + 12, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(dest)));
    try {
        reads_.push_back({dest, size});
    } catch (const std::bad_alloc&) {
        return false;  // no export throws: the record is refused instead
    }
    next_ += 16 + static_cast<size_t>(size);
    return true;
}

bool SimLink::Write(uint32_t offset, uint32_t size, const void* source) {
    if (size == 0 || !IsOpen() || !Fits(12 + static_cast<size_t>(size))) return false;
    uint8_t* p = block_.data() + next_;
    Store<uint32_t>(p, kWriteId);
    Store<uint32_t>(p + 4, offset);
    Store<uint32_t>(p + 8, size);
    std::memcpy(p + 12, source, size);
    next_ += 12 + static_cast<size_t>(size);
    return true;
}

bool SimLink::Process() {
    if (!IsOpen()) return false;
    uint8_t* base = block_.data();
    Store<uint32_t>(base + next_, 0);
    uint32_t answer = 0;
    if (!IpcSendRequest(window_, block_, timeout_, &answer)) return false;

    // Walk what we queued; anything that does not match our own records is corrupt.
    size_t pos = 0;
    size_t readIndex = 0;
    for (;;) {
        if (pos + 4 > block_.size()) break;
        const uint32_t id = Load<uint32_t>(base + pos);
        if (id == 0 && pos == next_) return answer == 1;
        if (pos + 12 > next_) break;
        const uint32_t size = Load<uint32_t>(base + pos + 8);
        if (id == kReadId && readIndex < reads_.size() && size == reads_[readIndex].size &&
            pos + 16 + size <= next_) {
            std::memcpy(reads_[readIndex].dest, base + pos + 16, size);
            ++readIndex;
            pos += 16 + static_cast<size_t>(size);
        } else if (id == kWriteId && pos + 12 + static_cast<size_t>(size) <= next_) {
            pos += 12 + static_cast<size_t>(size);
        } else {
            break;
        }
    }
    next_ = 0;
    reads_.clear();
    return false;
}

namespace {
SimLink theLink;  // built when the library loads, closed when it is unloaded
}  // namespace

SimLink& Link() {
    return theLink;
}

}  // namespace lumvex
