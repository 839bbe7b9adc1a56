#pragma once

#include <cstdint>
#include <string_view>

#include "bank/QuestionParser.h"

namespace exam {

// What identifies a bank question to the answers saved for it: a 64-bit FNV-1a hash of its text
// and its options, white space runs taken as one space. Its number, its answer and its
// explanation are left out, so a renumbered question keeps its fingerprint and a reworded one
// gets another.
class QuestionFingerprint {
public:
    static std::uint64_t of(const QuestionParser& parser, std::int32_t bankQuestion);
    static std::uint64_t ofText(std::string_view text, std::string_view options);
};

}  // namespace exam
