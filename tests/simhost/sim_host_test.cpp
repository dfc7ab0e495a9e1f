/*
 * Exercises a SimHost over the real IPC transport. Each fixture test starts a host in a temporary
 * runtime directory, connects to it by class name and fills a 4096-byte shared block with records
 * that the host walks in order. Read records (id 1) get reply bytes copied into the block, write
 * records (id 2) change the host's offset space, and a zero word ends the queue. The answer is 1
 * on success and 0 on a malformed request. Other tests drive the host's fault controls, a raw
 * socket client passing its own memory files, and two clients at once.
 */
#include "simhost/sim_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/ipc_transport.h"
#include "platform/ipc_wire.h"
#include "support/temp_dir.h"

namespace {

// Mixes in the process id and a per-call counter so names differ between test processes and
// between calls.
std::string UniqueBlockName() {
    static int counter = 0;
    return "lmfdhost." + std::to_string(getpid()) + "." + std::to_string(counter++);
}

uint32_t Le32(const uint8_t* p) {
    // Assembles four little-endian bytes; the top byte is widened to uint32_t before the shift
    // because a byte promoted to int and shifted by 24 would overflow when its high bit is set.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Fills a request block by hand, record after record, as the link's queue does.
class BlockWriter {
  public:
    // Only a reference is held, so the block must outlive the writer; writing starts at byte 0 and
    // the caller must keep the records within the block, since no bounds are checked here.
    explicit BlockWriter(IpcSharedBlock& block) : block_(block) {}
    // Returns where the read's reply bytes will be.
    size_t read(uint32_t offset, uint32_t size) {
        // A read record is four words (id 1, offset, size, a zero word) followed by size bytes the
        // host fills; read(0x0560, 4) at position 0 puts its reply at 16 and moves pos_ to 20. The
        // comma operator keeps the words in order.
        word(1), word(offset), word(size), word(0);
        size_t at = pos_;
        pos_ += size;
        return at;
    }
    void write(uint32_t offset, const void* data, uint32_t size) {
        // A write record is three words (id 2, offset, size) and then the data itself, so it takes
        // 12 + size bytes.
        word(2), word(offset), word(size);
        std::memcpy(block_.data() + pos_, data, size);
        pos_ += size;
    }
    void end() { word(0); }
    void word(uint32_t v) {
        // Stores the word least significant byte first and advances pos_ by 4.
        for (int i = 0; i < 4; ++i) block_.data()[pos_++] = static_cast<uint8_t>(v >> (8 * i));
    }

  private:
    IpcSharedBlock& block_;
    size_t pos_ = 0;
};

class SimHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before start() so the host's socket lands in the temporary folder.
        setenv("LUMENFOLD_RUNTIME_DIR", dir_.path().c_str(), 1);
        std::string error;
        ASSERT_TRUE(host_.start(&error)) << error;
        // A positive handle means a host answered under that class; 0 means none was found.
        window_ = IpcFindWindow("FS98MAIN", nullptr);
        ASSERT_GT(window_, 0);
        ASSERT_TRUE(block_.create(UniqueBlockName(), 4096));
    }
    void TearDown() override {
        // The variable is unset so later tests do not inherit this folder.
        IpcReleaseWindow(window_);
        host_.stop();
        unsetenv("LUMENFOLD_RUNTIME_DIR");
    }
    // Sends the block; returns the answer, or -1 when the exchange failed.
    int64_t exchange(uint32_t timeoutMs = 2000) {
        uint32_t answer = 0;
        return IpcSendRequest(window_, block_, timeoutMs, &answer) ? int64_t{answer} : -1;
    }

    TempDir dir_;
    SimHost host_;
    IpcWindow window_ = 0;
    IpcSharedBlock block_;
};

