/*
 * Compares two states of a question bank and tells what became of each question. Lines are parsed
 * into questions, which are then paired first by equal text and next by edit distance; what stays
 * unpaired counts as added or removed. Each pair becomes an entry with its differences and a word
 * diff, and a later step finds unchanged questions that left their old order. Entries follow the
 * order of the new bank, with the removed questions at the end. The text report and the JSON are
 * both made from these entries and take a number above zero as the sign that a side has the
 * question.
 */
#include "tools/BankDiff.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "bank/TextUtil.h"
#include "tools/CompareQuestions.h"
#include "tools/collectAnswers.h"

namespace exam {
namespace {

constexpr std::string_view kHeader = "Question No : ";
// Word diffs beyond this many word pairs show the two texts whole instead.
constexpr std::size_t kMaxWordPairs = 4'000'000;
// Pairs of unmatched questions compared by edit distance at most; beyond, only by number.
constexpr std::size_t kMaxPairs = 40'000;
// Counted in bytes, so a text with multi-byte characters shows fewer than 80 of them.
constexpr std::size_t kShownCharacters = 80;

bool contains(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

// The header may stand anywhere in the line, but a digit must follow it directly, else the line
// starts no question.
std::optional<std::int32_t> headerNumber(std::string_view line) {
    const auto at = line.find(kHeader);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t number = 0;
    std::size_t k = at + kHeader.size();
    // The bound is tested before each step, so the value ends at 999,999,999 at most and fits an
    // int32. Further digits are ignored: "12345678901" gives 123456789.
    for (; k < line.size() && line[k] >= '0' && line[k] <= '9' && number < 100'000'000; ++k) {
        number = number * 10 + (line[k] - '0');
    }
    if (k == at + kHeader.size()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

// Splits at spaces only, and a run of spaces yields no empty word. The views point into the
// caller's text, which must outlive the result.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && text[start] == ' ') {
            ++start;
        }
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        start = end;
    }
    return out;
}

// The separator is left out while the result is still empty, so empty parts at the front add none:
// "", "x" gives just "x".
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : std::string(separator)) + part;
    }
    return out;
}

std::string shortened(const std::string& text) {
    if (text.size() <= kShownCharacters) {
        return text;
    }
    std::size_t cut = kShownCharacters;
    // Bytes of the form 10xxxxxx continue a character. With a three-byte character at bytes 79 to
    // 81, the cut moves back from 80 to 79 and drops that character whole. Reading text[cut] is in
    // range because the text is longer than the limit here.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 sequence
    }
    return text.substr(0, cut) + "…";
}

// Only text and options decide between reworded and unchanged. A pair that differs just in its
// answer or explanation stays Unchanged and carries the difference in its other fields.
BankDiff::Entry pairEntry(const BankDiff::Question& before, const BankDiff::Question& after,
                          double similarity) {
    BankDiff::Entry entry;
    entry.oldNumber = before.number;
    entry.newNumber = after.number;
    entry.similarity = similarity;
    entry.textChanged = before.text != after.text;
    entry.optionsChanged = before.options != after.options;
    entry.oldAnswer = before.answer;
    entry.newAnswer = after.answer;
    entry.explanationChanged = before.explanation != after.explanation;
    if (entry.textChanged || entry.optionsChanged) {
        entry.change = BankDiff::Change::Reworded;
        // Also filled when only the options differ; the text then comes out without marks.
        entry.markedText = BankDiff::markWords(before.text, after.text);
        if (entry.optionsChanged) {
            // The bar between options has spaces round it, so the word diff treats it as a word of
            // its own and the borders between options stay visible.
            entry.markedOptions =
                BankDiff::markWords(joined(before.options, " | "), joined(after.options, " | "));
        }
    } else {
        entry.change = BankDiff::Change::Unchanged;
    }
    return entry;
}

