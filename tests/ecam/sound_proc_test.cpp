// The aural alert queue: AddSound while running or paused, and SoundProc writing one
// alert a second to 0x5564, driven by the test's clock.
#include "ecam/warnings/sound_proc.h"

#include "core/aural_queue.h"
#include "core/failure_codes.h"
#include "warnings_fixture.h"

namespace {

class SoundQueue : public WarningsTest {
  protected:
    // Runs the main cycle's sound step every 50 ms for the given time; returns the times
    // (seconds from the start) of the alerts written.
    std::vector<std::pair<double, double>> RunCycles(double seconds) {
        // Cycles run at t = 0, 0.05, … while t <= seconds, so RunCycles(0) runs exactly one cycle.
        std::vector<std::pair<double, double>> sent;
        const double start = now_;
        for (double t = 0; t <= seconds; t += 0.05) {
            // Only writes made from this index onward belong to this cycle.
            const size_t before = link.writes.size();
            SoundProc();
            for (size_t i = before; i < link.writes.size(); ++i)
                if (link.writes[i].offset == kSoundOffset)
                    sent.push_back({now_ - start, link.writes[i].value});
            Advance(0.05);
        }
        return sent;
    }
};

// Three alerts queued at once go out at 0 s and then just over 1 s apart. Each goes out in its own
// request.
TEST_F(SoundQueue, ABurstGoesOutInOrderOneASecondFirstAtOnce) {
    for (int32_t n : {1010, 1010, 5002}) AddSound(n);
    const auto sent = RunCycles(4);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].second, 1010);
    EXPECT_EQ(sent[1].second, 1010);
    EXPECT_EQ(sent[2].second, 5002);
    EXPECT_NEAR(sent[0].first, 0, 1e-9) << "the first alert goes out in the next cycle";
    EXPECT_GT(sent[1].first - sent[0].first, 1);
    EXPECT_LT(sent[1].first - sent[0].first, 1.1);
    EXPECT_GT(sent[2].first - sent[1].first, 1);
    EXPECT_EQ(link.requests, 3) << "each write is flushed at once";
    EXPECT_TRUE(Ecam.SoundQueue.empty());
    EXPECT_EQ(LogCount("sound 1010"), 1) << "the repeat within the minute is counted, not written";
}

// With SimStateFlags 1, AddSound queues nothing, so no later cycle has anything to send.
TEST_F(SoundQueue, AlertsRaisedWhilePausedAreDropped) {
    SimFlags.SimStateFlags = 1;
    AddSound(1010);
    EXPECT_TRUE(Ecam.SoundQueue.empty());
    EXPECT_TRUE(RunCycles(2).empty());
}

// During the double fault the alert stays queued, and the first cycle after AtaCode is cleared
// sends it.
TEST_F(SoundQueue, NothingIsSentDuringTheFwcDoubleFaultAndTheQueueWaits) {
    Ecam.AtaCode = kFailFwc12Fault;
    AddSound(1010);
    EXPECT_TRUE(RunCycles(3).empty());
    Ecam.AtaCode = 0;
    EXPECT_EQ(RunCycles(0).size(), 1u);
}

TEST_F(SoundQueue, AnAlertWhoseWriteWasRefusedStaysAndGoesOutLater) {
    AddSound(3001);
    link.answer = 1;
    // A refused write still appears among the link's writes, so the attempt counts once while the
    // alert stays queued.
    EXPECT_EQ(RunCycles(0.5).size(), 1u);  // the refused attempt
    EXPECT_EQ(Ecam.SoundQueue.size(), 1u);
    EXPECT_EQ(LogCount("sound 3001 not written"), 1);
    link.answer = 0;
    link.writes.clear();
    const auto sent = RunCycles(1.5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, 3001);
    EXPECT_TRUE(Ecam.SoundQueue.empty());
}

// Adding three past the limit drops the three oldest, which leaves 4 at the front. The next
// SoundProc logs how many were dropped.
TEST_F(SoundQueue, AFullQueueDropsItsOldestAndLogsIt) {
    for (int32_t n = 1; n <= static_cast<int32_t>(kSoundQueueLimit) + 3; ++n) AddSound(n);
    ASSERT_EQ(Ecam.SoundQueue.size(), kSoundQueueLimit);
    EXPECT_EQ(Ecam.SoundQueue.front(), 4);
    EXPECT_EQ(Ecam.SoundQueue.back(), static_cast<int32_t>(kSoundQueueLimit) + 3);
    EXPECT_EQ(LogCount("aural queue full"), 1);
    RunCycles(0);
    EXPECT_EQ(LogCount("3 sounds dropped"), 1);
}

// The wall clock jumps from 1 s before a day boundary to 100 ms after it. The second alert still
// waits out the one-second spacing.
TEST_F(SoundQueue, TheSpacingHoldsAcrossMidnight) {
    SetWallClock(
        [] { return WallTime{} + std::chrono::hours(24 * 20000) - std::chrono::seconds(1); });
    AddSound(1010);
    AddSound(1020);
    ASSERT_EQ(RunCycles(0).size(), 1u);
    SetWallClock([] {
        return WallTime{} + std::chrono::hours(24 * 20000) + std::chrono::milliseconds(100);
    });
    EXPECT_TRUE(RunCycles(0.5).empty()) << "a new day is no reason to send early";
    EXPECT_EQ(RunCycles(1).size(), 1u);
}

}  // namespace
