#pragma once
// Fixture of the end-to-end link tests: the built liblumvex.so, loaded through the binder as
// lmfd loads it, talking to a SimHost served on a thread over a private runtime folder. The
// library is process-wide, so every test closes the link when it ends.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/link_binder.h"
#include "simhost/sim_host.h"
#include "support/temp_dir.h"

struct FlightData {
    std::array<double, 13> v{};
    int32_t Poll() {
        return Link::fsReadData(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                &v[9], &v[10], &v[11], &v[12]);
    }
};

class LinkE2e : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("LUMVEX_POLL_PAUSE_MS", "0", 1);  // read once when the library loads
        Link::UseLibrary(std::string(LUMENFOLD_BIN_DIR) + "/liblumvex.so");
    }

    void SetUp() override {
        setenv("LUMENFOLD_RUNTIME_DIR", runtime_.path().c_str(), 1);
        host_ = StartHost("FS98MAIN", "Simulator Host");
        ASSERT_TRUE(host_);
    }

    void TearDown() override {
        Close();
        if (host_) host_->stop();
    }

    static std::unique_ptr<SimHost> StartHost(const std::string& windowClass,
                                              const std::string& title) {
        auto host = std::make_unique<SimHost>(SimHostOptions{windowClass, title, true});
        std::string error;
        if (!host->start(&error)) {
            ADD_FAILURE() << "simhost did not start: " << error;
            return nullptr;
        }
        return host;
    }

    static int32_t Open(double mode = 1.0) { return Link::fsInitialize(&mode); }
    static int32_t Close() {
        double mode = 0.0;
        return Link::fsInitialize(&mode);
    }
    // Opens with mask 0 and makes one poll, so flags left by earlier tests are spent.
    void OpenFresh(double mask = 0.0) {
        ASSERT_EQ(Open(), 0);
        SetMask(mask);
        ASSERT_EQ(Poll(), 0);
        ASSERT_EQ(Poll(), 0);
        host_->clearRecords();
    }
    static void SetMask(double mask) {
        double flags = 0, gs = 0;
        ASSERT_EQ(Link::fsProgSet(&mask, &flags, &gs), 0);
    }
    int32_t Poll() { return data_.Poll(); }
    static int32_t Request() { return Link::fsRequest(nullptr); }

    // Records of the host's log with this id and offset.
    std::vector<LoggedRecord> Logged(uint32_t id, uint32_t offset) const {
        std::vector<LoggedRecord> out;
        for (const LoggedRecord& r : host_->records()) {
            if (r.id == id && r.offset == offset) out.push_back(r);
        }
        return out;
    }
    size_t ReadsOf(uint32_t offset) const { return Logged(SimHost::kReadId, offset).size(); }
    size_t WritesTo(uint32_t offset) const { return Logged(SimHost::kWriteId, offset).size(); }

    TempDir runtime_;
    std::unique_ptr<SimHost> host_;
    FlightData data_;
};
