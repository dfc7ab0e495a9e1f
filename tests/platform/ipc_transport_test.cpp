#include "platform/ipc_transport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ipc_server.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string UniqueBlockName() {
    static int counter = 0;
    return "lmfdtest." + std::to_string(getpid()) + "." + std::to_string(counter++);
}

long long MsSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// A minimal server on its own thread: greets with a title and answers each request with the
// number of requests received so far, after an optional delay. It stamps byte 0 of the
// request block with 0xA5 so the client can see the block was shared.
class EchoServer {
  public:
    EchoServer(const std::string& windowClass, const std::string& title) : title_(title) {
        std::string error;
        listening_ = listener_.listen(windowClass, &error);
        EXPECT_TRUE(listening_) << error;
        if (listening_) thread_ = std::thread([this] { run(); });
    }
    ~EchoServer() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : clients_) close(fd);
        clients_.clear();
        listener_.close();
    }
    // Returns once the server has closed its clients.
    void dropClients() {
        if (!thread_.joinable()) return;
        const int done = drops_.load();
        drop_ = true;
        while (drops_.load() == done) drops_.wait(done);
    }
    std::atomic<int> delayMs{0};
    std::atomic<int> requests{0};
    std::string lastBlock() {
        std::lock_guard lock(mutex_);
        return lastBlock_;
    }
    int descriptorsPassed() {
        std::lock_guard lock(mutex_);
        return passed_;
    }

  private:
    void run() {
        while (!stop_) {
            if (drop_.exchange(false)) {
                for (int fd : clients_) close(fd);
                clients_.clear();
                ++drops_;
                drops_.notify_all();
            }
            std::vector<pollfd> fds{{listener_.fd(), POLLIN, 0}};
            for (int fd : clients_) fds.push_back({fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 10) <= 0) continue;
            if (fds[0].revents) {
                int fd = listener_.accept(title_);
                if (fd >= 0) clients_.push_back(fd);
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (fds[i].revents) serve(fds[i].fd);
            }
        }
    }
    void serve(int fd) {
        uint32_t seq = 0;
        std::string block;
        int blockFd = -1;
        if (IpcReceiveRequest(fd, &seq, &block, &blockFd) != IpcReceive::Request) return;
        {
            std::lock_guard lock(mutex_);
            lastBlock_ = block;
            passed_ += blockFd >= 0;
        }
        if (blockFd >= 0) view_.adopt(block, blockFd);
        if (view_.holds(block)) view_.data()[0] = 0xA5;
        int n = ++requests;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        IpcSendAnswer(fd, seq, static_cast<uint32_t>(n));
    }

    IpcListener listener_;
    std::string title_;
    bool listening_ = false;
    std::thread thread_;
    std::atomic<bool> stop_{false}, drop_{false};
    std::atomic<int> drops_{0};
    std::vector<int> clients_;
    std::mutex mutex_;
    std::string lastBlock_;
    int passed_ = 0;
    IpcBlockView view_;
};

class IpcTransport : public ::testing::Test {
  protected:
    void SetUp() override { setenv("LUMENFOLD_RUNTIME_DIR", dir_.path().c_str(), 1); }
    void TearDown() override { unsetenv("LUMENFOLD_RUNTIME_DIR"); }
    TempDir dir_;
};

TEST_F(IpcTransport, RuntimeDirFollowsTheEnvironment) {
    EXPECT_EQ(IpcRuntimeDir(), dir_.path().string());
    EXPECT_EQ(IpcSocketPath("FS98MAIN"), dir_.path().string() + "/FS98MAIN");
    const char* xdg = getenv("XDG_RUNTIME_DIR");
    std::string savedXdg = xdg ? xdg : "";
    unsetenv("LUMENFOLD_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", "/run/user/test", 1);
    EXPECT_EQ(IpcRuntimeDir(), "/run/user/test");
    setenv("XDG_RUNTIME_DIR", "", 1);
    EXPECT_EQ(IpcRuntimeDir(), "/tmp");
    if (xdg) setenv("XDG_RUNTIME_DIR", savedXdg.c_str(), 1);
}

