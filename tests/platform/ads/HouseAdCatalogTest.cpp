/*
 * Checks how the list of house adverts is read from JSON and which links an advert may carry.
 * parse() returns either a catalog or an error that names the faulty field by its path; load()
 * turns such an error into a log line and an empty catalog, so callers have no error to handle.
 * The catalog applies the link rules while it reads, which is why a link refusal appears here both
 * as a catalog error and on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ads/HouseAdCatalog.h"
#include "platform/ads/StoreLinkPolicy.h"
#include "platform/io/LogCapture.h"
#include "support/TempDir.h"

using platform::HouseAdCatalog;
using platform::StoreLinkPolicy;

namespace {

// Wraps the fields in a list of one advert, so errors about them start with "adverts[0]".
std::string advertJson(const std::string& fields) {
    return R"({"adverts": [{)" + fields + "}]}";
}

const std::string goodFields =
    R"("title": "Routing", "text": "Practise routing.", "link": "market://details?id=a")";

}  // namespace

TEST(HouseAdCatalog, ReadsAdvertsAndServesThemInTurn) {
    auto catalog = HouseAdCatalog::parse(R"({"adverts": [
        {"title": "A", "text": "a", "picture": "ads/a", "link": "market://details?id=a"},
        {"title": "B", "text": "b", "link": "https://example.org/b"}]})");
    ASSERT_TRUE(catalog.ok()) << catalog.error().message;
    ASSERT_EQ(catalog->size(), 2u);
    EXPECT_EQ(catalog->advert(0).picture, "ads/a");
    EXPECT_EQ(catalog->advert(1).picture, "");
    EXPECT_EQ(catalog->advert(1).link, "https://example.org/b");
    // next() gives an index, not the advert itself, and starts again at 0 after the last one.
    EXPECT_EQ(catalog->next(), 0u);
    EXPECT_EQ(catalog->next(), 1u);
    EXPECT_EQ(catalog->next(), 0u);
}

TEST(HouseAdCatalog, EmptyListIsValidAndEmpty) {
    auto catalog = HouseAdCatalog::parse(R"({"adverts": []})");
    ASSERT_TRUE(catalog.ok());
    EXPECT_TRUE(catalog->empty());
}

TEST(HouseAdCatalog, BadFilesAreRefusedWithTheReason) {
    struct Case {
        std::string json;
        std::string reason;
    };
    // One byte over the limit, the shortest title that must be refused for its length.
    const std::string longTitle(HouseAdCatalog::maxTitleBytes + 1, 'x');
    // Each case breaks one rule, and a misspelt field is refused, not ignored. The javascript:
    // case needs the x delimiter because its text contains a bracket followed by a quote, which
    // would end a plain raw string. The byte 0xff is not valid UTF-8, so the whole file is refused
    // as JSON.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "the file must hold one object"},
        {R"({"adverts": {}})", "adverts: must be a list"},
        {R"({"ads": []})", "ads: is not a field of the file"},
        {R"({"adverts": [3]})", "adverts[0]: must be an object"},
        {advertJson(R"("text": "t", "link": "market://x")"), "adverts[0].title: is missing"},
        {advertJson(R"("title": 5, "text": "t", "link": "market://x")"),
         "adverts[0].title: must be a string"},
        {advertJson(R"("title": "", "text": "t", "link": "market://x")"),
         "adverts[0].title: is empty"},
        {advertJson(R"("title": ")" + longTitle + R"(", "text": "t", "link": "market://x")"),
         "adverts[0].title: is longer than"},
        {advertJson(R"("title": "T", "text": "two\nlines", "link": "market://x")"),
         "adverts[0].text: must be one line"},
        {advertJson(goodFields + R"(, "picture": "../secret")"),
         "adverts[0].picture: is not a resource name"},
        {advertJson(goodFields + R"(, "pitcure": "a")"), "adverts[0].pitcure: is not a field"},
        {advertJson(R"x("title": "T", "text": "t", "link": "javascript:alert(1)")x"),
         "adverts[0].link: link scheme is not market: or https:"},
        {advertJson(R"("title": "T", "text": "t", "link": "file:///etc/passwd")"),
         "adverts[0].link: link scheme is not market: or https:"},
        {"{\"adverts\": [{\"title\": \"\xff\"}]}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        auto catalog = HouseAdCatalog::parse(c.json);
        ASSERT_FALSE(catalog.ok()) << c.json;
        // The reason only has to occur in the message, so details such as the length limit can
        // change without touching the table.
        EXPECT_NE(catalog.error().message.find(c.reason), std::string::npos)
            << c.json << " -> " << catalog.error().message;
    }
}

TEST(HouseAdCatalog, LoadLogsARefusedFileAndGivesNoAdverts) {
    testing_support::TempDir dir;
    dir.write("ads/house.json", advertJson(R"("title": "T", "text": "t", "link": "http://x")"));
    platform::LogCapture log;
    EXPECT_TRUE(HouseAdCatalog::load(platform::ResourceStore(dir.path())).empty());
    EXPECT_TRUE(log.contains(
        "House adverts refused: ads/house.json: adverts[0].link: link scheme is not market: or "
        "https:"));
}

// Having no house adverts is a normal state, so unlike a refused file it leaves no line in the
// log.
TEST(HouseAdCatalog, MissingFileMeansNoAdvertsWithoutComplaint) {
    testing_support::TempDir dir;
    platform::LogCapture log;
    EXPECT_TRUE(HouseAdCatalog::load(platform::ResourceStore(dir.path())).empty());
    EXPECT_TRUE(log.lines().empty());
}

// Reads the real content folder that the build passes in. A mistake in the bundled file would
// otherwise show only as an empty catalog and a log line.
TEST(HouseAdCatalog, BundledHouseAdvertsAreValid) {
    platform::LogCapture log;
    HouseAdCatalog catalog = HouseAdCatalog::load(platform::ResourceStore(EXAM_CONTENT_DIR));
    EXPECT_GE(catalog.size(), 2u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(StoreLinkPolicy, OnlyStoreAndSecureWebLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, something must follow it, and spaces and line
    // breaks are refused anywhere in the link.
    const Case cases[] = {
        {"market://details?id=com.vorel.halvex", true},
        {"https://play.example.com/store/apps", true},
        {"HTTPS://example.com", true},
        {"http://example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x#Intent;end", false},
        {"market:", false},
        {"//example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreLinkPolicy::isAllowed(c.url), c.allowed) << c.url;
        // The two functions must agree: the reason is empty exactly when the link is allowed.
        EXPECT_EQ(StoreLinkPolicy::refusal(c.url).empty(), c.allowed) << c.url;
    }
    // The scheme adds eight characters to a rest that already has the full permitted length.
    EXPECT_FALSE(
        StoreLinkPolicy::isAllowed("https://" + std::string(StoreLinkPolicy::maxLength, 'a')));
}
