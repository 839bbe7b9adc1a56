#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace exam {

// Pages whose stored correct answer (selectAnswers, copied from the key when the attempt was
// made) differs from the current key's entry for the page's bank question: the bank's answer
// changed since. Such a page gets a notice; an attempt still running is judged by the current
// key (AttemptState), an evaluated one keeps the key it was judged by.
class KeyChange {
public:
    // Page indexes from 0. Pages whose bank question the key does not hold are left out.
    static std::vector<std::size_t> changedPages(const std::vector<std::int32_t>& selectQuestions,
                                                 const std::vector<std::string>& selectAnswers,
                                                 const std::vector<std::string>& key);
    static bool changed(std::int32_t bankQuestion, const std::string& stored,
                        const std::vector<std::string>& key);
};

}  // namespace exam
