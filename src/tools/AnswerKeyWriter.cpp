#include "tools/AnswerKeyWriter.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace exam {
namespace {

constexpr std::string_view kMember = "QuestionAnswers";
constexpr std::size_t kPerRow = 10;

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    return at;
}

// The end of the string that starts with the quote at `at` (one past its closing quote).
std::size_t stringEnd(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return text.size();
}

// The end of the value that starts at `at`: a string, a nested array or object, or a scalar.
std::size_t valueEnd(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == '"') {
        return stringEnd(text, at);
    }
    int depth = 0;
    for (std::size_t k = at; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"') {
            k = stringEnd(text, k) - 1;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                return k;
            }
            if (--depth == 0) {
                return k + 1;
            }
        } else if (depth == 0 && (c == ',' || isSpace(c))) {
            return k;
        }
    }
    return text.size();
}

// The span of the top-level member's value in a text known to be one JSON object.
std::optional<Span> memberValue(std::string_view text) {
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // a byte-order mark
    at = skipSpace(text, at) + 1;                               // past '{'
    while (at < text.size()) {
        at = skipSpace(text, at);
        if (at >= text.size() || text[at] != '"') {
            return std::nullopt;
        }
        const std::size_t keyEnd = stringEnd(text, at);
        const std::string_view key = text.substr(at + 1, keyEnd - at - 2);
        const std::size_t value = skipSpace(text, skipSpace(text, keyEnd) + 1);  // past ':'
        const std::size_t end = valueEnd(text, value);
        if (key == kMember) {
            return Span{value, end};
        }
        at = skipSpace(text, end);
        if (at >= text.size() || text[at] != ',') {
            return std::nullopt;
        }
        ++at;
    }
    return std::nullopt;
}

}  // namespace

std::string AnswerKeyWriter::keyArray(const std::vector<std::string>& key) {
    std::string out = "[";
    for (std::size_t i = 0; i < key.size(); ++i) {
        out += i % kPerRow == 0 ? "\n    " : " ";
        out += nlohmann::json(key[i]).dump();
        if (i + 1 < key.size()) {
            out += ",";
        }
    }
    out += key.empty() ? "]" : "\n  ]";
    return out;
}

platform::Result<std::string> AnswerKeyWriter::withKey(std::string_view text,
                                                       const std::vector<std::string>& key) {
    nlohmann::json expected;
    try {
        expected = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return platform::Error{std::string("malformed JSON: ") + e.what()};
    }
    if (!expected.is_object()) {
        return platform::Error{"must hold one JSON object"};
    }
    expected[std::string(kMember)] = key;
    auto out = placeKey(text, key);
    // The text edit must mean exactly the old object with the new key, or nothing is written.
    try {
        if (nlohmann::json::parse(out) == expected) {
            return out;
        }
    } catch (const nlohmann::json::exception&) {
    }
    return platform::Error{"the key could not be placed in the file's text"};
}

std::string AnswerKeyWriter::placeKey(std::string_view text, const std::vector<std::string>& key) {
    std::string out(text);
    if (const auto span = memberValue(text)) {
        out.replace(span->begin, span->end - span->begin, keyArray(key));
        return out;
    }
    // No such member: add it after the last one.
    std::size_t close = out.rfind('}');
    std::size_t last = close;
    while (last > 0 && isSpace(out[last - 1])) {
        --last;
    }
    const bool empty = out[last - 1] == '{';
    const std::string member =
        std::string(empty ? "\n  \"" : ",\n  \"") + std::string(kMember) + "\": " + keyArray(key);
    out.replace(last, close - last, member + "\n");
    return out;
}

}  // namespace exam
