#pragma once
// A loader screen that keeps what it was asked to do, and the last picture shown.
#include <string>
#include <vector>

#include "app/startup/loader_window.h"

struct FakeLoaderScreen : LoaderScreen {
    void show(const RgbaImage& shown) override {
        picture = shown;
        calls.push_back("show");
    }
    void keepShowing(int ms) override { calls.push_back("keep " + std::to_string(ms)); }
    void hide() override { calls.push_back("hide"); }
    void close() override { calls.push_back("close"); }

    std::vector<std::string> calls;
    RgbaImage picture;
};
