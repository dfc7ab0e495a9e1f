// The simulator's own plans and route files, line by line: route-file lines, text-plan
// lines (with the layout flag carried from line to line) and XML lines drawn into a list.
#include <string_view>

#include "core/state/plan_state.h"
#include "fuzz_support.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "plan/simulator_plans.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    Plan = {};
    const std::string text = InputText(data, size);
    bool longLayout = false;
    auto eachLine = [&text](auto&& f) {
        size_t begin = 0;
        while (begin <= text.size()) {
            const size_t end = std::min(text.find('\n', begin), text.size());
            f(std::string_view(text).substr(begin, end - begin));
            begin = end + 1;
        }
    };
    eachLine([&](std::string_view line) {
        ParseRouteFileLine(line);
        ParseTextPlanLine(line, longLayout);
    });
    if (!FuzzSession::Get().HasContext()) return 0;
    CompileList(ListId::FlightPlanRoute,
                [&] { eachLine([](std::string_view l) { xmlPlanFile(l); }); });
    return 0;
}
