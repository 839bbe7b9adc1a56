/*
 * Runs a table of file names through two steps: listOf picks the practice list, the exam list or
 * neither, and attemptName then cuts the name so that it begins at the first occurrence of that
 * list's word.
 */
#include "start/HistoryFileName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace exam {
namespace {

struct Case {
    std::string fileName;
    std::optional<AttemptKind> list;
    // Not compared where list is nullopt, since there is no word to cut at.
    std::string name;
};

TEST(HistoryFileName, ChoosesTheListAndCutsTheName) {
    const std::vector<Case> cases = {
        {"Practice-3", AttemptKind::Practice, "Practice-3"},
        {"Exam-1", AttemptKind::Exam, "Exam-1"},
        {"Practice-10", AttemptKind::Practice, "Practice-10"},
        {"old-Exam-2", AttemptKind::Exam, "Exam-2"},
        {"MyPractice-4", AttemptKind::Practice, "Practice-4"},
        {"Exam-Practice-1", AttemptKind::Practice, "Practice-1"},  // both words: practice
        {"Practice-Exam-1", AttemptKind::Practice, "Practice-Exam-1"},
        {"Exam-1-Exam", AttemptKind::Exam, "Exam-1-Exam"},  // the first occurrence
        {"FeatureImage.png", std::nullopt, ""},
        {"exam-1", std::nullopt, ""},  // case-sensitive
        {"practice-1", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const std::optional<AttemptKind> list = HistoryFileName::listOf(c.fileName);
        EXPECT_EQ(list, c.list) << c.fileName;
        // The chosen list decides the cut: Exam-Practice-1 goes to practice and loses its first
        // five characters, while Practice-Exam-1 stays whole.
        if (list) {
            EXPECT_EQ(HistoryFileName::attemptName(c.fileName, *list), c.name) << c.fileName;
        }
    }
}

}  // namespace
}  // namespace exam
