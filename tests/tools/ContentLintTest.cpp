/*
 * Runs the content lint on the bundled content, which must pass, and on copies of it that were
 * broken on purpose, and compares the lines it prints. A ContentCopy gives each test its own
 * folder to damage; lint runs the check on it and formatted turns the problems into text in report
 * order. Most breaks are rows of a table: a row holds a name, a function that does the damage and
 * the start of the line expected. One fixture wants the lint to fail, the other wants it to pass
 * with one warning. The expected file lines are tied to the bundled content, so an edit there can
 * shift them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ExamConfigLoader.h"
#include "support/AppRegistry.h"
#include "support/HostileFiles.h"
#include "support/TempDir.h"
#include "support/TextLines.h"
#include "tools/ContentLint.h"

namespace exam {
namespace {

namespace fs = std::filesystem;
using testing_support::joined;
using testing_support::readFile;
using testing_support::TempDir;

// Relative to the content folder, which is also how the lint names the file in its lines.
const fs::path kBank = "text/Quenta.txt";

LintReport lint(const fs::path& dir) {
    const platform::BehaviourRegistry& registry = testing_support::appRegistry();
    return ContentLint(dir, registry).run();
}

// Keeps the order of the report, since some tests below expect a problem at a given index.
// Warnings are in the same list and are formatted too.
std::vector<std::string> formatted(const LintReport& report) {
    std::vector<std::string> lines;
    for (const LintProblem& problem : report.problems) {
        lines.push_back(ContentLint::format(problem));
    }
    return lines;
}

// A copy of the bundled content folder that a test may break.
class ContentCopy {
public:
    // temp_ is built before this body runs, so dir() already names a place below an existing
    // folder. The copy creates the content folder itself, and it throws if it fails, which ends
    // the test before anything is checked.
    ContentCopy() { fs::copy(EXAM_CONTENT_DIR, dir(), fs::copy_options::recursive); }

    fs::path dir() const { return temp_.path() / "content"; }

    // Changes the first match only, so a caller whose text occurs more than once must add enough
    // of what surrounds it. A text that is not found fails the test, but the assertion leaves just
    // this function and the caller goes on.
    void replace(const fs::path& file, const std::string& from, const std::string& to) const {
        std::string text = readFile(dir() / file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        temp_.write((fs::path("content") / file).string(), text);
    }

    // Replaces the whole file, or creates it along with its folders. It can be const because the
    // change is on disk, which lets a table row work on a const copy.
    void write(const fs::path& file, const std::string& text) const {
        temp_.write((fs::path("content") / file).string(), text);
    }

    // fs::remove gives false for a file that was not there, so a renamed file fails the test
    // instead of leaving the content whole.
    void remove(const fs::path& file) const { ASSERT_TRUE(fs::remove(dir() / file)) << file; }

    // Drops the lines from the header of question `from` up to, not including, that of `to`.
    void removeBlocks(int from, int to) const {
        const std::string text = readFile(dir() / kBank);
        // The line end closes the number: without it, a search for question 2 would also match the
        // header of question 20.
        const auto start = text.find("Question No : " + std::to_string(from) + "\n");
        const auto end = text.find("Question No : " + std::to_string(to) + "\n");
        ASSERT_NE(start, std::string::npos);
        ASSERT_NE(end, std::string::npos);
        // Joins the text before the first header to the text from the second one on. from must
        // stand before to in the file; the other way round, the part between them would be
        // doubled.
        write(kBank, text.substr(0, start) + text.substr(end));
    }

    // index counts from 0, so question 6 is entry 5. An index past the end would fill the gap with
    // nulls.
    void setKeyEntry(std::size_t index, const std::string& answer) const {
        auto config = nlohmann::json::parse(readFile(dir() / "exam.json"));
        config["QuestionAnswers"][index] = answer;
        write("exam.json", config.dump(2));
    }

private:
    TempDir temp_;
};

TEST(ContentLint, BundledContentPasses) {
    const LintReport report = lint(EXAM_CONTENT_DIR);

    EXPECT_TRUE(report.ok()) << joined(formatted(report));
    // The settings are loaded apart from the lint, so the question count is compared with a second
    // reading of exam.json.
    const auto settings = ExamConfigLoader::loadContent(EXAM_CONTENT_DIR);
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(report.questions, settings->TotalQuestionsPro);
    // Lower limits, not exact counts: the content may grow without a change here, but a lint that
    // skipped most of it would be noticed.
    EXPECT_GE(report.questions, 60);
    EXPECT_GE(report.dragQuestions, 3u);
    EXPECT_GE(report.images, 9u);
    EXPECT_EQ(ContentLint::summary(report).rfind("lint: ok: ", 0), 0u);
}

// name becomes the last part of the test's name, so it must be unique within its table and hold
// letters and digits only. expectedLine is compared as a prefix.
struct BrokenCase {
    const char* name;
    std::function<void(const ContentCopy&)> breakIt;
    std::string expectedLine;
};

// GoogleTest finds this through the namespace of BrokenCase and uses it to show the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out) {
    *out << brokenCase.name;
}

class ContentLintBroken : public ::testing::TestWithParam<BrokenCase> {};

// The expected text is the whole line, or its start where a library's message follows.
TEST_P(ContentLintBroken, ReportsTheProblemOnItsOwnLine) {
    const ContentCopy copy;
    // The damage comes before the lint runs, and each case has its own copy, so no case sees
    // another's.
    GetParam().breakIt(copy);

    const LintReport report = lint(copy.dir());

    EXPECT_FALSE(report.ok());
    const auto lines = formatted(report);
    const std::string& expected = GetParam().expectedLine;
    // One matching line is enough, since a break can cause further problems: a header renamed from
    // 13 to 12 doubles one question and takes away another.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(expected, 0) == 0;
    })) << joined(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLintBroken,
    ::testing::Values(
        BrokenCase{"MissingQuestionImage",
                   [](const ContentCopy& c) { c.remove("images/Q13-1.png"); },
                   "text/Quenta.txt:119: question 13: question image \"Q13-1\" not found "
                   "(images/Q13-1.png or .jpg)"},
        BrokenCase{"MissingExplanationImage",
                   [](const ContentCopy& c) { c.remove("images/Q37-e1.png"); },
                   "text/Quenta.txt:349: question 37: explanation image \"Q37-e1\" not found "
                   "(images/Q37-e1.png or .jpg)"},
        // In an explanation the marker is one character longer, so the short form takes in
        // the closing brace and names a picture that does not exist.
        BrokenCase{"QuestionMarkerInExplanation",
                   [](const ContentCopy& c) { c.replace(kBank, "{Q18-e1}", "{Q18-1}"); },
                   "text/Quenta.txt:164: question 18: explanation image \"Q18-1}\" not found "
                   "(images/Q18-1}.png or .jpg)"},
        // libjpeg pads a JPEG cut short with grey and only warns: the app would show it.
        BrokenCase{"TruncatedJpeg",
                   [](const ContentCopy& c) {
                       // The picture and its @2x form both go, so that the marker leads to the
                       // JPEG written under the same name.
                       c.remove("images/Q13-1.png");
                       c.remove("images/Q13-1@2x.png");
                       const std::string photo =
                           readFile(fs::path(EXAM_TEST_DATA_DIR) / "pictures/photo.jpg");
                       // Multiplies before dividing, since 2 / 3 in whole numbers would be 0 and
                       // leave an empty file. The part kept is enough for the decoder to begin and
                       // give a picture with a warning.
                       c.write("images/Q13-1.jpg", photo.substr(0, photo.size() * 2 / 3));
                   },
                   "text/Quenta.txt:119: question 13: question image \"Q13-1\": "
                   "images/Q13-1.jpg is cut short or damaged (its decoder warned)"},
        BrokenCase{"GapInFieldNumbers",
                   [](const ContentCopy& c) {
                       // The layout has the fields 0 to 3. After the change it has 0, 1, 3 and 4,
                       // and the first number missing is 2.
                       c.replace("layouts/Prefabs/Q45_DragQuestion.json", "Field (2)", "Field (4)");
                   },
                   "layouts/Prefabs/Q45_DragQuestion.json: the fields are not numbered "
                   "from \"Field (0)\" without gaps: no Field (2)"},
        BrokenCase{"FieldWithoutTag",
                   [](const ContentCopy& c) {
                       // The first match is the tag of Field (0), which is why the line expected
                       // names that field.
                       c.replace("layouts/Prefabs/Q31_DragQuestion.json", "\"DragField\"",
                                 "\"Field\"");
                   },
                   "layouts/Prefabs/Q31_DragQuestion.json:85: \"Field (0)\" is not tagged "
                   "\"DragField\""},
        BrokenCase{"MissingDragLayout",
                   [](const ContentCopy& c) { c.remove("layouts/Prefabs/Q31_DragAnswers.json"); },
                   "layouts/Prefabs/Q31_DragAnswers.json: missing (layout of drag question "
                   "31)"},
        BrokenCase{"MissingAnswerItem",
                   [](const ContentCopy& c) {
                       // The answer "AB:C" needs the items A, B and C; renaming C leaves one
                       // letter that nobody could drag.
                       c.replace("layouts/Prefabs/Q4_DragAnswers.json", "\"name\": \"C\"",
                                 "\"name\": \"X\"");
                   },
                   "layouts/Prefabs/Q4_DragAnswers.json: no item named \"C\", which the "
                   "answer \"AB:C\" of question 4 needs"},
        BrokenCase{"AnswerLongerThanFields",
                   [](const ContentCopy& c) {
                       // The bank and the key both get the longer answer, entry 44 being question
                       // 45, so the two still agree. What is left is five letters for four fields.
                       c.replace(kBank, "Answer : BDAC", "Answer : BDACB");
                       c.setKeyEntry(44, "BDACB");
                   },
                   "layouts/Prefabs/Q45_DragQuestion.json: the answer \"BDACB\" of "
                   "question 45 needs 5 fields, the layout has 4"},
        BrokenCase{"KeyDisagreesWithBank", [](const ContentCopy& c) { c.setKeyEntry(5, "D"); },
                   "exam.json:61: QuestionAnswers[5] is \"D\", but the answer line of "
                   "question 6 gives \"C\""},
        BrokenCase{"KeyNamesNoOption",
                   [](const ContentCopy& c) {
                       // The start of the explanation is part of the search text, because the
                       // answer line alone could match another question. E would be a fifth option
                       // where the question has four, and the key is changed along with the bank.
                       c.replace(kBank, "Answer : C\nA /27", "Answer : E\nA /27");
                       c.setKeyEntry(5, "E");
                   },
                   "exam.json:61: question 6: the answer \"E\" names no option of the 4 the "
                   "question has"},
        BrokenCase{"MissingBlock", [](const ContentCopy& c) { c.removeBlocks(20, 21); },
                   "text/Quenta.txt: question 20: no block (no line contains \"Question "
                   "No : 20\")"},
        // The header search is a containment test: without its own header, question 2 would
        // show the block of question 20.
        BrokenCase{"BlockFoundOnlyInsideALongerNumber",
                   [](const ContentCopy& c) { c.removeBlocks(2, 3); },
                   "text/Quenta.txt:174: question 2: no block of its own; the first matching "
                   "header is \"Question No : 20\" at line 174"},
        BrokenCase{"BankNotClosed",
                   [](const ContentCopy& c) {
                       // The last "Question No" is the closing line of the bank. Cut there, the
                       // explanation of the last question, 68, runs to the end of the file.
                       const std::string text = readFile(c.dir() / kBank);
                       c.write(kBank, text.substr(0, text.rfind("Question No")));
                   },
                   "text/Quenta.txt:623: question 68: its explanation is never closed; the "
                   "bank must end with a line that contains \"Question No\""},
        BrokenCase{"MalformedScreen",
                   [](const ContentCopy& c) { c.write("screens/broken.json", "{\"name\": "); },
                   "screens/broken.json:1: malformed JSON: "},
        BrokenCase{"UnknownComponentType",
                   [](const ContentCopy& c) {
                       // The quotes are part of the search text, so a longer word that contains
                       // Label is not hit.
                       c.replace("layouts/Prefabs/QuestionText.json", "\"Label\"", "\"Labl\"");
                   },
                   "layouts/Prefabs/QuestionText.json:25: /components/0/type: unknown component "
                   "type \"Labl\""},
        BrokenCase{"FontSizeInWords",
                   [](const ContentCopy& c) {
                       // The size is a JSON string where a number is due. It takes the place of
                       // another member on the same line, so the line numbers stay.
                       c.replace("layouts/Prefabs/QuestionText.json",
                                 "\"textStyle\": \"studyText\"", "\"fontSize\": \"19\"");
                   },
                   "layouts/Prefabs/QuestionText.json:27: /components/0/fontSize: "},
        BrokenCase{"MissingScreen", [](const ContentCopy& c) { c.remove("screens/practice.json"); },
                   "screens/practice.json: missing; the app opens this screen"},
        BrokenCase{"MissingTemplate",
                   [](const ContentCopy& c) { c.remove("layouts/Prefabs/QuestionText.json"); },
                   "layouts/Prefabs/QuestionText.json: missing; QuestionPage.questionTextTemplate "
                   "in screens/practice.json clones it"},
        BrokenCase{
            "BrokenHouseAdverts",
            [](const ContentCopy& c) { c.replace("ads/house.json", "\"title\"", "\"titel\""); },
            "ads/house.json: adverts[0].titel: is not a field of an advert"},
        BrokenCase{"CrLfBank",
                   [](const ContentCopy& c) {
                       std::string text = readFile(c.dir() / kBank);
                       // Once the CR is in, the line feed stands at at + 1, so the search goes on
                       // from at + 2. From at + 1 it would find the same line feed again and never
                       // end. In "a\nb" the feed at 1 moves to 2 and the next search starts at 3.
                       for (auto at = text.find('\n'); at != std::string::npos;
                            at = text.find('\n', at + 2)) {
                           text.insert(at, "\r");
                       }
                       c.write(kBank, text);
                   },
                   "text/Quenta.txt:1: CR LF line ends ("},
        BrokenCase{"DuplicatedBlock",
                   [](const ContentCopy& c) {
                       c.replace(kBank, "Question No : 13\n", "Question No : 12\n");
                   },
                   "text/Quenta.txt:117: a second block of question 12 (the first is at line "
                   "108) is never shown"},
        BrokenCase{"MarkerOfAnotherQuestion",
                   [](const ContentCopy& c) {
                       c.replace(kBank, "Answer : C\nThe TCP/IP model",
                                 "Answer : C\n{Q3-1}\nThe TCP/IP model");
                   },
                   "text/Quenta.txt:115: question 12: the marker \"{Q3-1}\" names question 3, so "
                   "the page shows it as text"},
        BrokenCase{"TruncatedPicture",
                   [](const ContentCopy& c) {
                       const std::string png = readFile(c.dir() / "images/Q13-1.png");
                       // With a third of its bytes this PNG gives no picture at all, unlike the
                       // shortened JPEG above, which decodes with a warning. The @2x form is left
                       // whole and does not make up for it.
                       c.write("images/Q13-1.png", png.substr(0, png.size() / 3));
                   },
                   "text/Quenta.txt:119: question 13: question image \"Q13-1\": images/Q13-1.png "
                   "does not decode as a picture"},
        BrokenCase{"NoExamTime",
                   [](const ContentCopy& c) {
                       // 0 is the nearest value outside the range, since the time must be greater
                       // than 0.
                       c.replace("exam.json", "\"ExamTime\": 1800", "\"ExamTime\": 0");
                   },
                   "exam.json:7: ExamTime: must be a number of seconds greater than 0"},
        BrokenCase{"PassMarkOutOfReach",
                   [](const ContentCopy& c) {
                       // The mark equals the highest score, 20. That is already too high, because
                       // passing takes more than the mark.
                       c.replace("exam.json", "\"PassScores\": 14", "\"PassScores\": 20");
                   },
                   "exam.json:9: PassScores: not below TotalScores (20), so no attempt could pass"},
        BrokenCase{"BankShorterThanTheCount",
                   [](const ContentCopy& c) {
                       auto config = nlohmann::json::parse(readFile(c.dir() / "exam.json"));
                       config["TotalQuestionsPro"] = 300;
                       // Adds 232 entries, so the key has 300 like the new count and its length
                       // gives no problem. The questions 69 to 300 then lack their blocks, and
                       // they are told as one range, not line by line.
                       for (int i = 68; i < 300; ++i) {
                           config["QuestionAnswers"].push_back("A");
                       }
                       c.write("exam.json", config.dump(2));
                   },
                   "text/Quenta.txt: questions 69 to 300: no block (TotalQuestionsPro is 300)"},
        BrokenCase{"BlankLineBetweenOptions",
                   [](const ContentCopy& c) {
                       c.replace(kBank, "A. Transport layer\n", "A. Transport layer\n\n");
                   },
                   "text/Quenta.txt:111: question 12: option B is empty (a blank line between "
                   "the options)"},
        BrokenCase{"OptionOverTwoLines",
                   [](const ContentCopy& c) {
                       c.replace(kBank, "B. Internet layer\n", "B. Internet\nlayer\n");
                   },
                   "text/Quenta.txt:112: question 12: this line is option C (options are "
                   "lettered by position), but it does not start with \"C.\""},
        BrokenCase{"BadConfiguration",
                   [](const ContentCopy& c) {
                       // 99 is more than the 68 questions of the bank, so an exam could not be
                       // filled without repeats.
                       c.replace("exam.json", "\"ExamQuestions\": 20", "\"ExamQuestions\": 99");
                   },
                   "exam.json:6: ExamQuestions: must not exceed TotalQuestionsPro (68)"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// What the app refuses or shows blank at run time is reported before the package ships.
INSTANTIATE_TEST_SUITE_P(
    HostileContent, ContentLintBroken,
    ::testing::Values(
        BrokenCase{"PictureBomb",
                   [](const ContentCopy& c) {
                       // The size stated is 400 megapixels against a limit of 16, and each side is
                       // over 4096 as well. It must be refused by these numbers, before memory for
                       // the pixels is taken.
                       const auto png = testing_support::HostileFiles::pngHeader(20000, 20000);
                       c.write("images/Q13-1.png", std::string(png.begin(), png.end()));
                   },
                   "text/Quenta.txt:119: question 13: question image \"Q13-1\": the app does not "
                   "show it: 20000x20000 pixels, more than the 4096 a side and 16 megapixels a "
                   "picture may have"},
        BrokenCase{"BankShorterThanTotalQuestionsPro",
                   [](const ContentCopy& c) {
                       const std::string text = readFile(c.dir() / kBank);
                       const auto at = text.find("Question No : 61\n");
                       // The closing header is put back after the cut, so the explanation of
                       // question 60 still ends properly and the missing questions 61 to 68 are
                       // the problem left.
                       c.write(kBank, text.substr(0, at) + "Question No : end\n");
                   },
                   "text/Quenta.txt: questions 61 to 68: no block (TotalQuestionsPro is 68)"},
        BrokenCase{"BrandNameLeavingTheUsersFolder",
                   [](const ContentCopy& c) {
                       // The steps up make a path of what must be a single name.
                       c.replace("exam.json", "\"BrandName\": \"Vorel\"",
                                 "\"BrandName\": \"../../x\"");
                   },
                   "exam.json:2: BrandName: must be one plain name"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// Answers no user answer could match, and bank text that the page would drop or mangle.
INSTANTIATE_TEST_SUITE_P(
    KeysAndText, ContentLintBroken,
    ::testing::Values(
        BrokenCase{"RepeatedLetterInTheBank",
                   [](const ContentCopy& c) {
                       // The comma is dropped in reading, so "B,B" becomes "BB" and then "B". The
                       // key is set to that reading, which keeps a disagreement between bank and
                       // key out of the case.
                       c.replace(kBank, "Answer : B,D", "Answer : B,B");
                       c.setKeyEntry(1, "B");
                   },
                   "text/Quenta.txt:16: question 2: the answer \"BB\" names a letter more than "
                   "once (the app reads \"B\"); name each option once"},
        BrokenCase{"RepeatedLetterInTheKey", [](const ContentCopy& c) { c.setKeyEntry(1, "BDB"); },
                   "exam.json:61: question 2: QuestionAnswers[1] \"BDB\" names a letter more "
                   "than once (the app reads \"BD\"); name each option once"},
        BrokenCase{"Windows1252Quote",
                   [](const ContentCopy& c) {
                       // A hex escape takes in every hex digit that follows, so it matters that an
                       // s and a space come next. The two bytes are the curly quotes of
                       // Windows-1252, and the column expected is that of the first.
                       c.replace(kBank, "is the subnet address", "is the \x93subnet\x94 address");
                   },
                   "text/Quenta.txt:30:94: question 3: the byte 0x93 is not UTF-8 (a "
                   "Windows-1252 quote): the page shows U+FFFD"},
        BrokenCase{"NulByte",
                   [](const ContentCopy& c) {
                       // The length has to be given, since a string made from the literal alone
                       // would stop at the NUL. The text counts 34 characters with it: "What is"
                       // takes 7, so the NUL is the eighth, which is the column expected.
                       c.replace(kBank, "What is the address of the subnet",
                                 std::string("What is\0 the address of the subnet", 34));
                   },
                   "text/Quenta.txt:22:8: question 3: a NUL byte: the page shows the text only "
                   "up to here"},
        // The header search would take such a line for the header of the question it names.
        BrokenCase{"HeaderInsideALine",
                   [](const ContentCopy& c) {
                       // The words sit in the middle of a line but have the full form of a header,
                       // colon and number included, so a search for question 2 could stop here.
                       c.replace(kBank, "is the broadcast address.",
                                 "is the broadcast address, as in Question No : 2.");
                   },
                   "text/Quenta.txt:30:180: question 3: \"Question No : 2\" stands inside a line"},
        BrokenCase{"HeadingThatIsNoHeader",
                   [](const ContentCopy& c) {
                       // The new line goes in front of the explanation's sentence. It starts like
                       // a header but has no colon, so it ends the explanation and names no
                       // question.
                       c.replace(kBank, "192.168.10.0 is the subnet of",
                                 "Question No. 7 of the old exam\n192.168.10.0 is the subnet of");
                   },
                   "text/Quenta.txt:31: question 3: this line starts with \"Question No\" but is "
                   "no header (\"Question No : N\"): the explanation ends here, and the lines "
                   "after it up to the next header are never shown"},
        BrokenCase{"TwoDomainsOfOneName",
                   [](const ContentCopy& c) {
                       // Gives the second domain a name that is already taken; the results are
                       // listed by name, so the rows could not be told apart.
                       c.replace("exam.json", "\"Name\": \"Routing\"",
                                 "\"Name\": \"IP addressing\"");
                   },
                   "exam.json:15: Domains: two domains are named \"IP addressing\"; the result "
                   "would show two rows of one name"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// A fixture of its own, because the same kind of row is judged the other way round: the lint has
// to pass.
class ContentLintWarns : public ::testing::TestWithParam<BrokenCase> {};

// What the app reads otherwise than written, and says so: the lint still passes.
TEST_P(ContentLintWarns, ReportsAWarningAndPasses) {
    const ContentCopy copy;
    GetParam().breakIt(copy);

    const LintReport report = lint(copy.dir());

    const auto lines = formatted(report);
    // The list of problems is not empty here, yet ok() holds, since a warning does not count
    // against the content.
    EXPECT_TRUE(report.ok()) << joined(lines);
    // Exactly one, so a row whose change sets off a second warning fails, even when the line it
    // expects is there.
    EXPECT_EQ(report.warnings(), 1u) << joined(lines);
    const std::string& expected = GetParam().expectedLine;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(expected, 0) == 0;
    })) << joined(lines);
    EXPECT_NE(ContentLint::summary(report).find(", 1 warning"), std::string::npos);
}

// In the first two rows one side is out of order while the other still says "BD". No disagreement
// is reported, so the two are compared after their letters are put in option order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLintWarns,
    ::testing::Values(
        BrokenCase{"AnswerOutOfOptionOrderInTheBank",
                   [](const ContentCopy& c) { c.replace(kBank, "Answer : B,D", "Answer : D,B"); },
                   "text/Quenta.txt:16: warning: question 2: the answer \"DB\" is not in option "
                   "order; it is read as \"BD\", the only order a user's answer can take"},
        BrokenCase{"AnswerOutOfOptionOrderInTheKey",
                   [](const ContentCopy& c) { c.setKeyEntry(1, "DB"); },
                   "exam.json:61: warning: question 2: QuestionAnswers[1] \"DB\" is not in "
                   "option order; it is read as \"BD\""},
        BrokenCase{"NoStoreAppId",
                   [](const ContentCopy& c) {
                       // The comma goes with the member, so the file stays valid JSON.
                       c.replace("exam.json", "\"StoreAppId\": \"com.vorel.quenta\",", "");
                   },
                   "exam.json: warning: StoreAppId: not set, so the start screen shows no Rate "
                   "this app button"},
        BrokenCase{"QuestionsInNoDomain",
                   [](const ContentCopy& c) {
                       // Questions 31 and 32 drop out of the domain's range. They are 2 of 68,
                       // which for 20 pages comes to about 0.6, told as 1.
                       c.replace("exam.json", "\"Questions\": [31, 36]", "\"Questions\": [33, 36]");
                   },
                   "exam.json:15: warning: Domains: questions 31 to 32 lie in no domain; a mock "
                   "exam draws 1 of its 20 pages from them (their part of the bank), and the "
                   "result shows them on one row, \"Other\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// "Question No" further on in a line is text: the page shows it, and lint has nothing to say.
TEST(ContentLint, AMentionOfQuestionNoInsideAnExplanationIsText) {
    const ContentCopy copy;
    // The counterpart of the heading that is no header: here "See" comes first, so the line does
    // not start like one.
    copy.replace(kBank, "192.168.10.0 is the subnet of",
                 "See Question No 7 of the old exam.\n192.168.10.0 is the subnet of");

    const LintReport report = lint(copy.dir());

    // Asks for an empty list and not just for ok(), so that a mere warning would fail too.
    EXPECT_TRUE(report.problems.empty()) << joined(formatted(report));
}

// Colours by name: a layout naming a colour the theme lacks, and a theme file the app cannot use.
INSTANTIATE_TEST_SUITE_P(
    Colours, ContentLintBroken,
    ::testing::Values(
        BrokenCase{"UnknownColourName",
                   [](const ContentCopy& c) {
                       // The name is a typing error of a colour the theme has. Only the file is
                       // expected, so the rest of the message may be reworded freely.
                       c.replace("layouts/Prefabs/QuestionText.json", "\"color\": \"text\"",
                                 "\"color\": \"txet\"");
                   },
                   "layouts/Prefabs/QuestionText.json:"},
        BrokenCase{"ColourNameOfNoTheme", [](const ContentCopy& c) { c.remove("theme.json"); },
                   "screens/start.json:"},
        BrokenCase{"ThemeColourNotAColour",
                   [](const ContentCopy& c) {
                       // A colour word is refused: the value must be written as six or eight hex
                       // digits after the sign.
                       c.replace("theme.json", "\"text\": \"#1E2430\"", "\"text\": \"grey\"");
                   },
                   "theme.json: /Light/text: must be \"#RRGGBB\" or \"#RRGGBBAA\""},
        BrokenCase{"DarkColourOfNoLightName",
                   [](const ContentCopy& c) {
                       // The new colour goes in first, with a comma behind it, so the object stays
                       // valid. Its name is missing from the light palette, which sets the names
                       // the dark one may use.
                       c.replace("theme.json", "\"Dark\": {",
                                 "\"Dark\": {\"extra\": \"#000000\", ");
                   },
                   "theme.json: /Dark/extra: not in the light palette"},
        BrokenCase{"ThemeNotJson",
                   [](const ContentCopy& c) { c.write("theme.json", "{\"Light\": "); },
                   "theme.json: malformed JSON"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

TEST(ContentLint, ReportsAMissingBankAndStillChecksTheLayouts) {
    const ContentCopy copy;
    copy.remove(kBank);
    // Nothing else in this test names this layout, and its array is left open, so the lint must
    // come across it in the folder by itself.
    copy.write("layouts/Prefabs/Stray.json", "[1, 2");

    const auto lines = formatted(lint(copy.dir()));

    // Two lines in all: a missing bank is told once, not again for each of its questions. It is an
    // ASSERT because the next lines index into the list.
    ASSERT_EQ(lines.size(), 2u) << joined(lines);
    EXPECT_EQ(lines[0], "text/Quenta.txt: not found (the bank named by ExamName)");
    EXPECT_EQ(lines[1].rfind("layouts/Prefabs/Stray.json:1: malformed JSON: ", 0), 0u);
}

// One run reports every problem: a refused exam.json does not hide the bank's and the layouts'.
TEST(ContentLint, AConfigurationErrorHidesNothingElse) {
    const ContentCopy copy;
    // Three faults in three places: the configuration, a picture named by the bank and a layout.
    // They are expected in that order.
    copy.replace("exam.json", "\"ExamQuestions\": 20", "\"ExamQuestions\": 99");
    copy.remove("images/Q13-1.png");
    // The @2x form goes as well, and the picture still has to give just one line.
    copy.remove("images/Q13-1@2x.png");
    copy.replace("layouts/Prefabs/QuestionText.json", "\"Label\"", "\"Labl\"");

    const auto lines = formatted(lint(copy.dir()));

    ASSERT_EQ(lines.size(), 3u) << joined(lines);
    EXPECT_EQ(lines[0].rfind("exam.json:6: ExamQuestions:", 0), 0u);
    EXPECT_EQ(lines[1].rfind("text/Quenta.txt:119: question 13:", 0), 0u);
    EXPECT_EQ(lines[2].rfind("layouts/Prefabs/QuestionText.json:", 0), 0u);
}

// A marker's name characters may be digits: "{Q11a}" in question 1 is question 1's picture
// "Q11a", not a marker of question 11.
TEST(ContentLint, AMarkerWhoseNameStartsWithADigitIsTheQuestionsOwn) {
    const ContentCopy copy;
    copy.replace(kBank, "between networks?\nA. Physical", "between networks?\n{Q11a}\nA. Physical");

    const auto lines = formatted(lint(copy.dir()));

    // One line only: the picture is missing, and there is no second complaint that the marker
    // belongs to question 11.
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_EQ(lines[0],
              "text/Quenta.txt:3: question 1: question image \"Q11a\" not found "
              "(images/Q11a.png or .jpg)");
}

// A new exam has no key yet: one line says so, and no default key is compared with the bank.
TEST(ContentLint, AMissingKeyIsOneProblem) {
    const ContentCopy copy;
    auto config = nlohmann::json::parse(readFile(copy.dir() / "exam.json"));
    // With the member gone, the settings keep their default key of 767 entries, which does not fit
    // the 68 questions.
    config.erase("QuestionAnswers");
    copy.write("exam.json", config.dump(2));

    const auto lines = formatted(lint(copy.dir()));

    // Comparing the default key with the bank would add a line for each answer that differs, so
    // the count of one shows that it is left out.
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_EQ(lines[0],
              "exam.json: QuestionAnswers: has 767 entries; TotalQuestionsPro is 68 (the "
              "file has no key; exam-tools answers --write puts the bank's into it)");
}

}  // namespace
}  // namespace exam
