/*
 * Keeps the settings that the run has overridden, each with the value the operator had before the
 * first override. Set records the operator's value and then assigns the new one.
 * OperatorSetSetting drops the record, so the present value is the one that gets saved.
 * WithOperatorSettings puts the operator values in place around the writer call and restores the
 * run's values afterwards.
 */
#include "core/setting_overrides.h"

#include <utility>
#include <vector>

namespace {

using Value = std::variant<bool, int16_t, int32_t, double>;

// operatorValue always holds the alternative that matches the type of the field pointer.
struct Override {
    OverridableSetting field;
    Value operatorValue;
};

std::vector<Override>& Overrides() {
    static std::vector<Override> list;
    return list;
}

Value Read(OverridableSetting field) {
    return std::visit([](auto* p) -> Value { return *p; }, field);
}

void Write(OverridableSetting field, const Value& v) {
    // std::get needs the stored alternative to match the pointer's type. Values taken by Read or
    // Set always do.
    std::visit([&](auto* p) { *p = std::get<std::remove_reference_t<decltype(*p)>>(v); }, field);
}

Override* Find(OverridableSetting field) {
    for (Override& o : Overrides())
        if (o.field == field) return &o;
    return nullptr;
}

template <class T>
void Set(T& field, T value) {
    // Only the first override records a value. Overriding twice still restores the operator's
    // original value, not the first override.
    if (!Find(&field)) Overrides().push_back({&field, field});
    field = value;
}

}  // namespace

void OverrideSetting(bool& field, bool value) {
    Set(field, value);
}

void OverrideSetting(int32_t& field, int32_t value) {
    Set(field, value);
}

void OperatorSetSetting(OverridableSetting field) {
    // Once erased, the field is no longer swapped out, so WithOperatorSettings writes its present
    // value.
    std::erase_if(Overrides(), [&](const Override& o) { return o.field == field; });
}

void WithOperatorSettings(void (*write)()) {
    // The run's values come back even when the writer throws.
    struct Restore {
        std::vector<std::pair<OverridableSetting, Value>> runValues;
        ~Restore() {
            for (auto& [field, v] : runValues) Write(field, v);
        }
    } restore;
    for (Override& o : Overrides()) {
        restore.runValues.emplace_back(o.field, Read(o.field));
        Write(o.field, o.operatorValue);
    }
    write();
}

void ClearSettingOverrides() {
    Overrides().clear();
}

bool SettingOverridden(OverridableSetting field) {
    return Find(field) != nullptr;
}
