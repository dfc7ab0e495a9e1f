#pragma once
// The slats and flaps indicator of the E/WD: wing symbol, tracks, surface marks, target
// boxes while moving, configuration text and the locked warnings.
#include <string>

struct FlapPicture {
    std::string key;    // picture key: "1", "1+F", "2S", "2F", "2", "3", "FULLS", "FULLF", "FULL"
    std::string lever;  // lever text for the target boxes, possibly with a suffix
};

// The configuration text of a flap position word by the type's flap table ("UP" when
// retracted, "11" for 1+F); `kept` when the angle lies beyond every row.
std::string FlapConfigFromPosition(double position, const std::string& kept);
// The configuration selected by the lever word; the index stays within the table for any
// word.
std::string FlapLeverFromWord(double position, double lever);
// "UP" becomes empty, 11 becomes "1+F", 4 becomes "FULL".
std::string FlapDisplayText(const std::string& text);
// The picture while the surfaces travel: config, lever, stable config, movement and whether
// the position changed less than 0.4 s ago.
FlapPicture ChooseFlapPicture(const std::string& config, const std::string& lever,
                              const std::string& stable, double delta, bool early);
// The configuration text shown while the flaps move.
std::string MovingFlapText(const std::string& lever, const std::string& stable, double delta);

// The whole indicator at the lower area's origin (x, y); updates the configuration texts.
void DrawFlapsIndicator(double x, double y);
// Tracks, dots, target boxes and the two marks of a picture key at (x, y).
void crtFlaps(double x, double y, const std::string& t, const std::string& wt);
