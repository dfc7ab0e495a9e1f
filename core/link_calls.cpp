#include "core/link_calls.h"

namespace {

// Stands in for the binder until it is wired in: every call finds the link not open.
class BinderLinkCalls final : public LinkCalls {
  public:
    int32_t ReadI(int32_t, int32_t&) override { return 2; }
    int32_t ReadD(int32_t, double&) override { return 2; }
    int32_t WriteB(int32_t, uint8_t) override { return 2; }
    int32_t WriteI(int32_t, int32_t) override { return 2; }
    int32_t WriteL(int32_t, int32_t) override { return 2; }
    int32_t WriteD(int32_t, double) override { return 2; }
    int32_t Request() override { return 2; }
    int32_t Read256(int32_t, int32_t&, uint8_t*) override { return 2; }
    int32_t Oils(double*) override { return 2; }
    int32_t OilsExtra(double*) override { return 2; }
};

BinderLinkCalls binderCalls;
LinkCalls* current = &binderCalls;

}  // namespace

LinkCalls& Link() {
    return *current;
}

void SetLinkCalls(LinkCalls* calls) {
    current = calls ? calls : &binderCalls;
}