TEST_F(SimHostTest, WalksRecordsInOrderSoAWriteBeforeAReadLandsFirst) {
    host_.setI64(0x0570, -5);
    host_.setF64(0x02B4, 123.5);
    BlockWriter w(block_);
    uint32_t value = 0x11223344;
    // Layout: the write fills bytes 0..15, the first read's header is 16..31 with its reply at 32,
    // the second read's header is 36..51 with its reply at 52, the third read's header is 60..75
    // with its reply at 76, and the end mark sits at 84.
    w.write(0x0560, &value, 4);
    size_t first = w.read(0x0560, 4);
    size_t second = w.read(0x0570, 8);
    size_t third = w.read(0x02B4, 8);
    w.end();

    EXPECT_EQ(exchange(), 1);
    // The read queued after the write sees the written value, so records are applied in queue
    // order.
    EXPECT_EQ(Le32(block_.data() + first), 0x11223344u);
    int64_t i64;
    std::memcpy(&i64, block_.data() + second, 8);
    EXPECT_EQ(i64, -5);
    double f64;
    std::memcpy(&f64, block_.data() + third, 8);
    EXPECT_EQ(f64, 123.5);
    EXPECT_EQ(host_.u32(0x0560), 0x11223344u);

    std::vector<LoggedRecord> log = host_.records();
    // One entry per record, the end mark excluded: one write and three reads. Logged writes keep
    // their bytes as they arrived; logged reads carry no data.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].id, 2u);
    EXPECT_EQ(log[0].offset, 0x0560u);
    EXPECT_EQ(log[0].data, (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(log[1].id, 1u);
    EXPECT_EQ(log[2].size, 8u);
    EXPECT_TRUE(log[1].data.empty());
    host_.clearRecords();
    EXPECT_TRUE(host_.records().empty());
}

TEST_F(SimHostTest, ABlockCreatedAgainUnderTheSameNameIsTheOneServed) {
    host_.setU32(0x0100, 0xCAFE);
    // Kept so the block can be recreated under the same name; each round must be served from the
    // newly created block.
    std::string name = block_.name();
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            block_.close();
            ASSERT_TRUE(block_.create(name, 4096));
        }
        BlockWriter w(block_);
        size_t at = w.read(0x0100, 4);
        w.end();
        EXPECT_EQ(exchange(), 1);
        EXPECT_EQ(Le32(block_.data() + at), 0xCAFEu) << "round " << round;
    }
}

TEST_F(SimHostTest, EmptyQueueIsAnsweredAndCounted) {
    // A block whose first word is zero holds no records; it is still answered with 1, and each
    // exchange raises requestCount.
    BlockWriter(block_).end();
    EXPECT_EQ(exchange(), 1);
    EXPECT_EQ(exchange(), 1);
    EXPECT_EQ(host_.requestCount(), 2u);
}

