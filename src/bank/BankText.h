#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ResourceStore;
}

namespace exam {

// The question bank as lines: split at every LF and nothing else (CR, spaces and empty lines
// stay). A text ending in LF gives a last, empty line.
std::vector<std::string> splitLines(std::string_view text);
// The same lines as views into the text, which must outlive them: no copy of the bank.
std::vector<std::string_view> lineViews(std::string_view text);

// A line that ends a block: it starts, after any white space, with "Question No" (a block
// header "Question No : 12", or the bank's closing line "Question No : End"). "Question No"
// later in a line is text.
bool isHeadingLine(std::string_view line);

// The bank text resource of that name, whole (lineViews splits it); none when it is missing.
std::optional<std::string> loadBankText(const platform::ResourceStore& store,
                                        std::string_view examName);

}  // namespace exam
