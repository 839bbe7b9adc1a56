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

// The byte ends of a text's first code points, found as far as they are asked for.
class CodePointEnds {
public:
    explicit CodePointEnds(std::string_view text) : text_(text) {}

    // Finds the ends of up to `count` code points; returns how many the text has of them.
    std::size_t upTo(std::size_t count) {
        while (ends_.size() < count && scanned_ < text_.size()) {
            ++scanned_;
            if (scanned_ == text_.size() || !isContinuationByte(text_[scanned_])) {
                ends_.push_back(scanned_);
            }
        }
        return std::min(count, ends_.size());
    }
    // The end of code point n (from 1), which upTo has found.
    std::size_t at(std::size_t n) const { return ends_[n - 1]; }

private:
    std::string_view text_;
    std::size_t scanned_ = 0;
    std::vector<std::size_t> ends_;
};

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
    float lineWidth = kUnknown;
    bool first = true;
    for (std::size_t start = 0;;) {
        const std::size_t space = text.find(' ', start);
        std::string_view word =
            text.substr(start, space == std::string_view::npos ? text.npos : space - start);
        if (!first) {
            std::string candidate = line + ' ';
            candidate += word;
            if (const float width = measure_(candidate); fitsWidth(width)) {
                line = std::move(candidate);
                lineWidth = width;
                word = {};
            } else {
                push(std::move(line), out, lineWidth);
                line.clear();
            }
        }
        if (!word.empty() || first) {
            lineWidth = breakLongWord(word, out);
            line += word;
        }
        first = false;
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    push(std::move(line), out, lineWidth);
}

// Pushes the longest fitting prefixes (at least one code point each) of a word that starts an
// empty line, leaving in word the rest, which fits or is one code point. Each line starts from
// the count that fitted the line before (the lines of one word are much alike) and gallops
// from there, then searches by halves; it measures prefixes of at most twice its own length,
// so the work grows with the word's length, not with the word squared.
float TextWrapper::breakLongWord(std::string_view& word, TextLayout& out) const {
    if (word.empty()) {
        return 0.0f;
    }
    if (const float width = measure_(word); fitsWidth(width)) {
        return width;  // most words fit whole: one measurement instead of a gallop
    }
    std::size_t guess = 1;
    while (!word.empty()) {
        CodePointEnds ends(word);
        const auto fitsCount = [&](std::size_t n) { return fits(word.substr(0, ends.at(n))); };
        std::size_t fitting = 0;  // code points known to fit
        std::size_t tooMany = 0;  // code points known not to fit, 0 while none is known
        const std::size_t first = ends.upTo(guess);
        if (fitsCount(first)) {
            if (first < guess) {
                return kUnknown;  // the whole rest fits
            }
            fitting = first;
            for (std::size_t step = 1; tooMany == 0; step *= 2) {
                const std::size_t count = ends.upTo(fitting + step);
                if (!fitsCount(count)) {
                    tooMany = count;
                } else if (count < fitting + step) {
                    return kUnknown;  // the whole rest fits
                } else {
                    fitting = count;
                }
            }
        } else {
            tooMany = first;
            for (std::size_t step = 1; fitting == 0 && tooMany > 1; step *= 2) {
                const std::size_t probe = tooMany > step ? tooMany - step : 1;
                (fitsCount(probe) ? fitting : tooMany) = probe;
            }
        }
        while (tooMany - fitting > 1) {
            const std::size_t mid = fitting + (tooMany - fitting) / 2;
            (fitsCount(mid) ? fitting : tooMany) = mid;
        }
        if (fitting == 0) {
            if (ends.upTo(2) == 1) {
                return kUnknown;  // a single code point always takes a line of its own
            }
            fitting = 1;  // one always goes
        }
        guess = fitting;
        const std::size_t cut = ends.at(fitting);
        push(std::string(word.substr(0, cut)), out);
        word.remove_prefix(cut);
    }
    return 0.0f;  // nothing is left
}

void TextWrapper::push(std::string line, TextLayout& out, float width) const {
    if (width < 0.0f) {
        width = line.empty() ? 0.0f : measure_(line);
    }
    out.width = std::max(out.width, width);
    out.lines.push_back(std::move(line));
}

bool TextWrapper::fitsWidth(float width) const {
    // A tiny tolerance so that a width of exactly n characters holds them.
    return width <= wrapWidth_ + 1e-3f;
}

}  // namespace platform
