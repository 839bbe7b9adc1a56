#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ResourceStore;
}

namespace exam {

struct SettingsValues;

// A choice question's key as the app can match it. The page builds a user answer from the
// options that are on, in option order ("AC"), so the key's letters are put in that order and
// each letter kept once: "CA" and "CAC" are read as "AC". A drag question's key is left as
// written: its letters name items field by field, and their order is the answer.
class AnswerKeyOrder {
public:
    // The key of a choice question in option order, each letter once. A key holding anything
    // but the letters A to Z (a ":" group, a space, a small letter) is returned unchanged: no
    // order would make it match, and lint reports it.
    static std::string ordered(std::string_view key);
    // The key names one letter more than once ("AA").
    static bool repeatsALetter(std::string_view key);
    // Every key entry whose bank question is not a drag question, ordered. Entry i is bank
    // question i + 1; a question without a block counts as a choice question.
    static void apply(std::span<const std::string_view> bankLines, std::vector<std::string>& key);
    // The same with the package's own bank (none: the key stays as it is).
    static void applyTo(const platform::ResourceStore& store, SettingsValues& settings);
};

}  // namespace exam
