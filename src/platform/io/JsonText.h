#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Parses JSON without relying on exceptions (some targets have none), yet reports a bad
// document in the words nlohmann-json's exceptions carry.
class JsonText {
public:
    struct Failure {
        bool syntax = false;   // a parse error (else a value out of range, say)
        std::size_t byte = 0;  // where a parse error was found
        std::string what;      // the exception's text
    };

    // callback, where given, sees the document as it is read (nlohmann-json's parser callback).
    static std::optional<nlohmann::json> parse(
        std::string_view text, Failure& failure,
        const nlohmann::json::parser_callback_t& callback = nullptr);
};

}  // namespace platform
