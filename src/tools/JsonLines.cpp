/*
 * Follows a JSON pointer through raw JSON text without building a document, and gives the line of
 * what it reaches. A single scanner offset moves forward only: lineOf takes the pointer token by
 * token, and enterMember or enterElement leaves the offset at the start of the value found, ready
 * for the next token. The text is not validated; where it stops matching, the line of the last
 * part found is the answer.
 */
#include "tools/JsonLines.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace exam {
namespace {

struct Scanner {
    std::string_view text;
    std::size_t at = 0;

    bool done() const { return at >= text.size(); }
    // The '\0' at the end matches none of the characters the callers test for, so they need no
    // bounds check of their own.
    char peek() const { return done() ? '\0' : text[at]; }
    void skipSpace() {
        while (!done() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) {
            ++at;
        }
    }
    // A string's raw contents (escapes kept), the scanner past its closing quote.
    std::string_view string() {
        const std::size_t start = ++at;
        while (!done() && text[at] != '"') {
            // An escape is stepped over as a pair, so that \" does not end the string. A backslash
            // as the last character takes the offset past the end, hence the std::min below.
            at += text[at] == '\\' ? 2 : 1;
        }
        const std::string_view raw = text.substr(start, std::min(at, text.size()) - start);
        ++at;
        return raw;
    }
    void skipValue() {
        skipSpace();
        if (peek() == '"') {
            string();
            return;
        }
        // Brackets are counted, not matched by kind, and strings are skipped whole so that
        // brackets inside them do not count. At depth 0 a comma, white space or the closing
        // bracket of the enclosing container ends a plain value and is left for the caller to
        // read.
        int depth = 0;
        while (!done()) {
            const char c = text[at];
            if (c == '"') {
                string();
                continue;
            }
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0) {
                    return;
                }
                if (--depth == 0) {
                    ++at;
                    return;
                }
            } else if (depth == 0 &&
                       (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
                return;
            }
            ++at;
        }
    }
    std::size_t line(std::size_t offset) const {
        return 1 + static_cast<std::size_t>(std::count(
                       text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
    }
};

// A pointer token as written in the text: "~1" is "/", "~0" is "~".
std::string unescape(std::string_view token) {
    std::string out;
    for (std::size_t k = 0; k < token.size(); ++k) {
        if (token[k] == '~' && k + 1 < token.size()) {
            // One pass over the token keeps "~01" right: it becomes "~1" and is not unescaped
            // again to "/".
            out += token[k + 1] == '1' ? '/' : '~';
            ++k;
        } else {
            out += token[k];
        }
    }
    return out;
}

// Moves the scanner to the member `key` of the object it stands on; false when there is none.
bool enterMember(Scanner& s, std::string_view key, std::size_t& line) {
    ++s.at;  // '{'
    for (;;) {
        s.skipSpace();
        if (s.peek() != '"') {
            return false;
        }
        const std::size_t keyAt = s.at;
        const std::string_view name = s.string();
        s.skipSpace();
        if (s.peek() != ':') {
            return false;
        }
        ++s.at;
        s.skipSpace();
        if (name == key) {
            // The line is written only on a match, so after a failed search the caller still holds
            // that of the enclosing value.
            line = s.line(keyAt);
            return true;
        }
        s.skipValue();
        s.skipSpace();
        if (s.peek() != ',') {
            return false;
        }
        ++s.at;
    }
}

// The array counterpart of enterMember. The whole token must be a number: "2x", "-1" and an empty
// token are refused before the scanner moves.
bool enterElement(Scanner& s, std::string_view token, std::size_t& line) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), index);
    if (error != std::errc{} || end != token.data() + token.size()) {
        return false;
    }
    ++s.at;  // '['
    for (std::size_t k = 0;; ++k) {
        s.skipSpace();
        if (s.done() || s.peek() == ']') {
            return false;
        }
        if (k == index) {
            line = s.line(s.at);
            return true;
        }
        s.skipValue();
        s.skipSpace();
        if (s.peek() != ',') {
            return false;
        }
        ++s.at;
    }
}

}  // namespace

std::size_t JsonLines::lineOf(std::string_view text, std::string_view pointer) {
    Scanner s{text};
    s.skipSpace();
    std::size_t line = s.line(s.at);
    while (!pointer.empty()) {
        if (pointer.front() != '/') {
            return line;
        }
        pointer.remove_prefix(1);
        const std::size_t slash = std::min(pointer.find('/'), pointer.size());
        const std::string token = unescape(pointer.substr(0, slash));
        pointer.remove_prefix(slash);
        s.skipSpace();
        const bool found = s.peek() == '{'   ? enterMember(s, token, line)
                           : s.peek() == '[' ? enterElement(s, token, line)
                                             : false;
        if (!found) {
            return line;  // the deepest part the text holds
        }
    }
    return line;
}

std::size_t JsonLines::lineOfMessage(std::string_view text, std::string_view message) {
    if (!message.starts_with("/")) {
        return 0;
    }
    // The pointer ends at the first colon followed by a space; a colon alone may be part of a key.
    const std::size_t end = message.find(": ");
    return end == std::string_view::npos ? 0 : lineOf(text, message.substr(0, end));
}

}  // namespace exam
