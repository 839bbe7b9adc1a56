// Any text as a whole question bank: the header index answers as the plain scan does, the parse
// of every page stays in bounds and keeps its promises, and the piece lists of its question text
// and explanation are made of the text's own characters, in order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bank/BankHeaderIndex.h"
#include "bank/BankText.h"
#include "bank/PieceList.h"
#include "bank/QuestionParser.h"
#include "bank/TextUtil.h"

namespace {

constexpr std::string_view kHeader = "Question No : ";
constexpr std::size_t kMaxNumbers = 12;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void addNumber(std::vector<std::int32_t>& numbers, std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return;
    }
    auto number = static_cast<std::int32_t>(value);
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
        numbers.push_back(number);
    }
}

// The numbers written after the header text (with their shorter digit prefixes, which the
// header of question 1 shares with 10 to 19), a few fixed edge values, and one from the bytes.
std::vector<std::int32_t> numbersToAsk(std::string_view text) {
    std::vector<std::int32_t> numbers;
    for (std::int64_t fixed : {1, 0, -1, std::numeric_limits<std::int32_t>::max()}) {
        addNumber(numbers, fixed);
    }
    for (std::size_t pos = text.find(kHeader);
         pos != std::string_view::npos && numbers.size() < kMaxNumbers;
         pos = text.find(kHeader, pos + 1)) {
        std::size_t at = pos + kHeader.size();
        bool negative = at < text.size() && text[at] == '-';
        at += negative ? 1 : 0;
        std::int64_t value = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && value < (1ll << 40);
             ++at) {
            value = value * 10 + (text[at] - '0');
            addNumber(numbers, negative ? -value : value);
        }
    }
    std::uint32_t tail = 0;
    for (std::size_t i = text.size() >= 4 ? text.size() - 4 : 0; i < text.size(); ++i) {
        tail = (tail << 8) | static_cast<std::uint8_t>(text[i]);
    }
    addNumber(numbers, static_cast<std::int32_t>(tail));
    return numbers;
}

// Every piece is a stretch of the text after the one before; markers start with "{Q" + n and
// are at most `markerLength` characters; text pieces hold no marker start and are not blank.
void checkPieces(std::string_view text, std::int32_t n, std::size_t markerLength,
                 const std::vector<std::string>& pieces) {
    const std::string start = exam::imageMarkerStart(n);
    std::size_t from = 0;
    for (const std::string& piece : pieces) {
        std::size_t at = text.find(piece, from);
        require(at != std::string_view::npos);
        from = at + piece.size();
        if (piece.starts_with(start)) {
            require(exam::utf8PrefixBytes(piece, markerLength) == piece.size());
            const std::string_view afterBrace = std::string_view(piece).substr(1);
            require(afterBrace.starts_with(exam::questionImageName(piece, n)));
            require(afterBrace.starts_with(exam::explanationImageName(piece, n)));
        } else {
            require(piece.find(start) == std::string::npos);
            require(!exam::isWhiteSpaceOnly(piece));
        }
    }
}

void checkParse(const exam::ParsedQuestion& parsed, std::int32_t page, std::int32_t n,
                std::string_view answer) {
    const std::string pageText = std::to_string(page);
    require(parsed.CurrentQuestinData.starts_with("Q" + pageText + ". "));
    require(parsed.QuestionNo == "Q" + pageText + ".");
    require(parsed.CurrentAnswer == answer);
    require(!parsed.CurrentAnswerListbyLine.empty());
    require(parsed.IsDragQuestion == (parsed.CurrentAnswerListbyLine.front() == "A. Drag"));
    require(exam::trimWhiteSpace(parsed.CurrentExplanation).size() ==
            parsed.CurrentExplanation.size());

    std::vector<std::string> questionPieces;
    bool questionMarker = exam::checkImageExist(parsed.CurrentQuestinData, n, questionPieces);
    require(questionMarker == exam::isImageMarker(parsed.CurrentQuestinData, n));
    checkPieces(parsed.CurrentQuestinData, n, std::to_string(n).size() + 5, questionPieces);

    std::vector<std::string> explanationPieces;
    exam::checkAnswerImageExist(parsed.CurrentExplanation, n, explanationPieces);
    checkPieces(parsed.CurrentExplanation, n, std::to_string(n).size() + 6, explanationPieces);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = exam::splitLines(text);
    const exam::QuestionParser parser(lines);
    const std::string_view answer = lines.front();
    std::int32_t page = 1;
    for (std::int32_t n : numbersToAsk(text)) {
        require(parser.headerIndex().find(n) == exam::BankHeaderIndex::scan(lines, n));
        checkParse(parser.parse(page, n, answer), page, n, answer);
        page = page < 1000 ? page * 7 : std::numeric_limits<std::int32_t>::max();
    }
    return 0;
}
