#pragma once
// The table format of the failure procedures. Each procedure is one ProcBlock: a trigger, a
// title, whether it sets or appends the text, a table of lines each with its condition, the
// right-hand column items, its pages and its side effects in the order they are done. Texts
// are written verbatim in the ECAM mark-up (markup.h): a line's break is part of its text
// ("|b -FUEL X FEED......ON" leaves no gap when hidden) or its "then" literal ("|" appended
// whatever the condition, so a done action leaves an empty line).
//
// The generator (procedure_generator.h) runs the blocks of the chain in order on every call:
//   1. the trigger is tested; a block whose trigger fails does nothing;
//   2. with Text::Set the text is replaced by the title, with Text::Append the title is added,
//      on a row of its own when the text so far ends without a row break;
//   3. each line, in order: when its page fits and its condition is non-zero its text is
//      appended; its then literal is appended when its page fits, whatever the condition;
//   4. when the block has right-hand items: "#" then each item ("%rLAND ASAP");
//   5. pages > 0: EcamPageLimit := pages; on the first call (EcamPageStep = 0) the effects
//      marked first_call run and EcamPageStep := 1;
//   6. the effects, in table order.
// A block whose trigger does not hold runs only its `otherwise` effects (a reset).
// Tables are written with designated initializers naming only the fields a block uses; a
// file of tables turns off -Wmissing-field-initializers, which g++ 12 raises for them.
// A condition is evaluated on doubles (a system variable read whole, however wide), non-zero
// meaning true, as are the And/Or combinations the tables build from them.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// A condition of a block or a line; null means always.
using ProcCondition = std::function<double()>;

// What a block's trigger compares.
struct ProcTrigger {
    enum class Kind {
        AtaCode,      // AtaCode equals value
        AtaFamily,    // AtaCode without its last digit equals value (220005, 320001, 700016)
        AtaChapter,   // AtaCode's ATA chapter equals value (49: any APU code)
        FailureCode,  // FailureCode equals value
        FireStatus,   // FireStatus equals value
        Condition,    // only the extra condition
    };
    Kind kind = Kind::AtaCode;
    int32_t value = 0;
    ProcCondition extra;  // a further condition (airborne, a phase, a timer); null = none
};

// One action or literal line.
struct ProcLine {
    ProcCondition condition;  // null: always (a plain literal)
    std::string text;         // appended while the condition holds
    std::string then;         // appended whatever the condition ("|" keeps the gap)
    int32_t page = 0;         // shown only on this page (EcamPageStep); 0 on every page
    // A text built at call time (pump numbers, a count of seconds); replaces `text` when set.
    std::function<std::string()> make;
};

// A write other than the text.
struct ProcEffect {
    enum class Kind {
        WarningKey,      // CurWarningKey := text
        AlertKey,        // CurAlertKey := text
        FailureSdPage,   // FailureSdPage := value
        SdPage,          // SdPage := value (the page is forced at once)
        StatusPage,      // StatusPageRequested := value
        KeepProcText,    // KeepProcText := 1
        MsgMode3,        // EcamMsgMode3 := value (the ADV box)
        LandAsapLevel2,  // LandAsapLevel2 := True
        Sound,           // AddSound(value)
        SimWrite,        // SimWriteI(offset, value), then SimRequest when flush
        SetVar,          // SetVar(text, value)
        Run,             // run(): a state step the table cannot say as a value (a timer, a latch)
    };
    Kind kind = Kind::WarningKey;
    int32_t value = 0;
    std::string text;
    int32_t offset = 0;
    bool flush = false;
    bool first_call = false;    // only on the first call of the failure (EcamPageStep = 0)
    int32_t page = 0;           // only on this page; 0 on every page
    std::function<void()> run;  // Kind::Run only
};

struct ProcBlock {
    enum class Text { Set, Append, None };
    ProcTrigger trigger;
    std::string title;  // the first literal, verbatim
    Text text = Text::Set;
    std::vector<ProcLine> lines;
    std::vector<std::string> right;  // right-hand column items, each beginning with "%"
    int32_t pages = 0;               // EcamPageLimit of the procedure; 0 leaves it alone
    std::vector<ProcEffect> effects;
    std::vector<ProcEffect> otherwise;  // done instead when the trigger does not hold (a reset)
};

// A stretch of the chain: the blocks of one group of procedures, in chain order.
using ProcStretch = std::span<const ProcBlock>;
