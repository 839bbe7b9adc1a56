/*
 * Compares a user answer with the answer on record, either whole or group by group. For a grouped
 * answer, judge splits the correct answer at its colons and hands the pieces in order to one
 * GroupJudge, which moves forward through the user answer as it goes, so each group must be passed
 * once and from left to right. The logged flag changes what is written to the log, not the
 * verdict.
 */
#include "attempt/AnswerCheck.h"

#include <string>

#include "bank/TextUtil.h"
#include "platform/io/Log.h"

namespace exam {

namespace {

// One character of the text at a byte position: its bytes. An invalid byte is a character of
// its own, so two different invalid bytes never compare equal.
std::string_view charAt(std::string_view text, std::size_t pos) {
    // The result is a view into text, not a copy. The loops here step by its size, so a length of
    // zero would keep them from ending.
    return text.substr(pos, decodeUtf8At(text, pos).length);
}

bool containsChar(std::string_view text, std::string_view c) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view here = charAt(text, pos);
        if (here == c) {
            return true;
        }
        pos += here.size();
    }
    return false;
}

std::size_t charCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        pos += decodeUtf8At(text, pos).length;
    }
    return count;
}

class GroupJudge {
public:
    GroupJudge(std::string_view userAnswer, bool logged) : user_(userAnswer), logged_(logged) {}

    // Judges the next group against the next stretch of the user answer.
    bool next(std::string_view group, std::size_t index) {
        const std::size_t length = charCount(group);
        // Lengths count characters but start_ counts bytes: a group of one two-byte letter and one
        // ASCII letter has length 2, and the same answer from the user takes 3 bytes.
        const std::size_t bytes = utf8PrefixBytes(user_.substr(start_), length);
        const std::string_view stretch = user_.substr(start_, bytes);
        const bool complete = charCount(stretch) == length;
        start_ += bytes;
        if (logged_) {
            platform::Log::info("User Answer Group " + std::to_string(index) + ":" +
                                std::string(stretch));
            platform::Log::info("Correct Answer Group " + std::to_string(index) + ":" +
                                std::string(group));
        }
        // The length test is needed beside the search: for the group "AA", a stretch cut short to
        // "A" holds every character of the group but counts 1 instead of 2. The search runs first,
        // so its log lines appear for a short stretch too.
        return holdsEvery(stretch, group) && complete;
    }

private:
    bool holdsEvery(std::string_view stretch, std::string_view group) const {
        for (std::size_t pos = 0; pos < group.size();) {
            const std::string_view c = charAt(group, pos);
            const bool found = containsChar(stretch, c);
            if (logged_) {
                platform::Log::info(std::string(stretch) + (found ? " contain " : " not contain ") +
                                    std::string(c));
            }
            if (!found) {
                return false;
            }
            pos += c.size();
        }
        return true;
    }

    std::string_view user_;
    std::size_t start_ = 0;
    bool logged_;
};

}  // namespace

bool AnswerCheck::checkIfAnswerCorrect(std::string_view userAnswer,
                                       std::string_view correctAnswer) {
    return judge(userAnswer, correctAnswer, true);
}

std::vector<bool> AnswerCheck::judgePages(const std::vector<std::string>& userAnswers,
                                          const std::vector<std::string>& selectAnswers) {
    std::vector<bool> correct(userAnswers.size(), false);
    for (std::size_t i = 0; i < userAnswers.size() && i < selectAnswers.size(); ++i) {
        correct[i] = checkIfAnswerCorrect(userAnswers[i], selectAnswers[i]);
    }
    return correct;
}

bool AnswerCheck::judge(std::string_view userAnswer, std::string_view correctAnswer, bool logged) {
    if (correctAnswer.find(':') == std::string_view::npos) {
        return userAnswer == correctAnswer;
    }
    // Without this, a correct answer made of empty groups, such as ":", would accept an empty user
    // answer.
    if (userAnswer.empty()) {
        return false;
    }
    GroupJudge groups(userAnswer, logged);
    std::size_t index = 0;
    for (std::size_t from = 0;; ++index) {
        const std::size_t colon = correctAnswer.find(':', from);
        // After the last colon, colon is npos and the count becomes huge; substr cuts it to the
        // rest of the text. For "AB:C" the groups are "AB", then "C".
        if (!groups.next(correctAnswer.substr(from, colon - from), index)) {
            return false;
        }
        if (colon == std::string_view::npos) {
            return true;
        }
        from = colon + 1;
    }
}

}  // namespace exam
