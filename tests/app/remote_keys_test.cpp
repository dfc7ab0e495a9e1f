/*
 * Checks how the companion's remote key word is decoded and what the data cycle does with it.
 * DecodeRemoteKey is tested on its own, against a table. The other tests use the E2eRemoteKeys
 * fixture: each writes words into host_ offsets, then calls Poll, the ShowData functions and
 * Flush, then reads back program state and host_ words. The fixture swaps in a shutdown that only
 * records power-off and a message-set wait that only adds up milliseconds, and removes both in
 * TearDown. Cases that press a key write 0 afterwards, because a word acts only when it differs
 * from the last one read.
 */
#include "app/input/remote_keys.h"

#include <fstream>

#include "app/startup/shutdown.h"
#include "core/build_number.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/type_data.h"
#include "cycle_fixture.h"
#include "ecam/warnings/message_list.h"

namespace {

using Kind = RemoteKey::Kind;

// A shutdown that touches nothing outside the test and records a power-off request.
struct QuietShutdown : ShutdownServices {
    // Set only by RequestPowerOff; the quit tests expect it to stay false.
    bool powerOff = false;
    void Wait(int) override {}
    void BlankWindow() override {}
    void RemoveFonts() override {}
    void SaveSettings() override {}
    void SaveLayout() override {}
    void CloseLink() override {}
    void StartCleaner() override {}
    void RequestPowerOff() override { powerOff = true; }
    void ReleaseContext() override {}
};

class E2eRemoteKeys : public CycleLink {
  protected:
    void SetUp() override {
        CycleLink::SetUp();
        SetShutdownServices(&shutdown_);
        // The message-set copy's waits are summed instead of slept, so the announcement test can
        // check their total.
        SetMessageSetWait([this](int ms) { waited_ += ms; });
        Prime([] {
            ShowDataRemoteKeys();
            ShowDataSystemsCompanion();
            ShowDataStandAlone();
        });
        // The link's cache may still hold the words of an earlier test until the polls above.
        ResetRemoteKeys();
        // Several tests expect Exiting to stay 0, so a quit left over from an earlier test must
        // not leak in.
        Program.Exiting = 0;
        host_.clearRecords();
    }
    void TearDown() override {
        SetShutdownServices(nullptr);
        SetMessageSetWait(nullptr);
        CycleLink::TearDown();
    }
    // The companion writes the key word; one poll later the cycle reads and handles it.
    void Key(uint16_t word) {
        // 0x542A is the key word the cycle reads; LayoutAdjustmentsByGroupAndPage expects it back
        // at 0 after each key.
        host_.setU16(0x542A, word);
        Poll();
        ShowDataRemoteKeys();
        Flush();
    }

    QuietShutdown shutdown_;
    int waited_ = 0;
};

}  // namespace

