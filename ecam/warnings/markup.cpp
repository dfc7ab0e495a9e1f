/*
 * Builds procedure text in two ways: appending to Ecam.EcamMsgText when a condition is non-zero,
 * and making fixed-width dotted checklist lines.
 */
#include "ecam/warnings/markup.h"

#include <algorithm>

#include "core/state/ecam_state.h"

void SetMsgOvr(int32_t condition, const std::string& text) {
    if (condition != 0) Ecam.EcamMsgText += text;
}

std::string DotText(const std::string& part1, const std::string& part2, int16_t lng) {
    const size_t n = lng == 30   ? 25
                     : lng == 31 ? 26
                                 : static_cast<size_t>(std::max<int16_t>(lng, 0));
    std::string field(n, '.');
    field.replace(0, std::min(n, part1.size()), part1, 0, std::min(n, part1.size()));
    const size_t right = std::min(n, part2.size());
    // Part2 is written after part1, so it wins where they overlap: part1 "AB", part2 "CD" and lng
    // 5 give "AB.CD".
    field.replace(n - right, right, part2, 0, right);
    return field;
}
