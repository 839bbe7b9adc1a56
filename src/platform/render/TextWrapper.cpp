#include "platform/render/TextWrapper.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

std::vector<std::size_t> codePointEnds(std::string_view s) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= s.size(); ++i) {
        if (i == s.size() || !isContinuationByte(s[i])) {
            ends.push_back(i);
        }
    }
    return ends;
}

}  // namespace

TextWrapper::TextWrapper(Measure measure, float wrapWidth)
    : measure_(std::move(measure)), wrapWidth_(wrapWidth) {}

TextLayout TextWrapper::wrap(std::string_view utf8, float lineHeight) const {
    TextLayout result;
    result.lineHeight = lineHeight;
    for (std::size_t start = 0;;) {
        const std::size_t newline = utf8.find('\n', start);
        if (newline == std::string_view::npos) {
            paragraph(utf8.substr(start), result);
            break;
        }
        paragraph(utf8.substr(start, newline - start), result);
        start = newline + 1;
    }
    return result;
}

void TextWrapper::paragraph(std::string_view text, TextLayout& out) const {
    if (wrapWidth_ <= 0.0f) {
        push(std::string(text), out);
        return;
    }
    std::string line;
    bool first = true;
    for (std::size_t start = 0;;) {
        const std::size_t space = text.find(' ', start);
        std::string_view word =
            text.substr(start, space == std::string_view::npos ? text.npos : space - start);
        if (!first) {
            std::string candidate = line + ' ';
            candidate += word;
            if (fits(candidate)) {
                line = std::move(candidate);
                word = {};
            } else {
                push(std::move(line), out);
                line.clear();
            }
        }
        if (!word.empty() || first) {
            breakLongWord(word, out);
            line += word;
        }
        first = false;
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    push(std::move(line), out);
}

// Pushes the longest fitting prefixes (at least one code point each) of a word that starts an
// empty line, leaving in word the rest, which fits or is one code point.
void TextWrapper::breakLongWord(std::string_view& word, TextLayout& out) const {
    while (!word.empty() && !fits(word)) {
        const std::vector<std::size_t> ends = codePointEnds(word);
        if (ends.size() == 1) {
            return;  // a single code point always takes a line of its own
        }
        // Binary search for the number of code points that fit; one always goes.
        std::size_t low = 1;
        std::size_t high = ends.size() - 1;
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (fits(word.substr(0, ends[mid - 1]))) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        const std::size_t cut = ends[low - 1];
        push(std::string(word.substr(0, cut)), out);
        word.remove_prefix(cut);
    }
}

void TextWrapper::push(std::string line, TextLayout& out) const {
    out.width = std::max(out.width, line.empty() ? 0.0f : measure_(line));
    out.lines.push_back(std::move(line));
}

bool TextWrapper::fits(std::string_view line) const {
    // A tiny tolerance so that a width of exactly n characters holds them.
    return measure_(line) <= wrapWidth_ + 1e-3f;
}

}  // namespace platform
