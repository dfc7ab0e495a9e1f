// The golden harness on the shipped chain: no failure and no condition gives no text.
#include "procedure_golden.h"

namespace {

TEST_F(ProcedureGolden, NoFailureNoConditionGivesNoText) {
    CheckRows({{.name = "quiet", .code = 0}});
}

}  // namespace
