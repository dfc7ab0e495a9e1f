#pragma once
// Rows and tables name only the fields they check; g++ 12 warns about the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// Golden tables of the shipped failure procedures: each row sets a failure (code, fire
// status or failure code), the state around it and the page the crew is on, runs one call of
// the whole chain and checks the E/WD text, the keys, the SD page, the paging, the aurals
// queued and the link writes of that call.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/state/ecam_state.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_generator.h"
#include "warnings_fixture.h"

struct ProcGoldenRow {
    const char* name;
    int32_t code = 0;                                // AtaCode
    std::function<void()> state;                     // the rest of the situation (may be null)
    int32_t step = 0;                                // EcamPageStep before the call (0: first call)
    std::string text;                                // EcamMsgText after the call
    std::string warningKey;                          // CurWarningKey
    std::string alertKey;                            // CurAlertKey
    int32_t sdPage = 0;                              // FailureSdPage
    int32_t pageLimit = 0;                           // EcamPageLimit
    std::optional<int32_t> stepAfter;                // EcamPageStep after the call, when given
    std::vector<int32_t> sounds;                     // queued in this call
    std::vector<std::pair<int32_t, double>> writes;  // offset and value, in order
};

class ProcedureGolden : public WarningsTest {
  protected:
    // Runs each row from reset records and checks every field it names.
    void CheckRows(const std::vector<ProcGoldenRow>& rows) {
        for (const ProcGoldenRow& row : rows) {
            SCOPED_TRACE(row.name);
            ResetForRow();
            Ecam.AtaCode = row.code;
            Ecam.EcamPageStep = row.step;
            if (row.state) row.state();
            link.writes.clear();
            Ecam.SoundQueue.clear();
            AtaHandle();
            EXPECT_EQ(Ecam.EcamMsgText, row.text);
            EXPECT_EQ(Ecam.CurWarningKey, row.warningKey);
            EXPECT_EQ(Ecam.CurAlertKey, row.alertKey);
            EXPECT_EQ(Ecam.FailureSdPage, row.sdPage);
            EXPECT_EQ(Ecam.EcamPageLimit, row.pageLimit);
            if (row.stepAfter) {
                EXPECT_EQ(Ecam.EcamPageStep, *row.stepAfter);
            }
            EXPECT_EQ(Sounds(), row.sounds);
            EXPECT_EQ(Writes(), row.writes);
        }
    }
    // The records a row starts from, a healthy aircraft whose condition procedures stay
    // quiet (oil filled, tank pumps on, brake accumulator charged); a group may extend it.
    virtual void ResetForRow() {
        Ecam = {};
        SysVars.SimPages.fill(0);
        SystemsNormal();
        Systems.Eng1OilQty = Systems.Eng2OilQty = 15;
        for (const char* pump : {"fwd1pump", "fwd2pump", "aft1pump", "aft2pump"}) Put(pump, 1);
        Put("brakeaccupress", 3000);
    }
    // One call of the chain with the records as they stand (no reset), as on a later frame:
    // the writes, keys and text of the call alone.
    void Call() {
        link.writes.clear();
        Ecam.CurAlertKey.clear();
        Ecam.CurWarningKey.clear();
        Ecam.EcamMsgText.clear();
        AtaHandle();
    }
    std::vector<std::pair<int32_t, double>> Writes() const {
        std::vector<std::pair<int32_t, double>> out;
        for (const auto& w : link.writes) out.push_back({w.offset, w.value});
        return out;
    }
    static std::vector<int32_t> Sounds() {
        return {Ecam.SoundQueue.begin(), Ecam.SoundQueue.end()};
    }
};

// Expected dotted lines as the procedures give them: item and value on a field of width 31
// (or 30); with the blue colour on a line of its own ("|b"), or as an action line that ends
// its own line ("b ", the dots, "|").
inline std::string D31(const std::string& item, const std::string& value) {
    return DotText(item, value, 31);
}
inline std::string BlueD31(const std::string& item, const std::string& value) {
    return "|b" + DotText(item, value, 31);
}
inline std::string BlueD30(const std::string& item, const std::string& value) {
    return "|b" + DotText(item, value, 30);
}
inline std::string ActionD31(const std::string& item, const std::string& value) {
    return "b " + DotText(item, value, 31) + "|";
}
