/*
 * Checks how an exam.json becomes SettingsValues: the built-in defaults, the fields a file may
 * override, and the refusals. ExamConfigLoader::parse takes the JSON, the file name for its
 * messages and, optionally, base settings; loadContent starts from a content folder instead. The
 * refusals are tables of BadConfig rows run through a single parameterised test, so a new rule
 * needs a row and no new test body. ExamDomainReader is also called directly, to check how domain
 * shares turn into question counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "config/ExamConfigLoader.h"
#include "config/ExamDomainReader.h"
#include "support/TempDir.h"

using exam::ExamConfigLoader;
using exam::ExamDomain;
using exam::ExamDomainReader;
using exam::SettingsValues;

TEST(SettingsDefaults, MatchTheBuiltInTable) {
    SettingsValues s;
    EXPECT_FALSE(s.isFromPractice);
    EXPECT_FALSE(s.isFromExam);
    EXPECT_TRUE(s.canSwipe);
    EXPECT_FALSE(s.isDragStart);
    EXPECT_FALSE(s.isNewExam);
    EXPECT_EQ(s.fontSize, 50);
    EXPECT_EQ(s.tmpdeleteFileName, "");
    EXPECT_EQ(s.BrandName, "Vorel");
    EXPECT_EQ(s.ExamName, "Quenta");
    EXPECT_EQ(s.ExamFullName, "Tarnival");
    EXPECT_EQ(s.TotalQuestionsPro, 767);
    EXPECT_EQ(s.ExamQuestions, 175);
    // The EXPECT_EQ on the value would also pass for an int or a double, so the type is checked at
    // compile time.
    static_assert(std::is_same_v<decltype(s.ExamTime), float>);
    EXPECT_EQ(s.ExamTime, 14400.0f);
    EXPECT_EQ(s.TotalScores, 175);
    EXPECT_EQ(s.PassScores, 106);
    EXPECT_FALSE(s.isExamStart);
    ASSERT_EQ(s.QuestionAnswers.size(), 767u);
    EXPECT_EQ(s.QuestionAnswers.front(), "A");
    EXPECT_EQ(s.QuestionAnswers.back(), "C");  // entry 766 answers bank question 767
    EXPECT_EQ(s.startFileName, "");
    EXPECT_EQ(s.saveFileName, "Exam");
    // The casts keep this from being an integer division, where 106 / 175 would be 0. As floats it
    // gives about 60.5714, and EXPECT_NEAR allows for the rounding.
    float passMark = static_cast<float>(s.PassScores) / static_cast<float>(s.TotalScores) * 100.0f;
    EXPECT_NEAR(passMark, 60.571426f, 1e-5f);
}

TEST(ExamConfig, FieldsGivenOverrideTheDefaults) {
    auto r = ExamConfigLoader::parse(R"({
        "ExamName": "Netf", "ExamFullName": "Networking Fundamentals", "BrandName": "Acme",
        "TotalQuestionsPro": 3, "ExamQuestions": 2, "ExamTime": 1800.5,
        "TotalScores": 2, "PassScores": 1, "QuestionAnswers": ["A", "BD", "AB:C"],
        "AdAppId": "app-1", "BannerUnitId": "b", "InterstitialUnitId": "i",
        "StoreAppId": "com.acme.netf", "StorePublisherName": "Acme Ltd", "AdsEnabled": false})",
                                     "exam.json");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->ExamName, "Netf");
    EXPECT_EQ(r->TotalQuestionsPro, 3);
    EXPECT_EQ(r->ExamTime, 1800.5f);
    EXPECT_EQ(r->QuestionAnswers, (std::vector<std::string>{"A", "BD", "AB:C"}));
    EXPECT_EQ(r->StorePublisherName, "Acme Ltd");
    EXPECT_FALSE(r->AdsEnabled);
    // The default is true, so the false above can only have come from the JSON.
    EXPECT_TRUE(SettingsValues().AdsEnabled);
    EXPECT_EQ(r->fontSize, 50);  // not a configuration field: keeps its default
}

// The second member is any text the message must contain: a field name, an element such as
// "QuestionAnswers[1]", or a phrase such as "sum to 90".
struct BadConfig {
    const char* json;
    const char* field;
};

class ExamConfigRefused : public ::testing::TestWithParam<BadConfig> {};

// The message has to stand on its own as one line: file name first, then what is wrong. rfind with
// position 0 can match only at the very start, so it works as a starts-with test.
TEST_P(ExamConfigRefused, NamesTheFileAndTheField) {
    auto r = ExamConfigLoader::parse(GetParam().json, "content/exam.json");
    ASSERT_FALSE(r.ok());
    const std::string& msg = r.error().message;
    EXPECT_EQ(msg.rfind("content/exam.json: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(GetParam().field), std::string::npos) << msg;
    EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
}

// Fields a row leaves out keep their defaults, so the domain rows are judged against 767 bank
// questions and an exam of 175. That puts 768 out of range. It also refuses a share of 70 for
// questions 1 to 100: 70% of 175 is 122.5, the tie with the other domain's 52.5 goes to the
// earlier one and makes it 123, and only 100 questions are there. Ranges include both ends, so [1,
// 10] and [10, 20] share question 10. Unknown names such as "ExamQuestion" are refused, so a
// misspelt field does not pass unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Invariants, ExamConfigRefused,
    ::testing::Values(
        BadConfig{R"({"TotalQuestionsPro": 2, "ExamQuestions": 1, "QuestionAnswers": ["A"]})",
                  "QuestionAnswers"},
        BadConfig{R"({"TotalQuestionsPro": 2, "ExamQuestions": 1, "QuestionAnswers": ["A", ""]})",
                  "QuestionAnswers[1]"},
        BadConfig{R"({"TotalQuestionsPro": 0, "ExamQuestions": 1, "QuestionAnswers": []})",
                  "TotalQuestionsPro"},
        BadConfig{R"({"TotalQuestionsPro": 1, "ExamQuestions": 0, "QuestionAnswers": ["A"]})",
                  "ExamQuestions"},
        BadConfig{R"({"TotalQuestionsPro": 1, "ExamQuestions": 2, "QuestionAnswers": ["A"]})",
                  "ExamQuestions"},
        BadConfig{R"({"TotalScores": 0})", "TotalScores"},
        BadConfig{R"({"TotalScores": -3})", "TotalScores"},
        BadConfig{R"({"ExamName": 5})", "ExamName"}, BadConfig{R"({"ExamTime": "4h"})", "ExamTime"},
        BadConfig{R"({"AdsEnabled": "no"})", "AdsEnabled"},
        BadConfig{R"({"ExamQuestions": 1.5})", "ExamQuestions"},
        BadConfig{R"({"TotalScores": 3000000000})", "TotalScores"},
        BadConfig{R"({"QuestionAnswers": "A"})", "QuestionAnswers"},
        BadConfig{R"({"TotalQuestionsPro": 1, "QuestionAnswers": [1]})", "QuestionAnswers[0]"},
        BadConfig{R"({"ExamQuestion": 3})", "ExamQuestion"},
        BadConfig{R"({"ExamName": "x",)", "malformed JSON"}, BadConfig{R"([1, 2])", "JSON object"},
        // Domains: ranges within the bank, no overlap, shares on all or none summing to 100,
        // each share within its range.
        BadConfig{R"({"Domains": {"Name": "A"}})", "Domains"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [0, 5]}]})", "Domains[0]"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [700, 768]}]})", "Domains[0]"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [9, 5]}]})", "Domains[0]"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [5]}]})", "Domains[0]"},
        BadConfig{R"({"Domains": [{"Name": "", "Questions": [1, 5]}]})", "Domains[0]"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [1, 5], "Share": 9}]})", "Domains[0]"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [1, 10]},
                                  {"Name": "B", "Questions": [10, 20]}]})",
                  "Domains[1]: Questions overlap those of A"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [1, 400], "ExamShare": 60},
                                  {"Name": "B", "Questions": [401, 767], "ExamShare": 30}]})",
                  "sum to 90"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [1, 400], "ExamShare": 100},
                                  {"Name": "B", "Questions": [401, 767]}]})",
                  "every domain or on none"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [1, 100], "ExamShare": 70},
                                  {"Name": "B", "Questions": [101, 767], "ExamShare": 30}]})",
                  "Domains[0]: its share takes 123"},
        BadConfig{R"({"Domains": [{"Name": "A", "Questions": [1, 5], "ExamShare": 101}]})",
                  "Domains[0]"}));

// Domains need not cover the bank: questions 301 to 499 belong to none here. Without an ExamShare
// a domain carries kNoShare, and drawsByShare is then false.
TEST(ExamConfig, DomainsAreReadWithOrWithoutShares) {
    auto r = ExamConfigLoader::parse(
        R"({"Domains": [{"Name": "Routing", "Questions": [1, 300]},
                        {"Name": "Security", "Questions": [500, 767]}]})",
        "exam.json");
    ASSERT_TRUE(r.ok()) << r.error().message;
    ASSERT_EQ(r->Domains.size(), 2u);
    EXPECT_EQ(r->Domains[1], (ExamDomain{"Security", 500, 767, ExamDomain::kNoShare}));
    EXPECT_FALSE(ExamDomainReader::drawsByShare(r->Domains));
    EXPECT_TRUE(ExamConfigLoader::parse("{}", "exam.json")->Domains.empty());
}

// Each domain first gets the whole part of questions * share / 100; what is left goes out one at a
// time to the largest remainders. For {34, 33, 33} of 175 the whole parts 59, 57 and 57 make 173,
// and the two left go to the .75 remainders, not to the .5 of the first. The quotas therefore add
// up to the number of questions asked for.
TEST(ExamConfig, SharesGiveQuotasByLargestRemainder) {
    struct Case {
        std::vector<std::int32_t> shares;
        std::int32_t questions;
        std::vector<std::int32_t> quotas;
    };
    const Case cases[] = {
        {{25, 20, 10, 20, 10, 15}, 20, {5, 4, 2, 4, 2, 3}},
        {{33, 33, 34}, 10, {3, 3, 4}},      // remainders 30, 30, 40: the last gets the one left
        {{50, 50}, 175, {88, 87}},          // a tie goes to the earlier domain
        {{34, 33, 33}, 175, {59, 58, 58}},  // 59.5, 57.75, 57.75
        {{100}, 175, {175}},
        {{0, 100}, 5, {0, 5}},
    };
    for (const Case& c : cases) {
        std::vector<ExamDomain> domains;
        for (std::int32_t share : c.shares) {
            // The range of one question is a filler: quotas pays it no heed and gives such a
            // domain 175 in one case. Whether a domain holds enough questions is checked when the
            // file is parsed.
            domains.push_back(ExamDomain{"D", 1, 1, share});
        }
        EXPECT_EQ(ExamDomainReader::quotas(domains, c.questions), c.quotas) << c.questions;
    }
}

// Values that would lead the data folder out of the user's own, run no exam clock, or leave it to
// chance which of two values counts.
INSTANTIATE_TEST_SUITE_P(
    HostileValues, ExamConfigRefused,
    ::testing::Values(BadConfig{R"({"BrandName": "../../../x"})", "BrandName: must be one plain"},
                      BadConfig{R"({"ExamName": "a/b"})", "ExamName: must be one plain"},
                      BadConfig{R"({"ExamName": "a\\b"})", "ExamName: must be one plain"},
                      BadConfig{R"({"BrandName": "x\u0000y"})", "BrandName: must be one plain"},
                      BadConfig{R"({"BrandName": ".."})", "BrandName: must not start with a dot"},
                      BadConfig{R"({"ExamName": ".hidden"})", "ExamName: must not start with"},
                      BadConfig{R"({"BrandName": ""})", "BrandName: must not be empty"},
                      BadConfig{R"({"ExamTime": 0})", "ExamTime: must be a number of seconds"},
                      BadConfig{R"({"ExamTime": -60})", "ExamTime: must be a number of seconds"},
                      BadConfig{R"({"ExamTime": 1e39})", "ExamTime: is out of range"},
                      BadConfig{R"({"ExamTime": 3.0e38})", "at most a week (604800)"},
                      BadConfig{R"({"ExamTime": 604801})", "at most a week"},
                      BadConfig{R"({"PassScores": -1})", "PassScores: must be from 0 to"},
                      BadConfig{R"({"PassScores": 176})", "PassScores: must be from 0 to"},
                      BadConfig{R"({"ExamName": "A", "ExamName": "B"})",
                                "ExamName: is given more than once"},
                      BadConfig{R"({"TotalScores": 10, "PassScores": 5, "TotalScores": 1})",
                                "TotalScores: is given more than once"}));

// ExamName is valid and comes before the bad TotalScores, so a loader that wrote straight into
// base would leave it half changed.
TEST(ExamConfig, RefusalLeavesTheBaseUntouched) {
    SettingsValues base;
    base.ExamName = "Keep";
    auto r = ExamConfigLoader::parse(R"({"ExamName": "New", "TotalScores": 0})", "exam.json", base);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(base.ExamName, "Keep");
}

// A missing exam.json means the defaults, but one that is there and can't be read must not be
// taken for missing. A directory of that name makes such a case without touching file permissions.
TEST(ExamConfig, ContentFolderWithoutFileGivesDefaultsAndUnreadableFileIsRefused) {
    testing_support::TempDir dir;
    auto r = ExamConfigLoader::loadContent(dir.path());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->ExamName, "Quenta");

    std::filesystem::create_directory(dir.path() / "exam.json");
    auto bad = ExamConfigLoader::loadContent(dir.path());
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("exam.json"), std::string::npos);
}

// The linked file is valid JSON with a valid field, so only the place it leads to can be the
// reason for the refusal.
TEST(ExamConfig, AnExamFileLinkedFromOutsideThePackageIsRefused) {
    testing_support::TempDir outside;
    const auto elsewhere = outside.write("exam.json", R"({"ExamName": "Other"})");
    testing_support::TempDir dir;
    std::filesystem::create_symlink(elsewhere, dir.path() / "exam.json");
    auto r = ExamConfigLoader::loadContent(dir.path());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("leads outside the content folder"), std::string::npos);
}

// Runs the content in EXAM_CONTENT_DIR through the same rules, so an edit there that breaks one
// fails here with the loader's message.
TEST(ExamConfig, BundledContentLoads) {
    auto r = ExamConfigLoader::loadContent(EXAM_CONTENT_DIR);
    ASSERT_TRUE(r.ok()) << r.error().message;
}