TEST_F(IpcTransport, RoundTripThroughTheSharedBlock) {
    EchoServer server("FS98MAIN", "Test Sim");
    std::string title = "unchanged";
    IpcWindow window = IpcFindWindow("FS98MAIN", &title);
    ASSERT_GT(window, 0);
    EXPECT_EQ(title, "Test Sim");

    IpcSharedBlock block;
    ASSERT_TRUE(block.create(UniqueBlockName(), 4096));
    uint32_t answer = 0;
    ASSERT_TRUE(IpcSendRequest(window, block, 1000, &answer));
    EXPECT_EQ(answer, 1u);
    EXPECT_EQ(server.lastBlock(), block.name());
    EXPECT_EQ(block.data()[0], 0xA5);
    ASSERT_TRUE(IpcSendRequest(window, block, 1000, &answer));
    EXPECT_EQ(answer, 2u);
    EXPECT_EQ(server.descriptorsPassed(), 1) << "the block travels once per connection";
    IpcReleaseWindow(window);
}

TEST_F(IpcTransport, EmptyTitleAndTwoWindowsAtOnce) {
    EchoServer a("UIPCMAIN", "");
    EchoServer b("FS98MAIN", "W");
    std::string ta = "x", tb;
    IpcWindow wa = IpcFindWindow("UIPCMAIN", &ta);
    IpcWindow wb = IpcFindWindow("FS98MAIN", &tb);
    ASSERT_GT(wa, 0);
    ASSERT_GT(wb, 0);
    EXPECT_NE(wa, wb);
    EXPECT_EQ(ta, "");
    EXPECT_EQ(tb, "W");
    IpcReleaseWindow(wa);
    IpcReleaseWindow(wb);
}

TEST_F(IpcTransport, NoServerIsNotFound) {
    std::string title = "unchanged";
    EXPECT_EQ(IpcFindWindow("FS98MAIN", &title), 0);
    EXPECT_EQ(title, "unchanged");
    EXPECT_EQ(IpcFindWindow("../FS98MAIN", &title), 0);
    EXPECT_EQ(IpcFindWindow("", nullptr), 0);
    { EchoServer gone("FS98MAIN", "t"); }
    EXPECT_FALSE(std::filesystem::exists(IpcSocketPath("FS98MAIN")));
    EXPECT_EQ(IpcFindWindow("FS98MAIN", nullptr), 0);
}

TEST_F(IpcTransport, TimeOutThenLateAnswerIsDiscarded) {
    EchoServer server("FS98MAIN", "t");
    IpcWindow window = IpcFindWindow("FS98MAIN", nullptr);
    ASSERT_GT(window, 0);
    IpcSharedBlock block;
    ASSERT_TRUE(block.create(UniqueBlockName(), 64));

    // The answer comes 3 s late, so a 50 ms time-out ends the wait long before it even on a
    // busy machine.
    server.delayMs = 3000;
    uint32_t answer = 77;
    auto start = Clock::now();
    EXPECT_FALSE(IpcSendRequest(window, block, 50, &answer));
    EXPECT_LT(MsSince(start), 2500);
    EXPECT_EQ(answer, 77u);

    // The first answer (1) arrives while the second request waits and must not be taken.
    server.delayMs = 0;
    ASSERT_TRUE(IpcSendRequest(window, block, 10000, &answer));
    EXPECT_EQ(answer, 2u);
    IpcReleaseWindow(window);
}

TEST_F(IpcTransport, ClosedPeerFailsAtOnce) {
    EchoServer server("FS98MAIN", "t");
    IpcWindow window = IpcFindWindow("FS98MAIN", nullptr);
    ASSERT_GT(window, 0);
    IpcSharedBlock block;
    ASSERT_TRUE(block.create(UniqueBlockName(), 64));
    server.dropClients();
    auto start = Clock::now();
    uint32_t answer = 0;
    EXPECT_FALSE(IpcSendRequest(window, block, 10000, &answer));
    EXPECT_FALSE(IpcSendRequest(window, block, 10000, &answer));
    EXPECT_LT(MsSince(start), 5000);
    IpcReleaseWindow(window);
}