// In every Layout row, value is 65536 minus the word, group is its hundreds and direction its tens
// digit: 65242 gives 294, group 2, direction 9. In Key rows, key is the low byte, shift is bits 8
// to 11 and targets is the top four bits shifted down by 8: 0x2751 gives 81, 7 and 32.
TEST(RemoteKeyDecoding, WordsToActions) {
    struct Case {
        double word;
        Kind kind;
        int group, direction;
        double step, value;
        int16_t key, shift, targets;
    } cases[] = {
        {81, Kind::None, 0, 0, 0, 0, 0, 0, 0},  // the letter Q alone
        {0, Kind::None, 0, 0, 0, 0, 0, 0, 0},
        {65418, Kind::Layout, 1, 1, 0.5, 118, 0, 0, 0},    // m 118
        {65414, Kind::Layout, 1, 2, 2, 122, 0, 0, 0},      // e 2: step 2
        {65242, Kind::Layout, 2, 9, 6, 294, 0, 0, 0},      // e 4: step 6
        {64936, Kind::Layout, 6, 0, 0.5, 600, 0, 0, 0},    // no direction
        {32001, Kind::Layout, 335, 3, 6, 33535, 0, 0, 0},  // just above 32000
        {211, Kind::Recall, 0, 0, 0, 211, 0, 0, 0},
        {0x05D4, Kind::Clear, 0, 0, 0, 0x05D4, 0, 0, 0},  // the low byte decides
        {213, Kind::Status, 0, 0, 0, 213, 0, 0, 0},
        {219, Kind::LowerEcam, 0, 0, 0, 219, 0, 0, 0},
        {0x1070, Kind::Key, 0, 0, 0, 0x1070, 112, 0, 16},
        {0x4070, Kind::Key, 0, 0, 0, 0x4070, 112, 0, 64},
        {0x0151, Kind::Key, 0, 0, 0, 0x0151, 81, 1, 0},
        {0x2751, Kind::Key, 0, 0, 0, 0x2751, 81, 7, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const RemoteKey k = DecodeRemoteKey(c.word);
        EXPECT_EQ(k.kind, c.kind);
        EXPECT_EQ(k.group, c.group);
        EXPECT_EQ(k.direction, c.direction);
        EXPECT_EQ(k.step, c.step);
        EXPECT_EQ(k.value, c.value);
        EXPECT_EQ(k.key, c.key);
        EXPECT_EQ(k.shift, c.shift);
        EXPECT_EQ(k.targets, c.targets);
    }
}

// Only the adjusted field moves from its value after the reset. The zoom row expects -194, which
// is -200 plus a step of 6.
TEST_F(E2eRemoteKeys, LayoutAdjustmentsByGroupAndPage) {
    struct Case {
        int16_t page;
        uint16_t word;
        double y1, x1, zoom1;
        int16_t secondX, secondY;
        float secondZoom;
    } cases[] = {
        {4, 65418, 0.5, 0, -200, 0, 0, 0},         // group 1 (page 4 first display), up 0.5
        {4, 65536 - 130, 0, -0.5, -200, 0, 0, 0},  // left
        {5, 65536 - 654, 0, 0, -194, 0, 0, 0},     // group 6, zoom + 6
        {7, 65536 - 392, 0, 2, -200, 0, 0, 0},     // group 3, right 2
        {4, 65536 - 222, 0, 0, -200, 0, -2, 0},    // group 2: second display down 2
        {5, 65536 - 594, 0, 0, -200, 6, 0, 0},     // group 5: second display right 6
        {7, 65536 - 454, 0, 0, -200, 0, 0, 12},    // group 4: second zoom + 2 x 6
        {5, 65536 - 212, 0, 0, -200, 0, 0, 0},     // group 2 on page 5: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Layout = {};
        Layout.Page = c.page;
        host_.clearRecords();
        Key(c.word);
        const int p = c.page;
        // The second-display tables have one slot per page: page 4 is slot 0, page 5 is slot 1,
        // and page 7 is slot 2.
        const int i = p == 4 ? 0 : p == 5 ? 1 : 2;
        EXPECT_EQ(Layout.Y1[p], c.y1);
        EXPECT_EQ(Layout.X1[p], c.x1);
        EXPECT_EQ(Layout.Zoom1[p], c.zoom1);
        EXPECT_EQ(Layout.ItemTableA[i], c.secondX);
        EXPECT_EQ(Layout.ItemTableB[i], c.secondY);
        EXPECT_EQ(Layout.NDZoomAdjust[p], c.secondZoom);
        EXPECT_EQ(host_.u16(0x542A), 0);  // the word is cleared in every case
        // Writing 0 makes the next case's word count as a change, even when it is the same word.
        Key(0);
    }
}

// Bit 0x1000 targets the captain's side and 0x2000 the first officer's side. Bit 0x4000 targets
// the engine display, which acts only on pages 3 and 7. F2 moves page 3 to page 2; with Ctrl
// (shift 2) it moves nothing.
TEST_F(E2eRemoteKeys, KeysReachTheDispatcherOnlyOnTheirTarget) {
    struct Case {
        uint16_t word;
        bool captain;
        int16_t page;
        int16_t after;
    } cases[] = {
        {0x0071, true, 3, 2},   // F2, no target: delivered
        {0x1071, true, 3, 2},   // captain target on the captain's side
        {0x1071, false, 3, 3},  // not on the first officer's side
        {0x2071, false, 3, 2},  // first officer's target
        {0x4071, true, 3, 2},   // engine display target on page 3
        {0x4071, true, 7, 2},   // and on page 7
        {0x4071, true, 4, 4},   // not elsewhere
        {0x0271, true, 3, 3},   // Ctrl+F2 switches no page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Settings.CaptainSide = c.captain;
        Layout.Page = c.page;
        Key(c.word);
        EXPECT_EQ(Layout.Page, c.after);
        Key(0);
    }
}

// No Key(0) comes between the two presses, so the second 0x0071 is the same word and is ignored.
TEST_F(E2eRemoteKeys, AKeyWordActsOnceUntilItChanges) {
    Layout.Page = 3;
    Key(0x0071);
    EXPECT_EQ(Layout.Page, 2);
    Layout.Page = 3;
    Key(0x0071);  // the same word again
    EXPECT_EQ(Layout.Page, 3);
    Key(81);  // Q alone reads as no key
    EXPECT_EQ(Program.Exiting, 0);
}

// 213 toggles the request from 0 to -1 and back. The Key(0) calls between presses make each press
// count. With an ATA code set, the press leaves the request at 0.
TEST_F(E2eRemoteKeys, StatusPageToggleAndLowerEcam) {
    Key(213);
    EXPECT_EQ(Ecam.StatusPageRequested, -1);
    Key(0);
    Key(213);
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
    Key(0);
    Ecam.AtaCode = 3100033;
    Key(213);
    EXPECT_EQ(Ecam.StatusPageRequested, 0);
    SimFlags.LowerEcamReq = -1;
    Key(219);
    EXPECT_EQ(SimFlags.LowerEcamReq, 0);
}

// 0x0451 is Q with shift 4, so the shutdown must end the program without setting ShutdownWindows
// or asking for power-off.
TEST_F(E2eRemoteKeys, RemoteQuitKeysNeverPowerTheComputerOff) {
    Key(0x0451);  // Alt+Q from a companion: a plain quit
    EXPECT_EQ(Program.Exiting, -1);
    EXPECT_EQ(Program.ShutdownWindows, 0);
    EXPECT_FALSE(shutdown_.powerOff);
}

// 0x542E is a separate command word; only 61594 quits, and its neighbours 61593 and 61595 do not.
TEST_F(E2eRemoteKeys, QuitCommandWord) {
    host_.setU16(0x542E, 61594);
    Key(0);
    EXPECT_EQ(Program.Exiting, -1);
    EXPECT_FALSE(shutdown_.powerOff);
}

TEST_F(E2eRemoteKeys, OtherCommandWordsDoNotQuit) {
    for (uint16_t word : {61593, 61595, 1}) {
        host_.setU16(0x542E, word);
        Key(0);
    }
    EXPECT_EQ(Program.Exiting, 0);
}

// The cycle writes its own BuildNumber into 0x5400 until the companion puts another value there.
// That value is then kept and copied to PeerVersion1.
TEST_F(E2eRemoteKeys, BuildNumberUntilTheCompanionWritesItsVersion) {
    Key(0);
    EXPECT_EQ(host_.u16(0x5400), BuildNumber);
    host_.setU16(0x5400, 4711);
    Poll();
    host_.clearRecords();
    Key(0);
    EXPECT_EQ(host_.u16(0x5400), 4711);
    EXPECT_EQ(SimFlags.PeerVersion1, 4711);
}

// Each announcement writes messages.bin, sets 0x5570 and state 0x5572, then reads what reached
// messages.txt. The set is copied only when the state differs from the last one seen. The first
// announcement only makes the state known.
TEST_F(E2eRemoteKeys, MessageSetIsCopiedOncePerAnnouncement) {
    std::filesystem::create_directories("net");
    Program.NetDir = (dir_.path() / "net").string() + "/";
    auto announce = [&](uint16_t state, const std::string& content) {
        std::ofstream(dir_.path() / "net" / "messages.bin") << content;
        host_.setU16(0x5570, 1);
        host_.setU16(0x5572, state);
        Poll();
        ShowDataSystemsCompanion();
        std::string text;
        ReadWholeFile("messages.txt", text);
        return text;
    };
    announce(49, "first");  // the companion's status becomes known
    EXPECT_EQ(announce(49, "first"), "");
    EXPECT_EQ(announce(50, "second"), "second");
    EXPECT_EQ(announce(50, "third"), "second");
    EXPECT_EQ(announce(51, "fourth"), "fourth");
    EXPECT_EQ(waited_, 2000);
    EXPECT_EQ(SimFlags.SystemsPeerValue, 1);

    // A set larger than the texts of 127 flags can be is refused, in one line, uncopied.
    EXPECT_EQ(announce(50, std::string(kMessageFileMaxBytes + 1, 'x')), "fourth");
    // 65537 is kMessageFileMaxBytes plus one; the expected line shows that limit is 65536.
    const std::string log = dir_.read(LogFileName());
    EXPECT_NE(log.find("messages.bin refused: 65537 bytes, more than the 65536 its format "
                       "allows"),
              std::string::npos)
        << log;
}

// With 0x5550 at 1 and 0x5554 at 0, stand-alone mode writes the fuel and weight offsets. Once the
// right tank holds fuel, the cleared 0x0AF4 stays 0.
TEST_F(E2eRemoteKeys, StandAloneLoadsFuelUntilTheRightTankHasSome) {
    host_.setU16(0x5550, 1);
    host_.setU16(0x5554, 0);
    Poll();
    Display.NDPointer1Source = -1;
    Display.NDPointer2Source = 1;
    TypeData.netweight = 100000;
    ShowDataStandAlone();
    Flush();
    EXPECT_EQ(SimFlags.NavSearchEnabled, -1);
    EXPECT_EQ(Display.NDPointer1Source, 0);
    EXPECT_EQ(Display.NDPointer2Source, 1);
    EXPECT_EQ(host_.u16(0x0AF4), 1357);
    EXPECT_EQ(host_.i32(0x0B74), 4194304);
    EXPECT_EQ(host_.i32(0x0B98), 1677722);
    EXPECT_EQ(host_.u16(0x11BA), 625);
    EXPECT_EQ(host_.i32(0x3BFC), 25600000);
    host_.setU16(0x0AF4, 0);
    Sim.FuelRight = 500;
    ShowDataStandAlone();
    Flush();
    EXPECT_EQ(host_.u16(0x0AF4), 0);
}

// At longitude 7.4, latitude -59.4 leaves the program running, while -60.4 sets Exiting to -1.
TEST_F(E2eRemoteKeys, QuitByPosition) {
    Sim.Latitude = -59.4;
    Sim.Longitude = 7.4;
    ShowDataQuitByPosition();
    EXPECT_EQ(Program.Exiting, 0);
    Sim.Latitude = -60.4;
    ShowDataQuitByPosition();
    EXPECT_EQ(Program.Exiting, -1);
}
