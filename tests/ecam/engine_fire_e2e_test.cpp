// An engine fire code set in simhost reaches the E/WD through the built link library: the
// failure intake derives the fire state and writes it back, the procedure is drawn in red on
// its first row, the master warning lights in the simulator and the fire chime is sent; in
// flight the first agent counts down from the moment the push-button is pulled; the
// shipped map's comments name the bottles as the fire drill reads them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/cycle/companion_scan.h"
#include "app/cycle/failure_intake.h"
#include "core/failure_codes.h"
#include "core/sysvar_map.h"
#include "ecam/ewd/lower_area.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/sound_proc.h"
#include "ecam_link_render_fixture.h"

namespace {

class E2eEngineFire : public EcamLinkRender {
  protected:
    static constexpr float kRow1 = -35;         // the procedure text's first row
    static constexpr float kRightColumn = -25;  // the right-hand column starts here
    static constexpr Rgb kRed{255, 51, 51};

    // One cycle of what the fire passes through: the mirror is brought up to date, the
    // intake takes the failure words, the companion scan its words, the E/WD lower area is
    // drawn as page 3 places it, the aural queue is served and the queued writes go out.
    void Cycle() {
        SyncMirror();
        ShowDataFailureIntake();
        Scan500_Timer();
        PixelProjection(kSide);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        cells_.clear();
        ++Program.CycleSerial;
        glScaled(1.4, 1.4, 1);
        glTranslated(0, 70, 0);
        crtContrA(70, -80);
        SoundProc();
        Flush();
    }

