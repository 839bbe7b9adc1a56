#pragma once

#include <cstdint>
#include <string>

namespace exam {

// A topic of the exam: a range of bank question numbers, and optionally the share in percent
// of an exam's questions that is drawn from it.
struct ExamDomain {
    static constexpr std::int32_t kNoShare = -1;

    std::string Name;
    std::int32_t First = 1;
    std::int32_t Last = 1;
    std::int32_t ExamShare = kNoShare;

    bool contains(std::int32_t bankQuestion) const {
        return bankQuestion >= First && bankQuestion <= Last;
    }
    bool hasShare() const { return ExamShare != kNoShare; }
    std::int32_t size() const { return Last - First + 1; }

    bool operator==(const ExamDomain&) const = default;
};

}  // namespace exam
