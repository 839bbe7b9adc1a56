#include "bank/BankText.h"

#include "platform/io/ResourceStore.h"

namespace exam {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::vector<std::string>> loadBankLines(const platform::ResourceStore& store,
                                                      std::string_view examName) {
    auto text = store.text(examName);
    if (!text) {
        return std::nullopt;
    }
    return splitLines(*text);
}

}  // namespace exam