    // The left column of the procedure text as drawn: the cells of each row from left to
    // right, keyed by row.
    static std::map<int, std::string> DrawnRows(bool redOnly) {
        std::vector<ColouredText> cells;
        for (const ColouredText& c : cells_)
            if (c.text.size() == 1 && c.text != "_" && c.x < kRightColumn && c.y <= kRow1 &&
                (!redOnly || ColourNear(c.colour, kRed, 60)))
                cells.push_back(c);
        std::stable_sort(cells.begin(), cells.end(),
                         [](const ColouredText& a, const ColouredText& b) { return a.x < b.x; });
        std::map<int, std::string> rows;
        for (const ColouredText& c : cells)
            rows[static_cast<int>(1 + (kRow1 - c.y) / 10)] += c.text;
        return rows;
    }
    // The right-hand column of the procedure text as drawn, its rows joined by "|".
    static std::string RightColumn() {
        std::map<float, std::map<float, std::string>, std::greater<>> rows;
        for (const ColouredText& c : cells_)
            if (c.text.size() == 1 && c.x >= kRightColumn && c.y <= kRow1) rows[c.y][c.x] = c.text;
        std::string column;
        for (const auto& [y, row] : rows) {
            for (const auto& [x, letter] : row) column += letter;
            column += "|";
        }
        return column;
    }
    void SetBit(const char* name, bool on) {
        const SysVarDef* def = LookupSysVar(name);
        ASSERT_NE(def, nullptr) << name;
        const uint8_t mask = static_cast<uint8_t>(1u << (def->size - 100));
        const uint8_t byte = host_.u8(def->offset);
        host_.setU8(def->offset, on ? (byte | mask) : (byte & ~mask));
    }
};

TEST_F(E2eEngineFire, CodeFromTheSimulatorShowsTheFireWarnsAndCountsTheAgentDown) {
    host_.setI32(0x574A, kFailEng1FireA);
    for (int i = 0; i < 3; ++i) Cycle();

    EXPECT_EQ(Ecam.AtaCode, kFailEng1FireA);
    EXPECT_EQ(Ecam.FireStatus, 51);
    EXPECT_EQ(host_.u8(0x5648), 51) << "the fire state is written back";
    EXPECT_EQ(DrawnRows(true)[1], "ENG 1 FIRE") << "red on the first row";
    const SysVarDef* warning = LookupSysVar("masterwarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(host_.u8(warning->offset) & (1 << (warning->size - 100)), 0)
        << "the master warning is lit in the simulator";
    EXPECT_EQ(host_.u16(kSoundOffset), 5003) << "the fire chime went out";
    const RgbaImage ground = CaptureImage(*context_);
    SaveTestImage(ground, "e2e_engine_1_fire_ground");
    EXPECT_FALSE(BoxOfColour(ground, kRed, 40).empty());

    Sim.OnGround = 0;
    Engines.Eng1N1 = Engines.Eng2N1 = 60;
    Cycle();
    SetBit("ENG1FireHandlePull", true);
    Advance(3);
    Cycle();
    std::string agentRow;
    for (const auto& [row, text] : DrawnRows(false))
        if (text.find("-AGENT 1") != std::string::npos) agentRow = text;
    EXPECT_EQ(agentRow, " " + DotText("-AGENT 1 AFTER  8S", "DISCH", 30))
        << "3 s after the pull, 7.5 s rounded to the even 8";
    SaveTestImage(CaptureImage(*context_), "e2e_engine_1_fire_agent_countdown");
}

// AUTO FLT joins the right-hand column while the companion's two lever codes differ and the
// engine turns.
TEST_F(E2eEngineFire, AutoFltWhileTheCompanionsLeverCodesDiffer) {
    host_.setI32(0x574A, kFailEng1FireA);
    Engines.Eng1N1 = Engines.Eng2N1 = 60;
    struct Row {
        int32_t leverWord;
        bool autoFlt;
    } rows[] = {{0x0305, true}, {0x0303, false}, {0, false}};
    for (const Row& r : rows) {
        host_.setI32(0x5490, r.leverWord);
        for (int i = 0; i < 3; ++i) Cycle();
        EXPECT_EQ(RightColumn().find("AUTO FLT") != std::string::npos, r.autoFlt)
            << std::hex << r.leverWord << ": " << RightColumn();
    }
}

// Both levers in TOGA by the companion's word is take-off thrust: with the flaps up the
// configuration warning is listed; back at idle it goes.
TEST_F(E2eEngineFire, CompanionLeversAtTogaGiveTheFlapsConfigWarning) {
    const auto listed = [] {
        for (const EcamMessage& m : Ecam.EcamMsgList)
            if (m.Level == 7 && m.Text == "FLAPS NOT IN T.O. CONFIG") return true;
        return false;
    };
    Engines.Eng1N2 = Engines.Eng2N2 = 60;
    host_.setI32(0x5490, 0x0606);
    for (int i = 0; i < 3; ++i) Cycle();
    EXPECT_NE(Ecam.TakeoffThrust, 0);
    EXPECT_TRUE(listed());
    host_.setI32(0x5490, 0x0303);
    for (int i = 0; i < 3; ++i) Cycle();
    EXPECT_EQ(Ecam.TakeoffThrust, 0);
    EXPECT_FALSE(listed());
}

// A companion built from the shipped map's comments sets the bit of the row that names an
// engine's bottle: in that engine's fire drill on the ground the line of that agent goes and
// the other agent's line stays.
TEST_F(E2eEngineFire, BottleRowsOfTheShippedMapClearTheAgentTheirCommentsName) {
    struct Bottle {
        std::string row;
        int32_t offset;
        int bit, engine, agent;
    };
    std::vector<Bottle> bottles;
    std::ifstream map(std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt");
    const std::regex named(R"(^([0-9A-F]{4}) \.([0-7]) \S+ //engine ([12]) fire bottle ([12]) )");
    for (std::string line; std::getline(map, line);) {
        std::smatch m;
        if (std::regex_search(line, m, named))
            bottles.push_back({line, std::stoi(m[1].str(), nullptr, 16), std::stoi(m[2].str()),
                               std::stoi(m[3].str()), std::stoi(m[4].str())});
    }
    std::set<std::pair<int, int>> covered;
    for (const Bottle& b : bottles) covered.insert({b.engine, b.agent});
    ASSERT_EQ(covered.size(), 4u) << "each engine's two bottles are named";

    for (const Bottle& b : bottles) {
        SCOPED_TRACE(b.row);
        for (const Bottle& other : bottles) host_.setU8(other.offset, 0);
        host_.setI32(0x574A, b.engine == 1 ? kFailEng1FireA : kFailEng2FireA);
        host_.setU8(b.offset, static_cast<uint8_t>(1u << b.bit));
        for (int i = 0; i < 3; ++i) Cycle();
        ASSERT_EQ(Ecam.FireStatus, 50 + b.engine);
        std::string agents;
        for (const auto& [row, text] : DrawnRows(false))
            for (int agent : {1, 2})
                if (text.find("-AGENT " + std::to_string(agent)) != std::string::npos)
                    agents += std::to_string(agent);
        EXPECT_EQ(agents, b.agent == 1 ? "2" : "1");
    }
}

}  // namespace