// A server that stopped (its process halted) neither accepts, greets, reads nor answers:
// finding it and sending to it must end within the time-out instead of blocking the caller.
TEST_F(IpcTransport, AStalledServerCostsAtMostTheTimeOutPerStep) {
    IpcListener stalled;
    std::string error;
    ASSERT_TRUE(stalled.listen("FS98MAIN", &error)) << error;
    // Fill its queue of pending connections; none is greeted, so none is found.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(IpcFindWindow("FS98MAIN", nullptr, 10), 0);

    // A connection it accepted before it stopped: requests pile up unread until the socket
    // is full, and every one of them fails instead of waiting for room.
    IpcListener halted;
    ASSERT_TRUE(halted.listen("UIPCMAIN", &error)) << error;
    int accepted = -1;
    std::thread accepter([&] {
        // Woken by the connection itself; kept open and never read.
        pollfd p{halted.fd(), POLLIN, 0};
        if (poll(&p, 1, 10000) == 1) accepted = halted.accept("t");
    });
    IpcWindow window = IpcFindWindow("UIPCMAIN", nullptr, 2000);
    accepter.join();
    ASSERT_GT(window, 0);
    IpcSharedBlock block;
    ASSERT_TRUE(block.create(UniqueBlockName(), 64));
    uint32_t answer = 0;
    int failed = 0;
    for (int i = 0; i < 2000; ++i) failed += !IpcSendRequest(window, block, 1, &answer);
    EXPECT_EQ(failed, 2000);
    IpcReleaseWindow(window);
    close(accepted);
}

TEST_F(IpcTransport, UnknownHandlesAreRefused) {
    uint32_t answer = 0;
    EXPECT_FALSE(IpcSendRequest(0, "x", 10, &answer));
    EXPECT_FALSE(IpcSendRequest(-3, "x", 10, &answer));
    EXPECT_FALSE(IpcSendRequest(9999, "x", 10, &answer));
    IpcReleaseWindow(0);
    IpcReleaseWindow(9999);

    EchoServer server("FS98MAIN", "t");
    IpcWindow window = IpcFindWindow("FS98MAIN", nullptr);
    ASSERT_GT(window, 0);
    IpcReleaseWindow(window);
    EXPECT_FALSE(IpcSendRequest(window, "x", 10, &answer));
    IpcReleaseWindow(window);  // twice is harmless
}

// The block is an anonymous memory file that nobody can shrink or grow, so a reader can
// never be cut short; it leaves nothing behind in /dev/shm.
TEST_F(IpcTransport, SharedBlockIsSealedAndLeavesNoName) {
    std::string name = UniqueBlockName();
    IpcSharedBlock first, second;
    ASSERT_TRUE(first.create(name, 1024));
    EXPECT_EQ(first.size(), 1024u);
    EXPECT_EQ(first.data()[1023], 0);
    EXPECT_TRUE(second.create(name, 1024)) << "blocks of one name are separate files";
    EXPECT_NE(first.identity(), second.identity());
    EXPECT_FALSE(first.create(UniqueBlockName(), 16));  // already holds a block
    struct stat st;
    EXPECT_NE(stat(("/dev/shm/" + name).c_str(), &st), 0);
    EXPECT_NE(ftruncate(first.fd(), 16), 0);
    EXPECT_NE(ftruncate(first.fd(), 4096), 0);
    int seals = fcntl(first.fd(), F_GET_SEALS);
    EXPECT_EQ(seals & (F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL),
              F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
    first.close();
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.fd(), -1);

    IpcSharedBlock bad;
    EXPECT_FALSE(bad.create(UniqueBlockName(), 0));
    EXPECT_FALSE(bad.create("a/b", 16));
    EXPECT_FALSE(bad.create("", 16));
}

TEST_F(IpcTransport, ListenerRefusesLiveServersAndReplacesStaleSockets) {
    std::string error;
    IpcListener live;
    ASSERT_TRUE(live.listen("FS98MAIN", &error)) << error;
    struct stat st;
    ASSERT_EQ(stat(live.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    IpcListener second;
    EXPECT_FALSE(second.listen("FS98MAIN", &error));
    EXPECT_NE(error.find("already listens"), std::string::npos) << error;

    // A socket file whose server died is taken over.
    ASSERT_EQ(link(live.path().c_str(), (dir_.path() / "UIPCMAIN").c_str()), 0);
    live.close();
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "FS98MAIN"));
    IpcListener again;
    EXPECT_TRUE(again.listen("UIPCMAIN", &error)) << error;

    dir_.write("OTHER", "not a socket");
    IpcListener other;
    EXPECT_FALSE(other.listen("OTHER", &error));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "OTHER"));
    EXPECT_FALSE(other.listen("a/b", &error));
}

}  // namespace
