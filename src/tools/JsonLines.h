#pragma once

#include <cstddef>
#include <string_view>

namespace exam {

// Where in a JSON text a value stands, so that a loader's message with a JSON pointer
// ("/children/2/components/0/fontSize: must be a number") can name its line.
class JsonLines {
public:
    // The 1-based line of the value the pointer names (of its key, for an object member), or
    // of the deepest part of the pointer the text holds (a missing member: its object's line).
    static std::size_t lineOf(std::string_view text, std::string_view pointer);
    // The line of the pointer that a message starts with ("/a/0/b: ..."); 0 without one.
    static std::size_t lineOfMessage(std::string_view text, std::string_view message);
};

}  // namespace exam