// Marks as moved the unchanged questions whose order against the others changed: those outside
// a longest run of matched questions that keeps its old order. The rest only took a new
// number, as every question after a removed one does.
void markMoved(std::vector<BankDiff::Entry>& entries) {
    // Added entries have no old number and cannot be in or out of the old order, so only pairs
    // take part. The entries must be in the new bank's order.
    std::vector<std::size_t> matched;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].oldNumber > 0 && entries[k].newNumber > 0) {
            matched.push_back(k);
        }
    }
    // Longest increasing subsequence of the old numbers, in new order (patience sorting).
    std::vector<std::size_t> tails;  // indexes into matched
    // The place in tails stands for a run length: tails[n] is the end of the run of n + 1
    // questions whose last old number is smallest so far. previous links each question to the one
    // before it in its run.
    std::vector<std::optional<std::size_t>> previous(matched.size());
    for (std::size_t i = 0; i < matched.size(); ++i) {
        // Old numbers 1, 4, 2, 3, 5 in new order: 2 replaces 4 as the end of a run of two, then 3
        // and 5 extend it. The longest run is 1, 2, 3, 5, so old question 4 is the one that moved.
        const std::int32_t number = entries[matched[i]].oldNumber;
        const auto at = std::lower_bound(tails.begin(), tails.end(), number,
                                         [&](std::size_t t, std::int32_t value) {
                                             return entries[matched[t]].oldNumber < value;
                                         });
        if (at != tails.begin()) {
            previous[i] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> inOrder(matched.size(), false);
    std::optional<std::size_t> i;
    if (!tails.empty()) {
        i = tails.back();
    }
    // tails itself need not be one real run, as its ends may come from different ones. Following
    // the links back from the last end gives the members of a single run.
    for (; i; i = previous[*i]) {
        inOrder[*i] = true;
    }
    for (std::size_t k = 0; k < matched.size(); ++k) {
        BankDiff::Entry& entry = entries[matched[k]];
        // A reworded question out of order stays Reworded, since an entry has one kind; the report
        // still names its old number.
        if (!inOrder[k] && entry.change == BankDiff::Change::Unchanged) {
            entry.change = BankDiff::Change::Moved;
        }
    }
}

}  // namespace

// Makes one question from each numbered header and the lines up to the next line that holds
// "Question No". Lines before the first header are ignored.
std::vector<BankDiff::Question> BankDiff::questions(const std::vector<std::string>& lines) {
    std::vector<Question> out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto number = headerNumber(lines[k]);
        if (!number) {
            continue;
        }
        Question question;
        question.number = *number;
        std::vector<std::string> text;
        std::vector<std::string> explanation;
        // The part only moves forward: text until a line with "A. ", options until a line with
        // "Answer : ", and the rest is explanation. An "Answer : " line before any option counts
        // as text.
        enum { Text, Options, Rest } part = Text;
        std::size_t line = k + 1;
        for (; line < lines.size() && !contains(lines[line], "Question No"); ++line) {
            const std::string& current = lines[line];
            // The part changes before the line is stored, so the line with the first option goes
            // to the options.
            if (part == Text && contains(current, "A. ")) {
                part = Options;
            }
            if (part == Options && contains(current, "Answer : ")) {
                question.answer = collectAnswers::answerOf(current);
                part = Rest;
                // Keeps the answer line itself out of the explanation.
                continue;
            }
            const std::string trimmed(trimWhiteSpace(current));
            if (trimmed.empty()) {
                continue;
            }
            (part == Text ? text : part == Options ? question.options : explanation)
                .push_back(trimmed);
        }
        question.text = joined(text, " ");
        question.explanation = joined(explanation, " ");
        out.push_back(std::move(question));
        // The outer loop's increment then lands on the line that ended this question, which may be
        // the next header. Without the step back every second question would be lost.
        k = line - 1;
    }
    return out;
}

