#pragma once
// Records the texts a display draws: the text, its position in the units of the current
// projection (the model-view transform applied), its size, and the colour current at the
// call, named by the colour setters of the kit.
#include <GL/gl.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "gl/text.h"

struct SeenText {
    std::string text;
    double x = 0;
    double y = 0;
    double size = 0;
    bool centred = false;
    std::string colour;
};

inline std::vector<SeenText>& RecordedTexts() {
    static std::vector<SeenText> seen;
    return seen;
}

// The kit colour nearest to an RGB triple: "green", "blue", "white", "amber", "red",
// "magenta", "grey" or "other".
inline std::string ColourName(const GLfloat c[3]) {
    struct Named {
        const char* name;
        float r, g, b;
    };
    static constexpr Named kColours[] = {{"green", 0.1f, 1, 0.1f},  {"blue", 0, 1, 1},
                                         {"white", 1, 1, 1},        {"amber", 1, 0.7f, 0},
                                         {"red", 1, 0.2f, 0.2f},    {"magenta", 1, 0.1f, 1},
                                         {"grey", 0.3f, 0.3f, 0.3f}};
    for (const Named& n : kColours)
        if (std::fabs(c[0] - n.r) < 0.02 && std::fabs(c[1] - n.g) < 0.02 &&
            std::fabs(c[2] - n.b) < 0.02)
            return n.name;
    return "other";
}

class TextRecorder {
  public:
    TextRecorder() {
        RecordedTexts().clear();
        WatchTexts(&take);
    }
    ~TextRecorder() { WatchTexts(nullptr); }
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    const std::vector<SeenText>& texts() const { return RecordedTexts(); }
    void clear() { RecordedTexts().clear(); }
    // The last text drawn with exactly this text; nullptr when none.
    const SeenText* find(std::string_view text) const {
        const SeenText* found = nullptr;
        for (const SeenText& t : RecordedTexts())
            if (t.text == text) found = &t;
        return found;
    }
    // All texts, one a line, for failure messages.
    std::string dump() const {
        std::string out;
        for (const SeenText& t : RecordedTexts())
            out += "\"" + t.text + "\" (" + std::to_string(t.x) + ", " + std::to_string(t.y) +
                   ") " + t.colour + "\n";
        return out;
    }

  private:
    static void take(const DrawnText& t) {
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        SeenText s;
        s.text = t.text;
        s.x = m[0] * t.x + m[4] * t.y + m[12];
        s.y = m[1] * t.x + m[5] * t.y + m[13];
        s.size = t.size;
        s.centred = t.centred;
        s.colour = ColourName(c);
        RecordedTexts().push_back(s);
    }
};
