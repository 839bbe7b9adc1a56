#include <gtest/gtest.h>

#include <string>

#include "platform/io/JsonText.h"

// JsonText must word a bad document exactly as nlohmann-json's exceptions do, since messages
// shown to authors quote it; the native build can check that against the real exception.
TEST(JsonText, ReportsWhatTheThrowingParserReports) {
    const std::string documents[] = {"{\"a\": 1,}", "[1, 2", "", "{\"x\": 1e400}", "nul", "{} x"};
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        platform::JsonText::Failure failure;
        EXPECT_FALSE(platform::JsonText::parse(text, failure));
        try {
            const nlohmann::json parsed = nlohmann::json::parse(text);
            (void)parsed;
            ADD_FAILURE() << "the document parsed";
        } catch (const nlohmann::json::parse_error& e) {
            EXPECT_TRUE(failure.syntax);
            EXPECT_EQ(failure.byte, e.byte);
            EXPECT_EQ(failure.what, e.what());
        } catch (const nlohmann::json::exception& e) {
            EXPECT_FALSE(failure.syntax);
            EXPECT_EQ(failure.what, e.what());
        }
    }
}

TEST(JsonText, ParsesAGoodDocument) {
    platform::JsonText::Failure failure;
    const auto document = platform::JsonText::parse(R"({"name": "start", "n": [1, 2]})", failure);
    ASSERT_TRUE(document);
    EXPECT_EQ((*document)["name"], "start");
    EXPECT_EQ((*document)["n"].size(), 2u);
    EXPECT_TRUE(failure.what.empty());
}
