// One exchange of a 3 KB request block of mixed reads with simhost in a process of its own:
// queue the records, send the request, wait for the answer and copy the replies out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ipc_transport.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

namespace {

// One requested record: where to read and how many bytes.
struct Read {
    uint32_t offset;
    uint32_t size;
};

// Sizes as a frame's poll mixes them: flags, words, doubles, a few small blocks.
std::vector<Read> MixedReads(size_t blockBytes) {
    // The sizes cycle in this order. One pass of ten records takes 160 header bytes plus 81 data
    // bytes, 241 in all.
    const uint32_t sizes[] = {2, 4, 8, 4, 1, 8, 2, 4, 12, 36};
    std::vector<Read> reads;
    // Four bytes are reserved for the zero word that ends the request.
    size_t used = 4;  // the end mark
    for (uint32_t i = 0;; ++i) {
        uint32_t size = sizes[i % std::size(sizes)];
        // Each record needs a 16-byte header plus its data, and the loop stops at the first record
        // that would not fit. For 3072 bytes: 12 full passes bring the total to 2896, then 8 more
        // records reach 3057, and the next 12-byte record would need 3085, so there are 128
        // records.
        if (used + 16 + size > blockBytes) break;
        reads.push_back({0x0200 + 0x40 * i, size});
        used += 16 + size;
    }
    return reads;
}

// memcpy writes the word without an alignment requirement, which matters here because odd data
// sizes such as 1 leave later headers unaligned.
void Put32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

void BM_IpcExchange3KB(benchmark::State& state) {
    TempDir dir;
    SimhostProcess simhost;
    std::string error;
    if (!simhost.start(LUMENFOLD_BIN_DIR, dir.path().string(), {}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    setenv("LUMENFOLD_RUNTIME_DIR", dir.path().c_str(), 1);
    IpcWindow window = IpcFindWindow("FS98MAIN", nullptr);
    IpcSharedBlock block;
    // The block name carries the process id so that concurrent runs use distinct blocks; its
    // 0x10000 bytes leave room beyond the 3 KB request.
    if (window <= 0 || !block.create("lmfdbench." + std::to_string(getpid()), 0x10000)) {
        state.SkipWithError("no connection to simhost");
        return;
    }
    std::vector<Read> reads = MixedReads(3072);
    std::vector<uint8_t> destination(3072);
    std::vector<double> micros;
    size_t requestBytes = 0;

    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        uint8_t* p = block.data();
        for (const Read& r : reads) {
            // Each record is four 32-bit words (a leading 1, the offset, the size and a 0)
            // followed by `size` bytes that the reply fills in place.
            Put32(p, 1), Put32(p + 4, r.offset), Put32(p + 8, r.size), Put32(p + 12, 0);
            p += 16 + r.size;
        }
        Put32(p, 0);
        requestBytes = static_cast<size_t>(p + 4 - block.data());
        uint32_t answer = 0;
        // Any answer other than 1 counts as failure, and the loop stops while keeping the samples
        // gathered so far.
        if (!IpcSendRequest(window, block, 1000, &answer) || answer != 1) {
            state.SkipWithError("exchange failed");
            break;
        }
        // The replies are walked with the same layout, taking each record's data 16 bytes past its
        // header.
        const uint8_t* q = block.data();
        uint8_t* out = destination.data();
        for (const Read& r : reads) {
            std::memcpy(out, q + 16, r.size);
            out += r.size;
            q += 16 + r.size;
        }
        benchmark::DoNotOptimize(destination.data());
        // Each iteration's time is kept so that the median and the 90th percentile can be reported
        // beside the library's mean.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    IpcReleaseWindow(window);
    unsetenv("LUMENFOLD_RUNTIME_DIR");
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    // With n sorted samples, the median is at index n/2 and p90 at n*9/10; for 1000 samples those
    // are indexes 500 and 900, always inside the vector.
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["records"] = static_cast<double>(reads.size());
    state.counters["block_bytes"] = static_cast<double>(requestBytes);
}

// Real time is used because most of each exchange is spent waiting on another process, which CPU
// time would not count.
BENCHMARK(BM_IpcExchange3KB)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
