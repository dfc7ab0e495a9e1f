/*
 * Test double for SimLinkPort. fsInitialize with mode 1 opens the link when simulatorRunning is
 * set, and any other mode closes it. Reads succeed only while the link is open. fsReadData puts
 * latitude, longitude 8.5 and ias into output slots 0, 1 and 6. Counters let tests check how often
 * the program opened, closed, polled and requested.
 */
#pragma once
// A link port whose answers a test sets, counting the calls it gets.
#include "app/sim_link_port.h"

struct FakeLink final : public SimLinkPort {
    bool simulatorRunning = true;
    bool isOpen = false;
    double latitude = 47.5;
    double ias = 250;
    int polls = 0;
    int opens = 0;
    int closes = 0;
    int requests = 0;

    int32_t fsInitialize(double mode) override {
        // Any mode other than 1 counts as a close and returns 0.
        if (mode != 1.0) {
            ++closes;
            isOpen = false;
            return 0;
        }
        ++opens;
        isOpen = simulatorRunning;
        return isOpen ? 0 : 1;
    }
    int32_t fsInitializeH(double mode, int32_t&) override { return fsInitialize(mode); }
    int32_t fsReadData(const FlightDataOut& out) override {
        ++polls;
        if (!isOpen) return 44;
        // A simulator stopping while the link is open makes this poll return 1 and close the link,
        // so the next poll returns 44.
        if (!simulatorRunning) {
            isOpen = false;
            return 1;
        }
        *out.out[0] = latitude;
        *out.out[1] = 8.5;
        *out.out[6] = ias;
        return 0;
    }
    int32_t fsRequest() override {
        ++requests;
        return isOpen ? 0 : 2;
    }
    int32_t qoFBW(double& v) override {
        v = 0;
        return isOpen ? 0 : 2;
    }
    int32_t fsReadB(int32_t, int32_t& v) override {
        v = 0;
        return isOpen ? 0 : 2;
    }
    int32_t fsReadI(int32_t, int32_t& v) override {
        v = 0x3450;
        return isOpen ? 0 : 2;
    }
    int32_t getSimulator(double out[6]) override {
        for (int i = 0; i < 6; ++i) out[i] = 0;
        // Here 1 means success while open, unlike the other calls' 0.
        return isOpen ? 1 : 2;
    }
    int32_t whichFS() override { return 0; }
};
