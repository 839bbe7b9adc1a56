/*
 * Checks the bundled content folder as it is on disk. SetUp loads the settings first, because
 * their ExamName selects the bank, and the tests then hold that bank against the stored answer key
 * and the picture store.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ExamConfigLoader.h"
#include "platform/io/LogCapture.h"
#include "platform/io/ResourceStore.h"
#include "tools/BankInput.h"
#include "tools/collectAnswers.h"

namespace exam {
namespace {

class BundledContent : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = ExamConfigLoader::loadContent(EXAM_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        settings = *loaded;
        auto lines = loadBankResource(store, settings.ExamName);
        ASSERT_TRUE(lines.ok()) << lines.error().message;
        bank = *lines;
    }

    platform::ResourceStore store{EXAM_CONTENT_DIR};
    SettingsValues settings;
    std::vector<std::string> bank;
};

TEST_F(BundledContent, AnswerKeyIsTheKeyCollectedFromTheBank) {
    platform::LogCapture log;
    EXPECT_EQ(collectAnswers(bank).run(settings), settings.QuestionAnswers);
}

TEST_F(BundledContent, EveryImageMarkerNamesAPicture) {
    std::size_t markers = 0;
    for (const std::string& line : bank) {
        // A line may hold several markers, so the search goes on one character past each opening
        // brace. From {Q13-1} the name Q13-1 is cut out and looked up.
        for (auto open = line.find("{Q"); open != std::string::npos;
             open = line.find("{Q", open + 1)) {
            const auto close = line.find('}', open);
            ASSERT_NE(close, std::string::npos) << line;
            const std::string name = line.substr(open + 1, close - open - 1);
            EXPECT_TRUE(store.picturePath(name).has_value()) << name;
            ++markers;
        }
    }
    // Keeps the loop from passing without having found a marker. The number has to follow when
    // markers are added to the bank or taken out.
    EXPECT_EQ(markers, 15u);
}

}  // namespace
}  // namespace exam
