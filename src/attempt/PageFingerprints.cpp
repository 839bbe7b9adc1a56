/*
 * Turns a list of pages into a small text file and back, and reads, writes or deletes that file
 * beside an attempt. Both directions go through one naming rule, so the file is found again from
 * the attempt name alone. Text read back passes two gates: decode checks its form line by line,
 * then readFor compares it with the bank questions the caller expects. A failure at either gate
 * gives no pages at all and a warning in the log, not a partly filled list.
 */
#include "attempt/PageFingerprints.h"

#include <algorithm>
#include <charconv>

#include "platform/io/Log.h"

namespace exam {
namespace {

constexpr std::string_view kHeader = "question-fingerprints 1";
constexpr std::string_view kHeader2 = "question-fingerprints 2";
// Bounds the count a header may claim before decode allocates for it. The list is sized from that
// number, not from the lines present, so a tiny file could otherwise ask for a huge vector.
constexpr std::size_t kMaxPages = 1u << 20;
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

// Cuts the first line off text, which shrinks with each call. A final newline leaves text empty,
// so decode's loop ends there without an extra blank line. One trailing CR is dropped, so CRLF
// files read the same.
std::string_view nextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::string PageFingerprints::nameFor(std::string_view attemptName) {
    std::string name(attemptName);
    for (const std::string_view word : {std::string_view("Practice"), std::string_view("Exam")}) {
        // Lowering the first letter breaks the match at that position, so searching again from the
        // same place moves on and the loop ends.
        for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at)) {
            name[at] = static_cast<char>(name[at] - 'A' + 'a');
        }
    }
    return name + std::string(kSuffix);
}

bool PageFingerprints::isPageFileName(std::string_view fileName) {
    // The size must be strictly greater, so the bare suffix with no attempt name before it is
    // refused.
    return fileName.size() > kSuffix.size() && fileName.ends_with(kSuffix) &&
           fileName.find("Practice") == std::string_view::npos &&
           fileName.find("Exam") == std::string_view::npos;
}

// Version 2 names the page count and lists only the pages with a question recorded (answered or
// shown), by page index: a large attempt of which a few pages were seen keeps a small file.
//   question-fingerprints 2 20000
//   0 13 9f3a00c1d2e4b5a6
std::string PageFingerprints::encode(std::span<const Page> pages) {
    std::string out(kHeader2);
    out += ' ' + std::to_string(pages.size()) + '\n';
    char hex[17];
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        // Fingerprint 0 means nothing is recorded. The page gets no line, and decode restores it
        // from the count in the header and the default Page.
        if (page.fingerprint == 0) {
            continue;
        }
        out += std::to_string(i);
        out += ' ';
        out += std::to_string(page.bankQuestion);
        out += ' ';
        // A 64-bit value needs at most 16 hex digits and to_chars writes no terminator, so only
        // the returned range may be used. Zeros are padded in front because readPage insists on
        // exactly 16 digits: 0x1f has 2 digits and gets 14 zeros.
        auto [end, ec] = std::to_chars(hex, hex + 16, page.fingerprint, 16);
        const std::size_t digits = static_cast<std::size_t>(end - hex);
        out.append(16 - digits, '0');
        out.append(hex, digits);
        out += '\n';
    }
    return out;
}

namespace {

// "QUESTION FINGERPRINT" (16 hex digits) into page; false when the text is not that.
bool readPage(std::string_view line, PageFingerprints::Page& page) {
    const std::size_t space = line.find(' ');
    const char* first = line.data();
    const char* last = line.data() + line.size();
    const auto number =
        std::from_chars(first, first + std::min(space, line.size()), page.bankQuestion);
    // The number must end exactly at the space and be positive, which rules out "13x" and question
    // 0. In "13 9f3a00c1d2e4b5a6" the space is at 2 and the size is 19, so 19 - 2 - 1 leaves the
    // 16 digits required.
    const bool numberOk = space != std::string_view::npos && number.ec == std::errc{} &&
                          number.ptr == first + space && page.bankQuestion > 0;
    const auto print = numberOk ? std::from_chars(first + space + 1, last, page.fingerprint, 16)
                                : std::from_chars_result{first, std::errc::invalid_argument};
    return numberOk && print.ec == std::errc{} && print.ptr == last &&
           line.size() - space - 1 == 16;
}

}  // namespace

