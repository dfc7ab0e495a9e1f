#pragma once
// The simulator side of the link: an offset space served over the simulator transport. It
// walks each request block in record order, applies writes, fills reads and answers 1.
// Tests drive it directly (offsets, fault hooks, record log); the simhost program wraps it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/ipc_server.h"

struct SimHostOptions {
    std::string windowClass = "FS98MAIN";
    std::string title = "Simulator Host";
    bool logRecords = true;  // the long-running program turns the log off
    std::function<void(const std::string&)> log = nullptr;  // notices of the serving thread, if any
};

// One record the host accepted while walking a block. Writes keep their data.
struct LoggedRecord {
    uint32_t id = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    std::vector<uint8_t> data;
};

class SimHost {
  public:
    static constexpr uint32_t kSpaceSize = 0x20000;
    static constexpr uint32_t kReadId = 1;
    static constexpr uint32_t kWriteId = 2;
    static constexpr uint32_t kEndId = 0;
    // What a corrupted record id reads as: no record has it.
    static constexpr uint32_t kCorruptId = 0xBAD1D;

    explicit SimHost(SimHostOptions options = {});
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // Listens on the socket of the window class and serves on a thread of its own.
    bool start(std::string* error = nullptr);
    // Stops serving, drops every connection and removes the socket file. Emulates a
    // simulator that was closed or killed.
    void stop();
    bool running() const { return thread_.joinable(); }
    // The socket file served, or the one start() would create.
    std::string socketPath() const;

    // Direct access to the offset space; false (nothing done) when the range does not fit.
    bool setBytes(uint32_t offset, const void* data, size_t size);
    bool readBytes(uint32_t offset, void* out, size_t size) const;
    std::vector<uint8_t> bytes(uint32_t offset, size_t size) const;  // empty when out of range
    void clearSpace();

    template <typename T>
    bool set(uint32_t offset, T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return setBytes(offset, &value, sizeof value);
    }
    template <typename T>
    T get(uint32_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        readBytes(offset, &value, sizeof value);
        return value;
    }
    bool setU8(uint32_t offset, uint8_t v) { return set(offset, v); }
    bool setU16(uint32_t offset, uint16_t v) { return set(offset, v); }
    bool setI16(uint32_t offset, int16_t v) { return set(offset, v); }
    bool setU32(uint32_t offset, uint32_t v) { return set(offset, v); }
    bool setI32(uint32_t offset, int32_t v) { return set(offset, v); }
    bool setI64(uint32_t offset, int64_t v) { return set(offset, v); }
    bool setF64(uint32_t offset, double v) { return set(offset, v); }
    uint8_t u8(uint32_t offset) const { return get<uint8_t>(offset); }
    uint16_t u16(uint32_t offset) const { return get<uint16_t>(offset); }
    int16_t i16(uint32_t offset) const { return get<int16_t>(offset); }
    uint32_t u32(uint32_t offset) const { return get<uint32_t>(offset); }
    int32_t i32(uint32_t offset) const { return get<int32_t>(offset); }
    int64_t i64(uint32_t offset) const { return get<int64_t>(offset); }
    double f64(uint32_t offset) const { return get<double>(offset); }

    // Fault hooks, all in force until changed.
    void setAnswerDelay(uint32_t ms);                    // answer this much later
    void setAnswerOverride(std::optional<uint32_t> v);   // answer v instead of 1
    void setCorruptRecord(std::optional<size_t> index);  // see corruptAfterWalk
    void setAnswering(bool answering);  // false: requests are read and never answered
    // Closes every client connection (the server keeps listening) and returns once done.
    void dropConnections();

    std::vector<LoggedRecord> records() const;
    void clearRecords();
    uint64_t requestCount() const;  // requests received, answered or not

  private:
    struct Client {
        int fd = -1;
        uint64_t id = 0;
        std::shared_ptr<IpcBlockView> view;  // the block it passed last, kept mapped
    };
    struct PendingAnswer {
        uint64_t client = 0;
        uint32_t sequence = 0;
        uint32_t result = 0;
        std::chrono::steady_clock::time_point due;
    };

    uint32_t walkLocked(uint8_t* block, size_t size, std::vector<size_t>* starts);
    void serve();
    void handleRequest(const Client& client, uint32_t sequence, const std::string& blockName,
                       int blockFd);
    void sendDueAnswers();
    void noteOverload();
    void closeClients();
    void wake();

    SimHostOptions options_;
    IpcListener listener_;
    std::thread thread_;
    int wakeFd_ = -1;
    // Out of descriptors: the listener rests until then, and the notice is given once.
    std::chrono::steady_clock::time_point acceptRestUntil_{};
    bool overloadNoticed_ = false;

    mutable std::mutex mutex_;  // guards everything below
    std::vector<uint8_t> space_;
    std::vector<LoggedRecord> log_;
    uint64_t requests_ = 0;
    uint32_t delayMs_ = 0;
    std::optional<uint32_t> override_;
    std::optional<size_t> corrupt_;
    bool answering_ = true;
    bool stopping_ = false;
    uint64_t dropsAsked_ = 0, dropsDone_ = 0;
    std::condition_variable dropCv_;

    // Owned by the serving thread.
    std::vector<Client> clients_;
    std::vector<PendingAnswer> pending_;
    uint64_t nextClientId_ = 1;
};
