#pragma once

#include <string>

namespace platform {

// One line of a run script. Coordinates are screen pixels from the top-left, as in screenshots.
struct ScriptCommand {
    enum class Kind {
        Tap,         // name
        Press,       // x, y
        Move,        // x, y
        Release,     // x, y
        Drag,        // name, target
        Swipe,       // name, x = dx, y = dy (down is positive)
        Pinch,       // name, x = pixels the fingers move apart (negative: together)
        Key,         // text
        Wait,        // seconds
        Frames,      // count
        Screenshot,  // text = file
        Resize,      // count = width, y = height in pixels
        Tree,        // text = file
        Background,
        Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string name;
    std::string target;
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    double seconds = 0.0;
    int count = 0;
};

}  // namespace platform