TEST_F(SimHostTest, BadRequestsAreAnsweredWithFailure) {
    struct Case {
        const char* what;
        size_t blockSize;
        std::vector<uint32_t> words;
    };
    // Each case is raw words, with a 12-byte write header and a 16-byte read header. A 17-byte
    // read needs 16 + 17 = 33 of 32 bytes, and a 13-byte write needs 12 + 13 = 25 of 24. The
    // 32-bit sums offset + size wrap to 0x10 and 0x8 and must not pass as in range. 'no end mark'
    // applies its 4-byte write, then runs out of block in the second header. A 2-byte block cannot
    // hold the 4-byte end word.
    const std::vector<Case> cases = {
        {"unknown record id", 64, {3, 0, 4, 0}},
        {"read header past the block", 16, {2, 0x200, 0, 1}},  // the read starts at 12
        {"read data past the block", 32, {1, 0x100, 17, 0}},
        {"write data past the block", 24, {2, 0x100, 13}},
        {"read past the offset space", 64, {1, 0x1FFFE, 4, 0, 0, 0}},
        {"write past the offset space", 64, {2, 0x1FFFF, 2, 0xFFFF, 0}},
        {"offset that wraps around", 64, {1, 0xFFFFFFF0, 0x20, 0, 0}},
        {"size that wraps around", 64, {1, 0x10, 0xFFFFFFF8, 0, 0}},
        {"no end mark", 24, {2, 0x100, 4, 0x55, 2, 0x104}},
        {"block too small for an end mark", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IpcSharedBlock bad;
        ASSERT_TRUE(bad.create(UniqueBlockName(), c.blockSize));
        if (!c.words.empty()) {
            // Only as many words as fit in the block are copied.
            std::memcpy(bad.data(), c.words.data(),
                        std::min(c.blockSize, c.words.size() * sizeof(uint32_t)));
        }
        uint32_t answer = 99;
        // The exchange itself succeeds; the failure shows only as answer 0.
        ASSERT_TRUE(IpcSendRequest(window_, bad, 2000, &answer));
        EXPECT_EQ(answer, 0u);
    }
    // Neither refused access near the end of the offset space may have changed it.
    EXPECT_EQ(host_.u16(0x1FFFE), 0u);
    EXPECT_EQ(host_.u32(0x0100), 0x55u);  // records before the bad one stay applied
    uint32_t answer = 99;
    // A name with no block behind it is answered with 0 as well.
    ASSERT_TRUE(IpcSendRequest(window_, "no.such.block", 2000, &answer));
    EXPECT_EQ(answer, 0u);

    // The host is still serving.
    BlockWriter(block_).end();
    EXPECT_EQ(exchange(), 1);
}

// A client of the host's own user that misbehaves: its own connection, its own packets.
class RawClient {
  public:
    // Connects straight to the class's socket and requires the host's greeting before use; any
    // failure leaves fd_ at -1, which connected() reports.
    RawClient() {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::string path = IpcSocketPath("FS98MAIN");
        path.copy(addr.sun_path, path.size());
        fd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        char greeting[512];
        if (connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            recv(fd_, greeting, sizeof greeting, 0) <= 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawClient() {
        if (fd_ >= 0) close(fd_);
    }
    bool connected() const { return fd_ >= 0; }
    // Sends a request naming the block, with the descriptor attached when blockFd >= 0, and
    // returns the answer, or -1 when none came.
    int64_t request(const std::string& name, int blockFd) {
        // Each request carries a fresh sequence number; an answer bearing another number counts as
        // none, as does silence for 5 seconds.
        std::string packet = IpcEncodeRequest(++sequence_, name);
        if (IpcSendPacket(fd_, packet, blockFd) < 0) return -1;
        pollfd p{fd_, POLLIN, 0};
        char buf[64];
        uint32_t seq = 0, result = 0;
        if (poll(&p, 1, 5000) != 1) return -1;
        ssize_t n = recv(fd_, buf, sizeof buf, 0);
        if (n <= 0 ||
            !IpcDecodeAnswer(std::string_view(buf, static_cast<size_t>(n)), &seq, &result))
            return -1;
        return seq == sequence_ ? int64_t{result} : -1;
    }

  private:
    int fd_ = -1;
    uint32_t sequence_ = 0;
};

// A memory file holding an end mark, with the given seals.
int MemoryFile(size_t size, unsigned seals) {
    // Sealing must be allowed at creation or F_ADD_SEALS fails; ftruncate zero-fills the file, so
    // its first word reads as an end mark.
    int fd = memfd_create("lmfdraw", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return -1;
    if (seals && fcntl(fd, F_ADD_SEALS, seals) != 0) return -1;
    return fd;
}

// A block its owner could shrink while the host walks it would kill the host with SIGBUS:
// such blocks, and blocks the connection never passed, are refused and the host serves on.
TEST_F(SimHostTest, RefusesBlocksThatCouldChangeSizeAndServesOthersOn) {
    RawClient raw;
    ASSERT_TRUE(raw.connected());
    struct Case {
        const char* what;
        unsigned seals;
    };
    // Only a file sealed against shrinking, growing and further sealing is accepted, as the
    // raw.sealed request shows; each case here lacks at least one of these.
    const Case cases[] = {
        {"no seals", 0},
        {"only against shrinking", F_SEAL_SHRINK},
        {"open to further seals", F_SEAL_SHRINK | F_SEAL_GROW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fd = MemoryFile(4096, c.seals);
        ASSERT_GE(fd, 0);
        // Passing the descriptor along with the name is how this client offers its own block.
        EXPECT_EQ(raw.request("raw.block", fd), 0);
        // The refused block is not kept: a later request naming it fails as well.
        EXPECT_EQ(raw.request("raw.block", -1), 0);
        // Only the unsealed file can really be truncated; the shrink seal forbids it for the
        // others.
        if (c.seals == 0) {
            ASSERT_EQ(ftruncate(fd, 0), 0);  // what the host would have died of
        }
        close(fd);
    }
    EXPECT_EQ(raw.request(block_.name(), -1), 0) << "another connection's block is not served";
    int sealed = MemoryFile(64, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
    ASSERT_GE(sealed, 0);
    // The zero-filled block is an empty queue, so acceptance shows as answer 1.
    EXPECT_EQ(raw.request("raw.sealed", sealed), 1);
    EXPECT_EQ(raw.request("raw.sealed", -1), 1) << "a passed block is named afterwards";
    close(sealed);

    BlockWriter(block_).end();
    EXPECT_EQ(exchange(), 1);
}

TEST_F(SimHostTest, DirectAccessIsBoundsChecked) {
    // One byte at the last offset is in range, two bytes from there are not, and an offset near
    // 2^32 must not wrap into range.
    EXPECT_TRUE(host_.setU8(SimHost::kSpaceSize - 1, 7));
    EXPECT_EQ(host_.u8(SimHost::kSpaceSize - 1), 7);
    EXPECT_FALSE(host_.setU16(SimHost::kSpaceSize - 1, 7));
    EXPECT_FALSE(host_.setU32(0xFFFFFFFE, 7));
    // Out-of-range reads give 0 instead of failing.
    EXPECT_EQ(host_.u32(SimHost::kSpaceSize - 2), 0u);
    EXPECT_TRUE(host_.bytes(SimHost::kSpaceSize, 1).empty());
    EXPECT_EQ(host_.bytes(SimHost::kSpaceSize - 1, 1), std::vector<uint8_t>{7});
    // clearSpace zeroes the space, including the byte set above.
    host_.clearSpace();
    EXPECT_EQ(host_.u8(SimHost::kSpaceSize - 1), 0);
}

TEST_F(SimHostTest, AnswerOverrideStillFillsTheReplies) {
    host_.setU16(0x0BC8, 0x0102);
    BlockWriter w(block_);
    size_t at = w.read(0x0BC8, 2);
    w.end();
    // The override changes only the answer value; the read's reply is still written, low byte 0x02
    // of 0x0102 first.
    host_.setAnswerOverride(7);
    EXPECT_EQ(exchange(), 7);
    EXPECT_EQ(block_.data()[at], 0x02);
    host_.setAnswerOverride(std::nullopt);
    EXPECT_EQ(exchange(), 1);
}

TEST_F(SimHostTest, CorruptsTheNthRecordOfTheReply) {
    // Two 4-byte reads take 20 bytes each, so record 0 starts at byte 0, record 1 at byte 20, and
    // the end mark at 40.
    BlockWriter w(block_);
    w.read(0x0100, 4);
    w.read(0x0200, 4);
    w.end();
    host_.setCorruptRecord(1);
    EXPECT_EQ(exchange(), 1);
    // Record 0 keeps its read id 1; only the id word of record 1 is replaced.
    EXPECT_EQ(Le32(block_.data()), 1u);
    EXPECT_EQ(Le32(block_.data() + 20), SimHost::kCorruptId);

    // The end mark is the last record; an index past it leaves the reply alone.
    BlockWriter again(block_);
    // With one read, the end mark at byte 20 is record 1 and is the one corrupted.
    again.read(0x0100, 4);
    again.end();
    host_.setCorruptRecord(1);
    EXPECT_EQ(exchange(), 1);
    EXPECT_EQ(Le32(block_.data() + 20), SimHost::kCorruptId);
    host_.setCorruptRecord(5);
    // With only an end mark at byte 0, index 5 lies past it, so the first word must stay 0.
    BlockWriter(block_).end();
    EXPECT_EQ(exchange(), 1);
    EXPECT_EQ(Le32(block_.data()), 0u);
}

TEST_F(SimHostTest, DelayedAnswerTimesOutAndIsDiscardedLater) {
    BlockWriter(block_).end();
    // The host waits 300 ms before sending 5, far past the 50 ms this exchange allows.
    host_.setAnswerDelay(300);
    host_.setAnswerOverride(5);
    EXPECT_EQ(exchange(50), -1);
    // The late 5 arrives while the next request still waits for its own answer.
    host_.setAnswerDelay(500);
    host_.setAnswerOverride(std::nullopt);
    // Getting 1 rather than 5 shows the stale reply was not taken for this request's.
    EXPECT_EQ(exchange(3000), 1);
}

TEST_F(SimHostTest, HungKilledAndDroppedSimulator) {
    BlockWriter(block_).end();
    // A silent host still counts the request but never answers, so only the time-out ends the
    // exchange.
    host_.setAnswering(false);
    EXPECT_EQ(exchange(50), -1);
    EXPECT_EQ(host_.requestCount(), 1u);
    host_.setAnswering(true);

    // After the host closes every connection the old handle is dead, and a new search connects
    // again.
    host_.dropConnections();
    EXPECT_EQ(exchange(10000), -1);  // fails at once, not after the time-out
    IpcReleaseWindow(window_);
    window_ = IpcFindWindow("FS98MAIN", nullptr);
    ASSERT_GT(window_, 0);
    EXPECT_EQ(exchange(), 1);

    // Once stopped, the socket file is gone and no host is found under the class.
    host_.stop();
    EXPECT_EQ(exchange(10000), -1);
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "FS98MAIN"));
    EXPECT_EQ(IpcFindWindow("FS98MAIN", nullptr), 0);
}

TEST_F(SimHostTest, ServesSeveralClientsAtOnce) {
    // Each thread uses its own connection, block and offset, and writes the loop counter and reads
    // it back in one request, counting mismatches; -1 marks a setup failure.
    auto client = [](uint32_t offset, int* failures) {
        IpcWindow window = IpcFindWindow("FS98MAIN", nullptr);
        IpcSharedBlock block;
        // The offset in the name keeps the two threads' blocks apart.
        if (window <= 0 || !block.create(UniqueBlockName() + "." + std::to_string(offset), 256)) {
            *failures = -1;
            return;
        }
        for (uint32_t i = 0; i < 50; ++i) {
            BlockWriter w(block);
            w.write(offset, &i, 4);
            size_t at = w.read(offset, 4);
            w.end();
            uint32_t answer = 0;
            if (!IpcSendRequest(window, block, 2000, &answer) || answer != 1 ||
                Le32(block.data() + at) != i) {
                ++*failures;
            }
        }
        IpcReleaseWindow(window);
    };
    int failuresA = 0, failuresB = 0;
    std::thread a(client, 0x3000, &failuresA), b(client, 0x4000, &failuresB);
    a.join();
    b.join();
    EXPECT_EQ(failuresA, 0);
    EXPECT_EQ(failuresB, 0);
    // The last value written, 49, remains at each thread's offset.
    EXPECT_EQ(host_.u32(0x3000), 49u);
    EXPECT_EQ(host_.u32(0x4000), 49u);
}

TEST(SimHostTitle, GreetingCarriesClassAndTitle) {
    TempDir dir;
    setenv("LUMENFOLD_RUNTIME_DIR", dir.path().c_str(), 1);
    // The title travels in the greeting, where IpcFindWindow hands it back.
    SimHost host({.windowClass = "UIPCMAIN", .title = "Wide Sim"});
    ASSERT_TRUE(host.start());
    EXPECT_EQ(host.socketPath(), (dir.path() / "UIPCMAIN").string());
    std::string title;
    IpcWindow window = IpcFindWindow("UIPCMAIN", &title);
    ASSERT_GT(window, 0);
    EXPECT_EQ(title, "Wide Sim");
    // A different class name finds nothing.
    EXPECT_EQ(IpcFindWindow("FS98MAIN", nullptr), 0);
    IpcReleaseWindow(window);

    // A second host with the same class in the same folder must fail to start and say why.
    SimHost clash({.windowClass = "UIPCMAIN"});
    std::string error;
    EXPECT_FALSE(clash.start(&error));
    EXPECT_FALSE(error.empty());
    unsetenv("LUMENFOLD_RUNTIME_DIR");
}

}  // namespace