// Matches each question at most once. Exact matches go first, so that a question merely similar to
// another cannot take the partner of one that kept its text.
std::vector<BankDiff::Entry> BankDiff::compare(const std::vector<Question>& before,
                                               const std::vector<Question>& after) {
    std::vector<std::optional<std::size_t>> matchOfNew(after.size());
    std::vector<bool> oldMatched(before.size(), false);
    std::vector<double> similarityOfNew(after.size(), 1.0);
    const auto match = [&](std::size_t o, std::size_t n, double similarity) {
        matchOfNew[n] = o;
        oldMatched[o] = true;
        similarityOfNew[n] = similarity;
    };
    // 1. The same text: unchanged or moved (the nearest number first).
    std::map<std::string_view, std::vector<std::size_t>> newByText;
    // Texts can repeat, so each maps to a list. The keys are views into after, which stays
    // unchanged throughout.
    for (std::size_t n = 0; n < after.size(); ++n) {
        newByText[after[n].text].push_back(n);
    }
    for (std::size_t o = 0; o < before.size(); ++o) {
        auto it = newByText.find(before[o].text);
        if (it == newByText.end()) {
            continue;
        }
        auto& candidates = it->second;
        // For old question 5 and new candidates 3 and 6 the distances are 2 and 1, so 6 is taken.
        // On a tie the earlier candidate wins.
        const auto best = std::min_element(candidates.begin(), candidates.end(),
                                           [&](std::size_t a, std::size_t b) {
                                               return std::abs(after[a].number - before[o].number) <
                                                      std::abs(after[b].number - before[o].number);
                                           });
        // The list is empty when earlier old questions with this text took all the new ones; this
        // one then goes on to the second step.
        if (best != candidates.end()) {
            // Must come before the erase, which invalidates best. The similarity covers the text
            // alone, so a pair with changed options is reported as reworded yet 100% alike.
            match(o, *best, 1.0);
            candidates.erase(best);
        }
    }
    // 2. The rest by edit distance, the most alike pairs first.
    std::vector<std::size_t> oldLeft;
    std::vector<std::size_t> newLeft;
    for (std::size_t o = 0; o < before.size(); ++o) {
        if (!oldMatched[o]) {
            oldLeft.push_back(o);
        }
    }
    for (std::size_t n = 0; n < after.size(); ++n) {
        if (!matchOfNew[n]) {
            newLeft.push_back(n);
        }
    }
    // 200 by 200 leftovers make exactly 40,000 pairs and are all compared. Beyond that only pairs
    // with the same number are, which keeps the costly distance from growing with the product.
    const bool allPairs = oldLeft.size() * newLeft.size() <= kMaxPairs;
    std::vector<std::tuple<double, std::size_t, std::size_t>> pairs;
    for (std::size_t o : oldLeft) {
        for (std::size_t n : newLeft) {
            if (!allPairs && before[o].number != after[n].number) {
                continue;
            }
            // The distance is at least the difference of the lengths.
            const std::size_t shorter = std::min(before[o].text.size(), after[n].text.size());
            const std::size_t longer = std::max(before[o].text.size(), after[n].text.size());
            // Lengths of 60 and 100 need at least 40 edits, so such a pair can be at most 60%
            // alike. Pairs ruled out by length alone skip the distance calculation.
            if (longer > 0 &&
                static_cast<double>(shorter) < kSameQuestion * static_cast<double>(longer)) {
                continue;
            }
            const double similarity =
                CompareQuestions::LevenshteinDistancePercent(before[o].text, after[n].text);
            if (similarity >= kSameQuestion) {
                pairs.emplace_back(similarity, o, n);
            }
        }
    }
    // Stable, so equally similar pairs stay in order of old and then new position, and the result
    // is the same on each run.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
    for (const auto& [similarity, o, n] : pairs) {
        // Either side may have been taken by a more similar pair earlier in the list.
        if (!oldMatched[o] && !matchOfNew[n]) {
            match(o, n, similarity);
        }
    }

    std::vector<Entry> entries;
    for (std::size_t n = 0; n < after.size(); ++n) {
        if (matchOfNew[n]) {
            entries.push_back(pairEntry(before[*matchOfNew[n]], after[n], similarityOfNew[n]));
        } else {
            // No old number or old answer is set, and the text is given whole, without marks.
            Entry added;
            added.change = Change::Added;
            added.newNumber = after[n].number;
            added.newAnswer = after[n].answer;
            added.similarity = 0.0;
            added.markedText = after[n].text;
            entries.push_back(std::move(added));
        }
    }
    // Runs while the entries are still in the new bank's order, before the removed questions are
    // appended.
    markMoved(entries);
    for (std::size_t o = 0; o < before.size(); ++o) {
        if (!oldMatched[o]) {
            Entry removed;
            removed.change = Change::Removed;
            removed.oldNumber = before[o].number;
            removed.oldAnswer = before[o].answer;
            removed.similarity = 0.0;
            removed.markedText = before[o].text;
            entries.push_back(std::move(removed));
        }
    }
    return entries;
}

