/*
 * Runs AttemptState against a temporary data folder, from numbering and drawing a new attempt to
 * saving it and opening it again. Load either creates a numbered attempt and writes it at once or
 * opens an existing file, and Save writes the current fields back. The tests compare three places
 * that have to agree: the public fields of the state, settings.saveFileName, and the files in the
 * folder. Failures of the disk are simulated through the fault hook of DataDirectory, and refused
 * operations must leave all three places unchanged. Two further tests look at the random draw
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptReader.h"
#include "attempt/AttemptState.h"
#include "attempt/DomainDraw.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "support/TempDir.h"

using exam::AttemptFile;
using exam::AttemptState;
using exam::ExamData;
using platform::DataDirectory;
using testing_support::FileStamp;
using testing_support::stampOf;

namespace {

using Snapshot = std::map<std::string, std::string>;

// A valid record on page 2 of 3. Its key entries match the key the fixture configures for
// questions 5, 1 and 767, so opening it gives back an equal record. Tests for refused records
// start from this one and break one thing.
ExamData threePages() {
    return ExamData{2,     {"B", "", "A:C"}, {true, false, true}, {5, 1, 767}, {"K5", "K1", "K767"},
                    false, 8765.4321f};
}

// The state works on the fixture's own settings and folder, so a test can change a setting after
// construction and the next Load sees it.
class AttemptStateTest : public ::testing::Test {
protected:
    AttemptStateTest() : data(dir.path() / "data"), state(settings, data) {
        // A fixed seed makes the exam draws the same on each run.
        state.seed(7);
        // Entries that name their question show which key entry each page took.
        for (std::size_t i = 0; i < settings.QuestionAnswers.size(); ++i) {
            // Questions count from 1 and the vector from 0, so index 766 holds "K767".
            settings.QuestionAnswers[i] = "K" + std::to_string(i + 1);
        }
    }

    // The name goes in twice, as the setting and as the argument of Load. On success Load leaves
    // the name of the attempt's file in settings.saveFileName.
    platform::Status start(const std::string& name) {
        settings.startFileName = name;
        return state.Load(name);
    }

    // Decodes the file without going through AttemptState, so a fault in its own reading cannot
    // hide one in its writing. If the read or the decoding fails, the test is marked failed and an
    // empty record comes back, so the caller's comparison can still run.
    ExamData onDisk(const std::string& name) {
        auto bytes = data.read(name);
        EXPECT_TRUE(bytes.ok()) << name;
        auto record = AttemptFile::decode(bytes.ok() ? *bytes : std::vector<std::uint8_t>{});
        EXPECT_TRUE(record.ok()) << name;
        return record.ok() ? *record : ExamData{};
    }

    // Writes through the temporary directory and not through data, so tests can plant names and
    // contents that Save would refuse.
    void put(const std::string& name, const std::string& bytes) const {
        dir.write("data/" + name, bytes);
    }
    void put(const std::string& name, const ExamData& record) const {
        auto bytes = AttemptFile::encode(record);
        put(name, std::string(bytes.begin(), bytes.end()));
    }

    // Every entry of the data folder, temporary files included, with its content.
    Snapshot folder() const {
        // The map sorts by name, so two snapshots compare equal whatever order the directory is
        // walked in.
        Snapshot files;
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            files[entry.path().filename().string()] = testing_support::readFile(entry.path());
        }
        return files;
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The data folder needs the path of dir, and the state is given settings and data.
    testing_support::TempDir dir;
    DataDirectory data;
    exam::SettingsValues settings;
    AttemptState state;
    platform::LogCapture log;
};

}  // namespace

TEST_F(AttemptStateTest, NewPracticeWalksTheBankInOrderAndIsOnDiskAtOnce) {
    ASSERT_TRUE(start("NewPractice").ok());

    EXPECT_EQ(settings.saveFileName, "Practice-1");
    EXPECT_EQ(state.QuestionsCount, 767);
    EXPECT_EQ(state.currentQuestion, 1);
    // Practice takes the whole bank unshuffled, so the expected pages are 1, 2 and so on up to
    // 767.
    std::vector<std::int32_t> bankOrder(767);
    std::iota(bankOrder.begin(), bankOrder.end(), 1);
    EXPECT_EQ(state.selectQuestions, bankOrder);
    EXPECT_EQ(state.UserAnswers, std::vector<std::string>(767));
    EXPECT_EQ(state.markQuestions, std::vector<bool>(767, false));
    EXPECT_EQ(state.selectAnswers, settings.QuestionAnswers);
    EXPECT_EQ(state.selectAnswers.front(), "K1");
    EXPECT_EQ(state.selectAnswers.back(), "K767");
    EXPECT_FALSE(state.IsEvaluated);
    EXPECT_EQ(state.leftTime, 0.0f);
    // No Save was called, so the file must come from Load itself.
    EXPECT_EQ(onDisk("Practice-1"), state.examData());
    EXPECT_TRUE(log.contains("No Save File"));
    EXPECT_TRUE(log.contains("Questions Count:767"));
    EXPECT_FALSE(log.contains("Exist Save File"));
}

TEST_F(AttemptStateTest, NewExamDrawsDistinctQuestionsAndIsOnDiskAtOnce) {
    ASSERT_TRUE(start("NewExam").ok());

    EXPECT_EQ(settings.saveFileName, "Exam-1");
    EXPECT_EQ(state.QuestionsCount, 175);
    ASSERT_EQ(state.selectQuestions.size(), 175u);
    std::set<std::int32_t> distinct(state.selectQuestions.begin(), state.selectQuestions.end());
    // A set of 175 values from 175 pages means that no question repeats. The set is sorted, so its
    // first and last element bound all the others.
    EXPECT_EQ(distinct.size(), 175u);
    EXPECT_GE(*distinct.begin(), 1);
    EXPECT_LE(*distinct.rbegin(), 767);
    for (std::size_t i = 0; i < 175; ++i) {
        // The key must follow the drawn question and not the page: if page 1 shows question 215,
        // its entry is "K215".
        EXPECT_EQ(state.selectAnswers[i], "K" + std::to_string(state.selectQuestions[i]));
    }
    EXPECT_EQ(state.leftTime, 14400.0f);
    EXPECT_EQ(state.UserAnswers, std::vector<std::string>(175));
    EXPECT_EQ(onDisk("Exam-1"), state.examData());
    EXPECT_TRUE(log.contains("Questions Count:175"));
}

TEST_F(AttemptStateTest, PracticeAndExamNumbersAreIndependent) {
    // The words alternate so that a counter shared by both kinds would show: the second step would
    // then give Exam-2 instead of Exam-1.
    const std::pair<const char*, const char*> steps[] = {{"NewPractice", "Practice-1"},
                                                         {"NewExam", "Exam-1"},
                                                         {"NewPractice", "Practice-2"},
                                                         {"NewExam", "Exam-2"}};
    for (auto [start_, file] : steps) {
        ASSERT_TRUE(start(start_).ok()) << file;
        EXPECT_EQ(settings.saveFileName, file);
        EXPECT_TRUE(data.exists(file));
    }
}

TEST_F(AttemptStateTest, NumberingSkipsNamesWithoutANumberAndLeavesThemAlone) {
    for (const char* name : {"Practice-1", "Practice-2", "Practice-10", "Practice-x"}) {
        put(name, "not an attempt");
    }
    // The planted files hold no readable attempt, yet Practice-10 still counts, because numbering
    // goes by names and not by content. Practice-x has no number and is passed over.
    Snapshot before = folder();
    ASSERT_TRUE(start("NewPractice").ok());
    EXPECT_EQ(settings.saveFileName, "Practice-11");
    Snapshot after = folder();
    after.erase("Practice-11");
    EXPECT_EQ(after, before);
}

// Opening goes by the same rule as listing and deleting, and numbering counts every entry whose
// name parses, a folder too, so that the new file never meets an entry of its name.
TEST_F(AttemptStateTest, OneRuleForAttemptNamesInOpeningAndNumbering) {
    // The planted file holds a valid record, so its refusal below must come from the name and not
    // from a missing or damaged file.
    put("Practice-1\\..\\x", threePages());
    // A folder takes up its number as well. Without that rule the new attempt would be given a
    // lower number and could later run into this entry.
    std::filesystem::create_directory(data.path() / "Practice-7");
    for (const std::string name : {"Practice-1\\..\\x", "Notes", "../Practice-1", ".."}) {
        SCOPED_TRACE(name);
        const platform::Status opened = state.Load(name);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.message(), "Attempt " + name + " not opened: not an attempt file name");
    }
    ASSERT_TRUE(start("NewPractice").ok());
    EXPECT_EQ(settings.saveFileName, "Practice-8");
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "Practice-8"));
}

TEST_F(AttemptStateTest, DeletedNumbersComeBackOnlyAboveTheRest) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(start("NewExam").ok());
    }
    // The highest number left is 2, so 3 is given out again.
    ASSERT_TRUE(data.remove("Exam-3").ok());
    ASSERT_TRUE(start("NewExam").ok());
    EXPECT_EQ(settings.saveFileName, "Exam-3");

    // Exam-3 still exists this time, so the gap at 2 stays open and the next number is 4.
    ASSERT_TRUE(data.remove("Exam-2").ok());
    ASSERT_TRUE(start("NewExam").ok());
    EXPECT_EQ(settings.saveFileName, "Exam-4");
}

TEST_F(AttemptStateTest, SavedAttemptReadsBackIdentical) {
    ASSERT_TRUE(start("NewExam").ok());
    // The answers cover a separator, text with two-byte characters and the last page, index 174,
    // so a loss at the end of the list shows too.
    state.UserAnswers[0] = "B";
    state.UserAnswers[1] = "A:C";
    state.UserAnswers[174] = "\xC3\xA9t\xC3\xA9";
    state.markQuestions[3] = true;
    state.currentQuestion = 12;
    state.IsEvaluated = true;
    state.leftTime = 8765.4321f;
    ASSERT_TRUE(state.Save(settings.saveFileName).ok());

    // A second state shares nothing with the first but settings and folder, so the fields it shows
    // must have come from the file.
    AttemptState resumed(settings, data);
    settings.startFileName = "Exam-1";
    // Creating the attempt has already logged "No Save File"; without clearing, the last check
    // would find that earlier line.
    log.clear();
    ASSERT_TRUE(resumed.Load("Exam-1").ok());
    EXPECT_EQ(resumed.examData(), state.examData());
    EXPECT_EQ(resumed.QuestionsCount, 175);
    EXPECT_TRUE(log.contains("Exist Save File"));
    EXPECT_FALSE(log.contains("No Save File"));
}

TEST_F(AttemptStateTest, OpeningTakesThePageCountFromTheFileAndDoesNotRewriteIt) {
    put("Exam-5", threePages());
    // The stamp is taken before Load, so a rewrite during opening would show even if the bytes
    // came out the same.
    FileStamp before = stampOf(data.path() / "Exam-5");
    settings.startFileName = "Exam-5";
    // A wrong value is set first, to prove that Load replaces it with the name of the opened file.
    settings.saveFileName = "elsewhere";

    ASSERT_TRUE(state.Load("Exam-5").ok());
    EXPECT_EQ(state.QuestionsCount, 3);
    EXPECT_EQ(state.examData(), threePages());
    EXPECT_EQ(settings.saveFileName, "Exam-5");
    EXPECT_EQ(stampOf(data.path() / "Exam-5"), before);
}

TEST_F(AttemptStateTest, SeededDrawIsRepeatable) {
    // Each call creates another exam file in the same folder. The file number therefore differs
    // between calls, and the draw must depend on the seed alone.
    auto drawWith = [&](std::uint32_t seed) {
        AttemptState other(settings, data);
        other.seed(seed);
        settings.startFileName = "NewExam";
        EXPECT_TRUE(other.Load("NewExam").ok());
        return other.selectQuestions;
    };
    auto first = drawWith(42);
    EXPECT_EQ(drawWith(42), first);
    EXPECT_NE(drawWith(43), first);
}

TEST(AttemptDraw, EveryQuestionAndEveryPlaceIsDrawnEvenly) {
    // One slot more than there are questions, so a question is its own index; slot 0 stays unused.
    std::vector<int> seen(768, 0);
    // The seeds are fixed, so the counts are the same on each run and the wide limits cannot fail
    // by chance. They test for evenness: the expected count is 400 * 175 / 767, and its standard
    // deviation is about 8.
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        std::mt19937 random(seed);
        auto pages = AttemptState::drawPages(175, 767, random);
        ASSERT_EQ(std::set<std::int32_t>(pages.begin(), pages.end()).size(), 175u);
        for (std::int32_t question : pages) {
            ++seen.at(static_cast<std::size_t>(question));
        }
    }
    // 400 draws of 175 from 767: about 91 each; none near zero or far above.
    for (std::size_t question = 1; question <= 767; ++question) {
        EXPECT_GT(seen[question], 40) << question;
        EXPECT_LT(seen[question], 150) << question;
    }

    // Each of 4 questions lands on each of 4 pages about 2000 times in 8000 draws.
    int placed[4][5] = {};
    // Drawing 4 of 4 takes each question once, so only the order is left to chance. Column 0 of
    // placed is unused, as questions start at 1. The expected count is 8000 / 4, with a standard
    // deviation of about 39, so a tolerance of 200 is about five deviations.
    for (std::uint32_t seed = 0; seed < 8000; ++seed) {
        std::mt19937 random(seed);
        auto pages = AttemptState::drawPages(4, 4, random);
        for (std::size_t page = 0; page < 4; ++page) {
            ++placed[page][pages[page]];
        }
    }
    for (auto& page : placed) {
        for (int question = 1; question <= 4; ++question) {
            EXPECT_NEAR(page[question], 2000, 200);
        }
    }
}

TEST_F(AttemptStateTest, RefusedLoadLeavesStateAndFilesAsTheyWere) {
    ASSERT_TRUE(start("NewPractice").ok());
    // This answer exists only in memory. A refused Load that reset the state or read Practice-1
    // again would lose it, and the comparison would fail.
    state.UserAnswers[4] = "D";
    const ExamData stateBefore = state.examData();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Changes one thing in a valid record, so each refusal can be traced to a single broken rule.
    auto broken = [](auto change) {
        ExamData record = threePages();
        change(record);
        return record;
    };
    std::vector<std::uint8_t> valid = AttemptFile::encode(threePages());
    // An empty second value means that no file is planted: the name is either free or no attempt
    // name at all. The other rows plant bytes that cannot be decoded, the last one being a valid
    // file cut in half.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Practice-9", std::nullopt},
        {"Bogus", std::nullopt},
        {"../Practice-1", std::nullopt},
        {"Exam-2", "garbage"},
        {"Exam-3", ""},
        {"Exam-4", std::string(valid.begin(), valid.begin() + valid.size() / 2)},
    };
    // These records can be encoded but break a rule between their fields. The current page must
    // lie in 1 to the page count, so 4 of 3 fails; questions must lie in 1 to 767; the lists must
    // be equally long and not empty; the time must be a finite number.
    const std::pair<const char*, ExamData> records[] = {
        {"current page 0", broken([](ExamData& r) { r.currentQuestion = 0; })},
        {"current page past the end", broken([](ExamData& r) { r.currentQuestion = 4; })},
        {"bank question 0", broken([](ExamData& r) { r.selectQuestions[1] = 0; })},
        {"bank question 768", broken([](ExamData& r) { r.selectQuestions[1] = 768; })},
        {"short answers", broken([](ExamData& r) { r.UserAnswers.pop_back(); })},
        {"short marks", broken([](ExamData& r) { r.markQuestions.push_back(true); })},
        {"short key", broken([](ExamData& r) { r.selectAnswers.pop_back(); })},
        {"no pages", ExamData{1, {}, {}, {}, {}, false, 0.0f}},
        {"time NaN", broken([&](ExamData& r) { r.leftTime = nan; })},
        {"time infinite", broken([&](ExamData& r) { r.leftTime = -inf; })},
    };
    // The snapshot is taken after the bad file has been planted, so that file does not count as a
    // change made by Load. The message must also reach the log, not just the caller.
    auto expectRefused = [&](const std::string& name, const std::string& what) {
        Snapshot filesBefore = folder();
        settings.startFileName = name;
        platform::Status status = state.Load(name);
        EXPECT_FALSE(status.ok()) << what;
        EXPECT_FALSE(status.message().empty()) << what;
        EXPECT_TRUE(log.contains(status.message())) << what << ": " << status.message();
        EXPECT_EQ(state.examData(), stateBefore) << what;
        EXPECT_EQ(state.QuestionsCount, 767) << what;
        EXPECT_EQ(settings.saveFileName, "Practice-1") << what;
        EXPECT_EQ(folder(), filesBefore) << what;
    };
    for (const auto& [name, bytes] : cases) {
        if (bytes) {
            put(name, *bytes);
        }
        expectRefused(name, name);
    }
    for (const auto& [what, record] : records) {
        // The same name is overwritten for each record, so the rows differ in content only.
        put("Exam-7", record);
        expectRefused("Exam-7", what);
    }
}

TEST_F(AttemptStateTest, UnusualButSafeRecordsOpen) {
    auto changed = [](auto change) {
        ExamData record = threePages();
        change(record);
        return record;
    };
    // These rows mark the limits of the checks: odd values that a reader must accept, so a
    // stricter check would lock users out of their attempts.
    const std::pair<const char*, ExamData> records[] = {
        {"repeated question", changed([](ExamData& r) {
             r.selectQuestions = {9, 9, 9};
         })},
        {"time just below zero", changed([](ExamData& r) { r.leftTime = -0.01f; })},
        {"more time than the limit", changed([](ExamData& r) { r.leftTime = 99999.5f; })},
        {"key not the configured one", changed([](ExamData& r) { r.selectAnswers[0] = "XYZ"; })},
        {"evaluated with no answers", changed([](ExamData& r) {
             r.IsEvaluated = true;
             r.UserAnswers = {"", "", ""};
         })},
        {"one page", ExamData{1, {""}, {false}, {767}, {"K767"}, false, 0.0f}},
    };
    for (const auto& [what, record] : records) {
        put("Practice-4", record);
        settings.startFileName = "Practice-4";
        ASSERT_TRUE(state.Load("Practice-4").ok()) << what;
        // The row with "XYZ" shows the rule: its first page is question 5, so the state holds
        // entry 4 of the configured key, "K5". An evaluated record keeps the key it was saved
        // with.
        ExamData judged = record;  // one still running is judged by the configured key
        for (std::size_t i = 0; !record.IsEvaluated && i < judged.selectAnswers.size(); ++i) {
            judged.selectAnswers[i] = settings.QuestionAnswers[judged.selectQuestions[i] - 1];
        }
        EXPECT_EQ(state.examData(), judged) << what;
        ASSERT_TRUE(state.Save("Practice-4").ok()) << what;
        // The configured key is for judging only. Saving must write back the key the file came
        // with, so this file still says "XYZ" and the comparison is with record, not with judged.
        EXPECT_EQ(*exam::AttemptReader::read(data, "Practice-4", 767), record) << what;
        EXPECT_EQ(state.QuestionsCount, static_cast<std::int32_t>(record.selectQuestions.size()));
    }
}

TEST_F(AttemptStateTest, SaveRefusesAStateItCouldNotOpenAgain) {
    ASSERT_TRUE(start("NewPractice").ok());
    const std::string before = testing_support::readFile(data.path() / "Practice-1");
    state.currentQuestion = 0;
    EXPECT_FALSE(state.Save("Practice-1").ok());
    // The first fault is repaired before the second is made, so the second refusal can only come
    // from the missing answer.
    state.currentQuestion = 1;
    state.UserAnswers.pop_back();
    platform::Status status = state.Save("Practice-1");
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(log.contains(status.message()));
    EXPECT_EQ(testing_support::readFile(data.path() / "Practice-1"), before);
}

TEST_F(AttemptStateTest, FailedSaveKeepsTheEarlierFileAndLeavesNoTemporary) {
    ASSERT_TRUE(start("NewExam").ok());
    const Snapshot before = folder();
    // The hook returns an errno value to make a step fail and 0 to let it go on. At the rename the
    // new content is already in a temporary file, so the equal snapshots also prove that this file
    // was removed.
    data.setFaultHook([](DataDirectory::Step step, std::string_view) {
        return step == DataDirectory::Step::Rename ? EIO : 0;
    });
    // The change is needed: saving an unchanged state does not touch the file, and the rename
    // would not be reached.
    state.UserAnswers[0] = "C";
    platform::Status status = state.Save("Exam-1");
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(log.contains(status.message()));
    EXPECT_EQ(folder(), before);
}

TEST_F(AttemptStateTest, NewAttemptThatCannotBeWrittenOrNumberedIsNotStarted) {
    // A failing List leaves no way to find the next number; the other two steps stop the first
    // write of the new file.
    const std::pair<DataDirectory::Step, const char*> faults[] = {
        {DataDirectory::Step::List, "NewPractice"},
        {DataDirectory::Step::CreateTemp, "NewExam"},
        {DataDirectory::Step::SyncTemp, "NewPractice"},
    };
    for (const auto& [faultStep, name] : faults) {
        // A lambda cannot capture a structured binding before C++20, so the step is copied into a
        // plain variable.
        const DataDirectory::Step failing = faultStep;
        data.setFaultHook([failing](DataDirectory::Step step, std::string_view) {
            return step == failing ? ENOSPC : 0;
        });
        EXPECT_FALSE(start(name).ok()) << name;
        EXPECT_EQ(state.QuestionsCount, 0);
        EXPECT_TRUE(state.selectQuestions.empty());
        // "Exam" is the value the settings start with, so it shows that the failed start did not
        // set a file name.
        EXPECT_EQ(settings.saveFileName, "Exam");
        EXPECT_TRUE(folder().empty());
    }
}

TEST_F(AttemptStateTest, SettingsThatCannotMakeTheAttemptAreRefused) {
    // One more than the bank holds, so 768 distinct questions cannot be drawn.
    settings.ExamQuestions = 768;
    EXPECT_FALSE(start("NewExam").ok());
    settings.ExamQuestions = 175;
    // Ten key entries cannot cover the 767 questions of a practice.
    settings.QuestionAnswers.resize(10);
    EXPECT_FALSE(start("NewPractice").ok());
    // Fills the key up again, so that the last refusal is about the attempt number and not about
    // the key.
    settings.QuestionAnswers.resize(767, "A");
    put("Exam-2147483647", threePages());
    platform::Status status = start("NewExam");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "No Exam attempt number is left");
    EXPECT_EQ(folder().size(), 1u);
    EXPECT_EQ(state.QuestionsCount, 0);
}

TEST_F(AttemptStateTest, UnattachedStateRefusesToLoadOrSave) {
    // Built without settings and folder, it must return an error from both calls instead of
    // reaching for them.
    AttemptState loose;
    EXPECT_FALSE(loose.Load("NewPractice").ok());
    EXPECT_FALSE(loose.Save("Practice-1").ok());
    EXPECT_TRUE(folder().empty());
}

TEST_F(AttemptStateTest, TemporaryFileOfASaveIsNeverListed) {
    std::vector<std::string> seenMidSave;
    std::vector<std::string> listedMidSave;
    data.setFaultHook([&](DataDirectory::Step step, std::string_view) {
        // Just before the rename the temporary file is written but the attempt does not have its
        // final name yet. The lists are cleared each time, so after two starts they show the
        // second save only.
        if (step == DataDirectory::Step::Rename) {
            seenMidSave.clear();
            for (const auto& [name, bytes] : folder()) {
                seenMidSave.push_back(name);
            }
            listedMidSave = *data.list();
        }
        // The hook only watches here; 0 lets each step go on.
        return 0;
    });
    ASSERT_TRUE(start("NewPractice").ok());
    ASSERT_TRUE(start("NewPractice").ok());
    EXPECT_EQ(settings.saveFileName, "Practice-2");
    // Mid-save of Practice-2 the folder held the temporary file and Practice-1.
    ASSERT_EQ(seenMidSave.size(), 2u);
    // The names come sorted from the snapshot, and the temporary name sorts before "Practice-1".
    EXPECT_EQ(seenMidSave[1], "Practice-1");
    std::string temp = seenMidSave[0];
    // Numbering finds its word anywhere in a name, so a temporary name that contained one could be
    // taken for an attempt.
    EXPECT_EQ(temp.find("Practice"), std::string::npos);
    EXPECT_EQ(temp.find("Exam"), std::string::npos);
    EXPECT_TRUE(DataDirectory::isTemporaryName(temp));
    EXPECT_EQ(listedMidSave, std::vector<std::string>{"Practice-1"});
}

TEST_F(AttemptStateTest, RepeatedSaveOfTheSameStateDoesNotTouchTheFile) {
    ASSERT_TRUE(start("NewExam").ok());
    const std::filesystem::path file = data.path() / "Exam-1";
    const FileStamp written = stampOf(file);
    // Stands for a caller that saves on each frame: with nothing changed, that must not cost a
    // disk write.
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(state.Save("Exam-1").ok());
    }
    EXPECT_EQ(stampOf(file), written);
    // A single changed field is enough to make the next save write again.
    state.leftTime = 0.0f;
    ASSERT_TRUE(state.Save("Exam-1").ok());
    EXPECT_NE(stampOf(file), written);
    EXPECT_EQ(onDisk("Exam-1").leftTime, 0.0f);
}

// Shares 50/30/20 over three ranges that leave questions 701..767 out: those 67 of 767 give
// their part of the 175 pages (15.3, so 15), and the shares divide the other 160.
TEST_F(AttemptStateTest, NewExamDrawsEachDomainsShareFromItsRange) {
    // The 160 pages left for the shares divide without a remainder: 50 percent is 80, 30 percent
    // is 48 and 20 percent is 32.
    settings.Domains = {{"A", 1, 400, 50}, {"B", 401, 600, 30}, {"C", 601, 700, 20}};
    ASSERT_TRUE(start("NewExam").ok());
    const ExamData file = onDisk("Exam-1");
    ASSERT_EQ(file.selectQuestions.size(), 175u);
    std::set<std::int32_t> distinct(file.selectQuestions.begin(), file.selectQuestions.end());
    EXPECT_EQ(distinct.size(), 175u);
    std::vector<int> perDomain(4, 0);
    for (std::size_t i = 0; i < 175; ++i) {
        const std::int32_t q = file.selectQuestions[i];
        ASSERT_LE(q, 767);
        // Sorts each question into its range; index 3 collects those from 701 on, which belong to
        // no domain.
        ++perDomain[q <= 400 ? 0 : q <= 600 ? 1 : q <= 700 ? 2 : 3];
        EXPECT_EQ(file.selectAnswers[i], "K" + std::to_string(q));
    }
    EXPECT_EQ(perDomain, (std::vector<int>{80, 48, 32, 15}));
    // Not one block per domain: the pages come in a drawn order.
    EXPECT_FALSE(std::is_sorted(file.selectQuestions.begin(), file.selectQuestions.end()));
}

TEST_F(AttemptStateTest, DomainDrawReachesEveryQuestionOfADomainAndNoOther) {
    // Both ends of a range belong to it, so A has 10 questions and B has 5. Of 5 pages, 40 percent
    // gives A 2 and 60 percent gives B 3.
    const std::vector<exam::ExamDomain> domains{{"A", 11, 20, 40}, {"B", 31, 35, 60}};
    std::mt19937 random(3);
    std::map<std::int32_t, int> seen;
    for (int draw = 0; draw < 200; ++draw) {
        const auto pages = exam::DomainDraw::draw(5, domains, random);
        ASSERT_EQ(pages.size(), 5u);
        EXPECT_EQ(std::set<std::int32_t>(pages.begin(), pages.end()).size(), 5u);
        for (std::int32_t q : pages) {
            // Counts over all 200 draws, so the keys of the map show which questions were ever
            // reached, and the first and last key show that none fell outside the ranges.
            ++seen[q];
        }
    }
    EXPECT_EQ(seen.size(), 15u);  // 11..20 and 31..35, each at least once
    EXPECT_EQ(seen.begin()->first, 11);
    EXPECT_EQ(seen.rbegin()->first, 35);
    // The sum is exact, not approximate, because the number of pages per domain is fixed and only
    // the choice within a domain is random.
    EXPECT_EQ(seen[31] + seen[32] + seen[33] + seen[34] + seen[35], 200 * 3);  // B gives 3 a draw
}

// A seeded draw is part of what a scripted run gives (--seed, the browser's ?seed=): the pages
// must not change with the standard library or the build.
TEST(AttemptDraw, ASeedDrawsTheSamePagesInEveryBuild) {
    // The C++ standard fixes the output of std::mt19937, but not how std::shuffle or
    // std::uniform_int_distribution use it. The exact list therefore pins the steps from engine
    // output to pages; changing the range, the order or the number of engine calls changes what a
    // seed gives.
    std::mt19937 random(7);
    EXPECT_EQ(AttemptState::drawPages(6, 767, random),
              (std::vector<std::int32_t>{215, 588, 333, 284, 523, 524}));
}
