#pragma once
// The start value of a field of a program-wide record is written once, as the field's
// initialiser in the record's header. Start-up puts it in place at its documented point with
// `Settings.Title = StartOf(Settings).Title;`.

// The record as it starts: every field at the value of its initialiser.
template <typename Record>
const Record& StartOf(const Record&) {
    static const Record start{};
    return start;
}