// Marks removed words as [-...-] and added ones as {+...+}: "a b c" against "a x c" gives "a
// [-b-]{+x+} c". Words are joined again by single spaces, so a difference in spacing alone does
// not show.
std::string BankDiff::markWords(std::string_view before, std::string_view after) {
    const auto a = words(before);
    const auto b = words(after);
    // The table below needs a cell per word pair; four million of 32 bits are about 16 MB.
    if (a.size() * b.size() > kMaxWordPairs) {
        return "[-" + std::string(before) + "-]{+" + std::string(after) + "+}";
    }
    // Longest common subsequence of words, from the ends.
    std::vector<std::vector<std::uint32_t>> common(a.size() + 1,
                                                   std::vector<std::uint32_t>(b.size() + 1, 0));
    // common[i][j] is the number of words shared, in order, by a from i on and b from j on. The
    // extra row and column stay zero for an ended text. Both loops run backwards because each cell
    // needs the ones after it.
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::vector<std::string> out;
    std::vector<std::string_view> removed;
    std::vector<std::string_view> added;
    // Collects a whole run of changes into one mark pair, removed words first, and empties both
    // lists for the next run.
    const auto flush = [&] {
        const auto join = [](const std::vector<std::string_view>& list) {
            std::string text;
            for (std::string_view word : list) {
                text += (text.empty() ? "" : " ") + std::string(word);
            }
            return text;
        };
        std::string change;
        if (!removed.empty()) {
            change += "[-" + join(removed) + "-]";
        }
        if (!added.empty()) {
            change += "{+" + join(added) + "+}";
        }
        if (!change.empty()) {
            out.push_back(std::move(change));
        }
        removed.clear();
        added.clear();
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        // A shared word ends the current run of changes. Otherwise the step goes where more shared
        // words remain, and a tie removes before it adds. The size tests come first so that the
        // table is not read past its last row or column.
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            flush();
            out.emplace_back(a[i]);
            ++i;
            ++j;
        } else if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1])) {
            removed.push_back(a[i++]);
        } else {
            added.push_back(b[j++]);
        }
    }
    // Changes at the very end have no shared word after them to write them out.
    flush();
    return joined(out, " ");
}

