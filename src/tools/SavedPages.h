#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/DataDirectory.h"

namespace exam {

// The saved answers that a new version of a bank would show on other questions: pages of the
// data folder's attempts whose bank question (they go by its number) is no longer the question
// the answer was given on. Each page is taken as answered on what its page file says, or, for
// an attempt without one, on the old bank's question of that number.
class SavedPages {
public:
    struct Moved {
        std::string attempt;
        std::size_t page = 0;  // from 1
        std::int32_t bankQuestion = 0;
        std::string answer;
        std::string nowText;  // the new bank's question of that number, empty when it has none
    };
    struct Result {
        std::vector<Moved> moved;
        std::size_t attempts = 0;  // attempts read
        std::vector<std::string> unreadable;
    };

    static Result find(const platform::DataDirectory& data, const std::vector<std::string>& before,
                       const std::vector<std::string>& after);
    static std::vector<std::string> report(const Result& result);
    static nlohmann::json toJson(const Result& result);
};

}  // namespace exam
