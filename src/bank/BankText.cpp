/*
 * Loads a bank's text and cuts it into lines, either as owned strings or as views into the
 * caller's text.
 */
#include "bank/BankText.h"

#include "bank/TextUtil.h"
#include "platform/io/ResourceStore.h"

namespace exam {

namespace {

template <class Line>
std::vector<Line> split(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The rest after the last LF is a line even when empty: "a\n" gives "a" and "", and
            // empty text gives one empty line. A CR before the LF stays in its line.
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> splitLines(std::string_view text) {
    return split<std::string>(text);
}

// The views point into text, so its buffer must outlive them.
std::vector<std::string_view> lineViews(std::string_view text) {
    return split<std::string_view>(text);
}

bool isHeadingLine(std::string_view line) {
    constexpr std::string_view kHeading = "Question No";
    // The cheap test first: most lines hold no heading at all.
    const std::size_t at = line.find(kHeading);
    // Only white space may stand before the words, so a mention within a sentence is no heading.
    return at != std::string_view::npos && isWhiteSpaceOnly(line.substr(0, at));
}

std::optional<std::string> loadBankText(const platform::ResourceStore& store,
                                        std::string_view examName) {
    return store.text(examName);
}

}  // namespace exam