const char* BankDiff::changeName(Change change) {
    switch (change) {
        case Change::Unchanged:
            return "unchanged";
        case Change::Reworded:
            return "reworded";
        case Change::Moved:
            return "moved";
        case Change::Added:
            return "added";
        case Change::Removed:
            return "removed";
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets compilers
    // warn about a kind that is not handled.
    return "";
}

std::vector<std::string> BankDiff::report(const std::vector<Entry>& entries, bool all) {
    std::vector<std::string> lines;
    std::map<Change, std::size_t> counts;
    std::size_t answerChanges = 0;
    std::size_t explanationChanges = 0;
    std::size_t renumbered = 0;
    for (const Entry& entry : entries) {
        // Counted before any entry is skipped, so the summary line covers unchanged questions that
        // are not listed.
        ++counts[entry.change];
        std::string line;
        const std::string from = "Q" + std::to_string(entry.oldNumber);
        const bool newNumber = entry.oldNumber != entry.newNumber;
        switch (entry.change) {
            case Change::Unchanged:
                renumbered += newNumber ? 1 : 0;
                if (!all && entry.same()) {
                    // Goes on to the next entry of the loop, not just out of the switch, so no
                    // line is added.
                    continue;
                }
                line = "Q" + std::to_string(entry.newNumber) +
                       (newNumber ? ": renumbered (was " + from + ")" : ": unchanged");
                break;
            case Change::Moved:
                line = "Q" + std::to_string(entry.newNumber) + ": moved from " + from;
                break;
            case Change::Reworded: {
                // Rounded down, so that 0.996 shows as 99% and not as a full match.
                const int percent = static_cast<int>(std::floor(entry.similarity * 100.0));
                line = "Q" + std::to_string(entry.newNumber) + ": reworded (" +
                       std::to_string(percent) + "% alike" + (newNumber ? ", was " + from : "") +
                       ")";
                if (entry.textChanged) {
                    line += ": " + entry.markedText;
                }
                if (entry.optionsChanged) {
                    line += "; options: " + entry.markedOptions;
                }
                break;
            }
            case Change::Added:
                line = "Q" + std::to_string(entry.newNumber) +
                       ": added: " + shortened(entry.markedText);
                break;
            case Change::Removed:
                line = "removed: old " + from + ": " + shortened(entry.markedText);
                break;
        }
        if (entry.answerChanged()) {
            ++answerChanges;
            line += "; answer " + entry.oldAnswer + " -> " + entry.newAnswer;
        }
        // Counts only for a pair; an added or removed question has no other explanation to compare
        // with.
        if (entry.explanationChanged && entry.oldNumber > 0 && entry.newNumber > 0) {
            ++explanationChanges;
            line += "; explanation changed";
        }
        lines.push_back(std::move(line));
    }
    // Renumbered questions are also counted as Unchanged, so they are taken out here: 10 unchanged
    // with 3 renumbered print as 7 and 3. A kind that did not occur reads as zero.
    lines.push_back("diff: " + std::to_string(counts[Change::Unchanged] - renumbered) +
                    " unchanged, " + std::to_string(renumbered) + " renumbered, " +
                    std::to_string(counts[Change::Reworded]) + " reworded, " +
                    std::to_string(counts[Change::Moved]) + " moved, " +
                    std::to_string(counts[Change::Added]) + " added, " +
                    std::to_string(counts[Change::Removed]) + " removed, " +
                    std::to_string(answerChanges) + " answer changes, " +
                    std::to_string(explanationChanges) + " explanation changes");
    return lines;
}

// False for an empty list, as there is nothing that could differ.
bool BankDiff::differ(const std::vector<Entry>& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return !e.same(); });
}

nlohmann::json BankDiff::toJson(const std::vector<Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries) {
        // The nested braces make an object with one member; a single pair of braces would make an
        // array of two strings.
        nlohmann::json item = {{"change", changeName(entry.change)}};
        // A side without the question is written as null, so readers can tell it from a real
        // number; the answers below follow the same rule.
        item["old"] = entry.oldNumber > 0 ? nlohmann::json(entry.oldNumber) : nlohmann::json();
        item["new"] = entry.newNumber > 0 ? nlohmann::json(entry.newNumber) : nlohmann::json();
        // Kept as the full fraction, unlike the whole percent of the text report.
        item["similarity"] = entry.similarity;
        item["textChanged"] = entry.textChanged;
        item["optionsChanged"] = entry.optionsChanged;
        item["oldAnswer"] =
            entry.oldNumber > 0 ? nlohmann::json(entry.oldAnswer) : nlohmann::json();
        item["newAnswer"] =
            entry.newNumber > 0 ? nlohmann::json(entry.newAnswer) : nlohmann::json();
        item["answerChanged"] = entry.answerChanged();
        item["explanationChanged"] = entry.explanationChanged;
        // An unchanged question usually has no marked text, and the member is then left out
        // instead of being written empty.
        if (!entry.markedText.empty()) {
            item["text"] = entry.markedText;
        }
        if (entry.optionsChanged) {
            item["options"] = entry.markedOptions;
        }
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace exam
