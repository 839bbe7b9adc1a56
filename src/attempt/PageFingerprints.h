#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/DataDirectory.h"
#include "platform/io/Result.h"

namespace exam {

// The file beside an attempt file that says which bank question each saved page was answered
// on: per page its bank question and that question's fingerprint. The attempt file itself keeps
// the format its other readers know. Its name holds neither attempt word ("Practice-3" has
// "practice-3.pages"), so that no reader that goes by the words takes it for an attempt.
//
//   question-fingerprints 2 175      (the attempt's page count)
//   0 13 9f3a00c1d2e4b5a6           (page index, bank question, fingerprint)
//   ...
// Only pages with a question recorded (answered or shown) have a line; the others read back
// with fingerprint 0. Files of version 1 (a line per page, "13 9f3a...") read too.
class PageFingerprints {
public:
    struct Page {
        std::int32_t bankQuestion = 0;
        std::uint64_t fingerprint = 0;
        bool operator==(const Page&) const = default;
    };

    static constexpr std::string_view kSuffix = ".pages";

    static std::string nameFor(std::string_view attemptName);
    // Whether the name is one that nameFor gives.
    static bool isPageFileName(std::string_view fileName);

    static std::string encode(std::span<const Page> pages);
    static platform::Result<std::vector<Page>> decode(std::string_view text);

    // The companion of the attempt, when it is there, readable and holds exactly these pages'
    // bank questions; none otherwise (one left by another attempt of the same name, say).
    static std::optional<std::vector<Page>> readFor(const platform::DataDirectory& data,
                                                    std::string_view attemptName,
                                                    std::span<const std::int32_t> questions);
    static platform::Status write(platform::DataDirectory& data, std::string_view attemptName,
                                  std::span<const Page> pages);
    // Deletes the companion if there is one.
    static platform::Status removeFor(platform::DataDirectory& data, std::string_view attemptName);
};

}  // namespace exam
