#pragma once
// Words with which the companion programs steer the display program, read once per data
// cycle: the remote key word (keys, layout adjustments, ECAM panel codes), the remote
// command word, the systems companion's state (a new message set), the stand-alone words,
// and the quit by position. The program announces its build number to the companions.
#include <cstdint>
#include <functional>

// What one remote key word asks for.
struct RemoteKey {
    enum class Kind { None, Layout, Recall, Clear, Status, LowerEcam, Key };
    Kind kind = Kind::None;
    // Layout adjustment: group (which display of which page), direction and step.
    int group = 0;
    int direction = 0;
    double step = 0;
    double value = 0;  // the word as handled: the magnitude m for an adjustment
    // Key: virtual-key code, modifier bits and target bits (16 captain, 32 first officer,
    // 64 engine and warning display).
    int16_t key = 0;
    int16_t shift = 0;
    int16_t targets = 0;
};

// Decodes a remote key word (0 to 65535; 81 reads as 0).
RemoteKey DecodeRemoteKey(double word);

// Build number, remote command word and remote key word.
void ShowDataRemoteKeys();
// The systems companion's words and the copy of a new message set.
void ShowDataSystemsCompanion();
// Stand-alone mode: own navaid search, fuel and weights for the simulator.
void ShowDataStandAlone();
// The aircraft placed at 60 S 7 E quits the program.
void ShowDataQuitByPosition();

// Clears the remote words' own state (the last key handled, the weight write time).
void ResetRemoteKeys();
// Replaces the wait between the message-set copy and its reload (tests).
void SetMessageSetWait(std::function<void(int milliseconds)> wait);
