#pragma once
// The throttle detent table learnt while flying, read at start and written at exit
// (app/startup/throttle_file.cpp).

struct ThrottleCalibrationState {
    static constexpr int Entries = 101;
    float ThrottleDetents[Entries] = {};
};

extern ThrottleCalibrationState ThrottleCalibration;
