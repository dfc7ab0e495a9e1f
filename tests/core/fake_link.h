#pragma once
// The one stand-in for the link library behind the link gateway: an offset space that
// writes land in at once, a record of the calls, a result to answer with, and a simulator
// that the program frame opens, polls and loses.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/link_calls.h"

class FakeLink : public LinkCalls {
  public:
    struct Write {
        char kind;  // 'B', 'I', 'L', 'D'
        int32_t offset;
        double value;
    };

    std::vector<uint8_t> space = std::vector<uint8_t>(0x20000, 0);
    std::vector<Write> writes;
    int32_t answer = 0;  // result of every write, read and exchange
    int requests = 0;
    int32_t lastPageRequest = 0;  // the page slot hands this back one call later
    double oils[8] = {};
    double oilsExtra[8] = {};
    int oilsCalls = 0;
    int oilsExtraCalls = 0;

    FakeLink() { SetLinkCalls(this); }
    ~FakeLink() override { SetLinkCalls(nullptr); }

    // A write outside the space (an offset from a hostile file) is recorded, not stored.
    template <typename T>
    void put(int32_t offset, T v) {
        if (inSpace(offset, sizeof v)) std::memcpy(space.data() + offset, &v, sizeof v);
    }
    bool inSpace(int32_t offset, size_t size) const {
        return offset >= 0 && static_cast<size_t>(offset) + size <= space.size();
    }
    void putText(int32_t offset, const std::string& text) {
        std::memcpy(space.data() + offset, text.data(), text.size());
    }

    int32_t ReadI(int32_t offset, int32_t& value) override {
        if (answer == 0) {
            uint16_t v = 0;
            if (inSpace(offset, 2)) std::memcpy(&v, space.data() + offset, 2);
            value = v;
        }
        return answer;
    }
    int32_t ReadD(int32_t offset, LinkBytes8& bytes) override {
        if (answer == 0) {
            bytes = {};
            if (inSpace(offset, 8)) std::memcpy(bytes.data(), space.data() + offset, 8);
        }
        ++dReads;
        return answer;
    }
    int32_t WriteB(int32_t offset, uint8_t value) override {
        return record('B', offset, value, [&] { put<uint8_t>(offset, value); });
    }
    int32_t WriteI(int32_t offset, int32_t value) override {
        return record('I', offset, value,
                      [&] { put<uint16_t>(offset, static_cast<uint16_t>(value)); });
    }
    int32_t WriteL(int32_t offset, int32_t value) override {
        return record('L', offset, value, [&] { put<int32_t>(offset, value); });
    }
    int32_t WriteD(int32_t offset, double value) override {
        return record('D', offset, value, [&] { put<double>(offset, value); });
    }
    int32_t Request() override {
        ++requests;
        return answer;
    }
    int32_t Read256(int32_t requested, int32_t& fetched, uint8_t page[256]) override {
        if (answer != 0) return answer;
        fetched = lastPageRequest;
        std::memcpy(page, space.data() + lastPageRequest, 256);
        lastPageRequest = requested;
        return 0;
    }
    int32_t Oils(double out[8]) override {
        ++oilsCalls;
        std::memcpy(out, oils, sizeof oils);
        return answer;
    }
    int32_t OilsExtra(double out[8]) override {
        ++oilsExtraCalls;
        std::memcpy(out, oilsExtra, sizeof oilsExtra);
        return answer;
    }

    int dReads = 0;

    // The program frame's side: a simulator that runs (or not) and a link that is open.
    bool simulatorRunning = true;
    bool isOpen = false;
    double latitude = 47.5;
    double ias = 250;
    int polls = 0;
    int opens = 0;
    int closes = 0;

    int32_t Initialize(double mode) override {
        if (mode != 1.0) {
            ++closes;
            isOpen = false;
            return 0;
        }
        ++opens;
        isOpen = simulatorRunning;
        return isOpen ? 0 : 1;
    }
    int32_t InitializeH(double mode, int32_t&) override { return Initialize(mode); }
    int32_t ReadData(const FlightDataOut& out) override {
        ++polls;
        if (!isOpen) return 44;
        if (!simulatorRunning) {
            isOpen = false;
            return 1;
        }
        *out.out[0] = latitude;
        *out.out[1] = 8.5;
        *out.out[6] = ias;
        return 0;
    }
    int32_t QoFBW(double& v) override {
        v = 0;
        return isOpen ? 0 : 2;
    }
    int32_t ReadB(int32_t, int32_t& v) override {
        v = 0;
        return isOpen ? 0 : 2;
    }
    int32_t GetSimulator(double out[6]) override {
        for (int i = 0; i < 6; ++i) out[i] = 0;
        return isOpen ? 1 : 2;
    }
    int32_t WhichFS() override { return 0; }

  private:
    template <typename F>
    int32_t record(char kind, int32_t offset, double value, F apply) {
        writes.push_back({kind, offset, value});
        if (answer == 0) apply();
        return answer;
    }
};

// The same writes (kind, offset, value) in the same order.
inline bool SameWrites(const std::vector<FakeLink::Write>& a,
                       const std::vector<FakeLink::Write>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].offset != b[i].offset || a[i].value != b[i].value)
            return false;
    return true;
}

// The writes as text for a failure message: "I 610=0.000000; ...".
inline std::string DescribeWrites(const std::vector<FakeLink::Write>& writes) {
    std::string s;
    for (const FakeLink::Write& w : writes)
        s += std::string(1, w.kind) + " " + std::to_string(w.offset) + "=" +
             std::to_string(w.value) + "; ";
    return s;
}
