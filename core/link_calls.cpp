#include "core/link_calls.h"

#include "core/link_binder.h"

namespace {

// The program's calls: every argument by pointer, as the library exports take them.
class BinderLinkCalls final : public LinkCalls {
  public:
    int32_t ReadI(int32_t offset, int32_t& value) override {
        return Link::fsReadI(&offset, &value);
    }
    int32_t ReadD(int32_t offset, double& value) override { return Link::fsReadD(&offset, &value); }
    int32_t WriteB(int32_t offset, uint8_t value) override {
        return Link::fsWriteB(&offset, &value);
    }
    int32_t WriteI(int32_t offset, int32_t value) override {
        return Link::fsWriteI(&offset, &value);
    }
    int32_t WriteL(int32_t offset, int32_t value) override {
        return Link::fsWriteL(&offset, &value);
    }
    int32_t WriteD(int32_t offset, double value) override {
        return Link::fsWriteD(&offset, &value);
    }
    int32_t Request() override { return Link::fsRequest(nullptr); }
    int32_t Read256(int32_t requested, int32_t& fetched, uint8_t page[256]) override {
        return Link::fsRead256(&requested, &fetched, page);
    }
    int32_t Oils(double o[8]) override {
        return Link::fsOils(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    }
    int32_t OilsExtra(double o[8]) override {
        return Link::fsOilsExtra(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    }
};

BinderLinkCalls binderCalls;
LinkCalls* current = &binderCalls;

}  // namespace

LinkCalls& LinkSeam() {
    return *current;
}

void SetLinkCalls(LinkCalls* calls) {
    current = calls ? calls : &binderCalls;
}