platform::Result<std::vector<PageFingerprints::Page>> PageFingerprints::decode(
    std::string_view text) {
    const std::string_view header = nextLine(text);
    std::vector<Page> pages;
    // Version 2 needs a space and at least one more character after its header text. Without them
    // the line falls through to the version 1 comparison and is refused there.
    const bool sparse = header.starts_with(kHeader2) && header.size() > kHeader2.size() + 1 &&
                        header[kHeader2.size()] == ' ';
    if (sparse) {
        std::size_t count = 0;
        const char* first = header.data() + kHeader2.size() + 1;
        const char* last = header.data() + header.size();
        const auto read = std::from_chars(first, last, count);
        if (read.ec != std::errc{} || read.ptr != last || count > kMaxPages) {
            return platform::Error{"its page count does not read"};
        }
        // Every page starts with fingerprint 0; the lines below fill in only the ones they name.
        pages.resize(count);
    } else if (header != kHeader) {
        return platform::Error{"not a page fingerprint file"};
    }
    for (std::size_t lineNumber = 2; !text.empty(); ++lineNumber) {
        std::string_view line = nextLine(text);
        const auto bad = [&] {
            return platform::Error{"line " + std::to_string(lineNumber) +
                                   " is not a bank question and a fingerprint"};
        };
        Page page;
        if (!sparse) {
            if (!readPage(line, page)) {
                return bad();
            }
            pages.push_back(page);
            continue;
        }
        std::size_t index = 0;
        const std::size_t space = line.find(' ');
        // Without a space, find gives npos; min keeps the end pointer inside the line until the
        // test below refuses it.
        const auto read = std::from_chars(line.data(), line.data() + std::min(space, line.size()), index);
        if (space == std::string_view::npos || read.ec != std::errc{} ||
            read.ptr != line.data() + space || index >= pages.size() ||
            !readPage(line.substr(space + 1), page)) {
            return bad();
        }
        // The index was checked against the header's count above. Lines may come in any order, and
        // a repeated index keeps the last one.
        pages[index] = page;
    }
    return pages;
}

std::optional<std::vector<PageFingerprints::Page>> PageFingerprints::readFor(
    const platform::DataDirectory& data, std::string_view attemptName,
    std::span<const std::int32_t> questions) {
    const std::string name = nameFor(attemptName);
    // An attempt without a page file is an ordinary case, so it is not logged, unlike the failures
    // below.
    if (!data.exists(name)) {
        return std::nullopt;
    }
    auto bytes = data.read(name, kMaxBytes);
    if (!bytes) {
        platform::Log::warn(name + " not read: " + bytes.error().message);
        return std::nullopt;
    }
    auto pages =
        decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!pages) {
        platform::Log::warn(name + " not used: " + pages.error().message);
        return std::nullopt;
    }
    // The sizes are compared first, and same guards the loop, so indexing the pages by i stays in
    // range.
    bool same = pages->size() == questions.size();
    for (std::size_t i = 0; same && i < questions.size(); ++i) {
        const Page& page = (*pages)[i];
        same = page.fingerprint == 0 || page.bankQuestion == questions[i];  // 0: none recorded
    }
    if (!same) {
        platform::Log::warn(name + " not used: its pages are not those of " +
                            std::string(attemptName));
        return std::nullopt;
    }
    return std::move(*pages);
}

platform::Status PageFingerprints::write(platform::DataDirectory& data,
                                         std::string_view attemptName,
                                         std::span<const Page> pages) {
    // The span passed below only views this string, so it has to stay alive until the write
    // returns.
    const std::string text = encode(pages);
    return data.writeAtomic(
        nameFor(attemptName),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

platform::Status PageFingerprints::removeFor(platform::DataDirectory& data,
                                             std::string_view attemptName) {
    const std::string name = nameFor(attemptName);
    // Nothing to delete counts as success, so RetryAttempt can call this for each new attempt
    // without checking first.
    if (!data.exists(name)) {
        return platform::Status::success();
    }
    return data.remove(name);
}

}  // namespace exam
