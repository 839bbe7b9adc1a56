/*
 * Lays out text with one fixed width for each code point, so no font is consulted. The text is
 * split at newlines and each piece goes to the same LineBreaker, which fills lines word by word
 * and appends them to the caller's TextLayout, raising its width as lines arrive. Lengths are
 * counted in code points while cuts are made at byte offsets, so a multi-byte character is not
 * split.
 */
#include "platform/render/FixedMetricText.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

std::size_t codePointCount(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !isContinuationByte(c); }));
}

// Greedy line filling of one paragraph (no "\n" inside).
class LineBreaker {
public:
    LineBreaker(TextLayout& out, float advance, float wrapWidth)
        : out_(out), advance_(advance), maxChars_(charsThatFit(advance, wrapWidth)) {}

    void paragraph(std::string_view text) {
        if (maxChars_ == 0) {
            push(std::string(text));
            return;
        }
        std::string line;
        std::size_t lineChars = 0;
        bool first = true;
        for (std::size_t start = 0;;) {
            // Two spaces in a row give an empty word here, which still adds its own space to the
            // line when there is room.
            const std::size_t space = text.find(' ', start);
            const std::string_view word =
                text.substr(start, space == std::string_view::npos ? text.npos : space - start);
            addWord(word, line, lineChars, first);
            first = false;
            if (space == std::string_view::npos) {
                break;
            }
            start = space + 1;
        }
        push(std::move(line));
    }

private:
    // Zero means no wrapping, which paragraph tests for. Otherwise the result is at least 1,
    // without which the loop in addWord would never shorten a long word. At font size 20 the
    // advance is 10, so a wrapWidth of 95 gives 9.
    static std::size_t charsThatFit(float advance, float wrapWidth) {
        if (wrapWidth <= 0.0f || advance <= 0.0f) {
            return 0;
        }
        // A tiny tolerance so that a width of exactly n characters holds n of them.
        return std::max<std::size_t>(1, static_cast<std::size_t>(wrapWidth / advance + 1e-4f));
    }

    // With maxChars_ 5, "ab cdefghijklm" pushes "ab", then "cdefg" and "hijkl", and leaves "m" in
    // line for the next word to join.
    void addWord(std::string_view word, std::string& line, std::size_t& lineChars, bool first) {
        const std::size_t wordChars = codePointCount(word);
        if (first) {
            // The paragraph's first word starts the line.
        } else if (lineChars + 1 + wordChars <= maxChars_) {
            line += ' ';
            ++lineChars;
        } else {
            push(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            line.clear();
            lineChars = 0;
        }
        std::size_t rest = wordChars;  // counted once: the loop stays linear in the word
        while (rest > maxChars_) {     // the line is empty here
            const std::size_t cut = byteOffsetOf(word, maxChars_);
            push(std::string(word.substr(0, cut)));
            word.remove_prefix(cut);
            rest -= maxChars_;
        }
        line += word;
        lineChars += rest;
    }

    static std::size_t byteOffsetOf(std::string_view s, std::size_t codePoints) {
        std::size_t seen = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (!isContinuationByte(s[i])) {
                if (seen == codePoints) {
                    return i;
                }
                ++seen;
            }
        }
        return s.size();
    }

    void push(std::string line) {
        out_.width = std::max(out_.width, advance_ * static_cast<float>(codePointCount(line)));
        out_.lines.push_back(std::move(line));
    }

    TextLayout& out_;
    float advance_;
    std::size_t maxChars_;
};

}  // namespace

TextLayout FixedMetricText::layout(std::string_view utf8, int fontSizePx, float wrapWidth) {
    TextLayout result;
    result.lineHeight = lineHeight(fontSizePx);
    LineBreaker breaker(result, advance(fontSizePx), wrapWidth);
    for (std::size_t start = 0;;) {
        const std::size_t newline = utf8.find('\n', start);
        if (newline == std::string_view::npos) {
            breaker.paragraph(utf8.substr(start));
            break;
        }
        // Text ending in a newline gets a last empty line: "a\n" yields "a" and "".
        breaker.paragraph(utf8.substr(start, newline - start));
        start = newline + 1;
    }
    return result;
}

}  // namespace platform
