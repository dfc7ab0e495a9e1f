/*
 * Adapts each SimLinkPort call to the matching Link binder call. Arguments are passed by address,
 * so by-value parameters are first copied into locals. Each method is one forwarding call wrapped
 * in Closed, which replaces Link::kUnavailable with that call's own not-open code. Nothing is kept
 * between calls.
 */
#include "app/binder_link_port.h"

#include "core/link_binder.h"

namespace {

// A library or export that cannot be bound counts as a link that is not open.
int32_t Closed(int32_t result, int32_t notOpen) {
    // Any result other than kUnavailable passes through unchanged, so a bound call's own codes
    // reach the caller as they are.
    return result == Link::kUnavailable ? notOpen : result;
}

}  // namespace

int32_t BinderLinkPort::fsInitialize(double mode) {
    // The not-open code depends on the mode: 1 when mode is 1.0, else 0. For example, an unbound
    // call with mode 2.0 returns 0.
    return Closed(Link::fsInitialize(&mode), mode == 1.0 ? 1 : 0);
}

int32_t BinderLinkPort::fsInitializeH(double mode, int32_t& hwnd) {
    return Closed(Link::fsInitializeH(&mode, &hwnd), 1);
}

int32_t BinderLinkPort::fsReadData(const FlightDataOut& o) {
    // The thirteen slots of o.out go as separate arguments; 44 is this call's not-open code.
    return Closed(
        Link::fsReadData(o.out[0], o.out[1], o.out[2], o.out[3], o.out[4], o.out[5], o.out[6],
                         o.out[7], o.out[8], o.out[9], o.out[10], o.out[11], o.out[12]),
        44);
}

int32_t BinderLinkPort::fsRequest() {
    // 2 is the not-open code shared by most calls here.
    return Closed(Link::fsRequest(nullptr), 2);
}

int32_t BinderLinkPort::qoFBW(double& value) {
    return Closed(Link::qoFBW(&value), 2);
}

int32_t BinderLinkPort::fsReadB(int32_t offset, int32_t& value) {
    return Closed(Link::fsReadB(&offset, &value), 2);
}

int32_t BinderLinkPort::fsReadI(int32_t offset, int32_t& value) {
    return Closed(Link::fsReadI(&offset, &value), 2);
}

int32_t BinderLinkPort::getSimulator(double out[6]) {
    // out must hold six elements; each one is passed by its own address.
    return Closed(Link::getSimulator(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5]), 2);
}

int32_t BinderLinkPort::setPage(double page) {
    return Closed(Link::setPage(&page), 2);
}

int32_t BinderLinkPort::whichFS() {
    // Unbound gives 0, the same code fsInitialize gives for a mode other than 1.0.
    return Closed(Link::whichFS(nullptr), 0);
}
