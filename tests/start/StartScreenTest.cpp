// The start screen as a user meets it: the three views, the history lists built from the data
// folder, launching and resuming attempts, deleting them, and the store links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdControl.h"
#include "attempt/AttemptFile.h"
#include "config/Settings.h"
#include "platform/io/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "start/HistoryEntryText.h"
#include "start/StartControl.h"
#include "start/StartFixture.h"
#include "start/StartKeys.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using exam::Settings;

// Helpers for the tests below. Those that use app() need boot() first, while
// giveExamStartMessageItsBehaviour() edits the content copy and is called before it. scored() and
// findNamed() work on plain data and need no app.
class StartScreen : public StartScreenFixture {
protected:
    void giveExamStartMessageItsBehaviour() {
        const fs::path file = content_.path() / "screens" / "practice.json";
        nlohmann::json screen = nlohmann::json::parse(readFile(file));
        nlohmann::json* message = findNamed(screen, "Msg_ExamStart");
        ASSERT_NE(message, nullptr);
        // A layout that already has the component is left untouched, so the message does not get
        // it twice. Otherwise it is added through the pointer into the parsed document, and the
        // whole document is written back over the copy.
        for (const auto& component : (*message)["components"]) {
            if (component["type"] == "Msg_ExamStart") {
                return;
            }
        }
        (*message)["components"].push_back({{"type", "Msg_ExamStart"},
                                            {"Exam", "Msg_ExamStart/Card/Exam"},
                                            {"Questions", "Msg_ExamStart/Card/Rows/Questions"},
                                            {"Length", "Msg_ExamStart/Card/Rows/Length"},
                                            {"Pass", "Msg_ExamStart/Card/Rows/Pass"}});
        content_.write("screens/practice.json", screen.dump());
    }
    // Searches depth first, an element before its children, and returns the first match or null.
    // The pointer leads into the tree passed in, so it lasts no longer than that tree and changes
    // made through it change the tree.
    static nlohmann::json* findNamed(nlohmann::json& element, const std::string& name) {
        if (element.value("name", "") == name) {
            return &element;
        }
        // Asked first because operator[] on a non-const JSON object inserts a missing key, which
        // would give every leaf a null "children" entry in the file written back.
        if (element.contains("children")) {
            for (auto& child : element["children"]) {
                if (nlohmann::json* found = findNamed(child, name)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // The expected time goes through the same formatter as the entry's text, so the tests depend
    // on neither clock nor time zone. A file without a creation time gives "?", which shows up as
    // a mismatch in the comparison instead of dereferencing an empty optional.
    std::string timeOf(const std::string& name) {
        auto created = app().data().creationTime(name);
        return created ? exam::HistoryEntryText::timeText(*created) : "?";
    }
    // The pages of a saved attempt with no answer.
    long unansweredIn(const std::string& name) {
        // Reading and decoding fail separately, each with its own message. The -1 returned then
        // cannot be mistaken for a count, which is at least 0.
        const auto bytes = app().data().read(name);
        if (!bytes) {
            ADD_FAILURE() << name << " does not read";
            return -1;
        }
        const auto record = exam::AttemptFile::decode(*bytes);
        if (!record) {
            ADD_FAILURE() << name << " does not decode";
            return -1;
        }
        return std::count(record->UserAnswers.begin(), record->UserAnswers.end(), "");
    }
    // Opens a view from wherever the user is, through the mode choice.
    void openView(const std::string& button) {
        // The buttons that open a list are on the mode choice, so from a list the way leads back
        // there first. A failed ASSERT ends this helper but not the test that called it.
        if (!shown(app(), "StartUI")) {
            ASSERT_TRUE(app().tap("ShowStartUI"));
        }
        ASSERT_TRUE(app().tap(button));
    }
    // Every row has a control named "delete", so it is looked up below its own entry and not in
    // the whole scene. A missing entry gives null, which tapElement() reports as a failure.
    platform::Element* deleteControlOf(const std::string& entry) {
        platform::Element* e = app().find(entry);
        return e != nullptr ? e->findChild("delete") : nullptr;
    }
    // Pages with `correct` right answers out of `total`, the rest wrong.
    static std::vector<PageAnswer> scored(int correct, int total) {
        // Each page starts wrong (answer B, correct A) and the first `correct` ones are then put
        // right. scored(14, 20) makes pages 1 to 14 right and 15 to 20 wrong, which is 70%.
        // `correct` must not exceed `total`, or the loop would write past the end. The wrong pages
        // come last, which decides the weakest domain in the exam texts.
        std::vector<PageAnswer> pages(static_cast<std::size_t>(total), {"B", "A"});
        for (int i = 0; i < correct; ++i) {
            pages[static_cast<std::size_t>(i)].user = "A";
        }
        return pages;
    }
};

// The data folder is empty here, so the practice list must be empty too. Each move between views
// checks both the view that opens and one that must close, because two views shown together would
// pass a check of the new one alone.
TEST_F(StartScreen, OpensOnTheModeChoiceWithTheExamTitles) {
    boot();
    EXPECT_EQ(app().runtime().screenName(), "start");
    EXPECT_TRUE(shown(app(), "StartUI"));
    EXPECT_FALSE(shown(app(), "PracticeUI"));
    EXPECT_FALSE(shown(app(), "ExamUI"));
    EXPECT_FALSE(shown(app(), "Msg_DeleteConfirm"));
    EXPECT_FALSE(shown(app(), "StatusBar"));
    EXPECT_EQ(app().text("ExamTitle"), "Vorel: Quenta");
    EXPECT_EQ(app().text("ExamFullName"), "Tarnival Networking Fundamentals");
    EXPECT_TRUE(entries("HistoryPanelPractice").empty());

    ASSERT_TRUE(app().tap("ShowPracticeUI"));
    EXPECT_TRUE(shown(app(), "PracticeUI"));
    EXPECT_FALSE(shown(app(), "StartUI"));
    EXPECT_EQ(app().text("TitlePractice"), "Quenta");
    ASSERT_TRUE(app().tap("ShowStartUI"));
    EXPECT_TRUE(shown(app(), "StartUI"));
    ASSERT_TRUE(app().tap("ShowExamUI"));
    EXPECT_TRUE(shown(app(), "ExamUI"));
    EXPECT_FALSE(shown(app(), "PracticeUI"));
    EXPECT_EQ(app().text("TitleExam"), "Quenta");
}

// The banner strip runs along the bottom edge; where it is hidden the screen's background shows.
TEST_F(StartScreen, TheListsShowTheBannerAndTheModeChoiceHidesIt) {
    boot();
    ASSERT_NE(exam::AdControl::control, nullptr);
    ASSERT_NE(exam::AdControl::control->bannerView, nullptr);  // made by the first start
    // Compares one pixel near the bottom edge with the screen's background. The channel
    // differences are added up and must exceed 0.05, about 13 steps of 255, so slight rounding in
    // the drawing does not count as a banner. Plain white differs by 11 + 9 + 5 = 25 steps, about
    // 0.098, and does count.
    const auto bannerShows = [&] {
        app().waitSeconds(1.0);  // the banner's advert has loaded by then
        const platform::Color c = app().backend().pixelAt(540, 1915);
        const platform::Color background{0xF4 / 255.0f, 0xF6 / 255.0f, 0xFA / 255.0f, 1.0f};
        return std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                   std::abs(c.b - background.b) >
               0.05f;
    };
    EXPECT_FALSE(bannerShows());
    openView("ShowPracticeUI");
    EXPECT_TRUE(bannerShows());
    openView("ShowExamUI");
    EXPECT_TRUE(bannerShows());
    ASSERT_TRUE(app().tap("ShowStartUI"));
    EXPECT_FALSE(bannerShows());
}

TEST_F(StartScreen, ListsEveryAttemptInItsListWithItsProgressOrResult) {
    writeAttempt("Practice-1", {{"A", "A"}, {"", "B"}, {"", "C"}}, false);
    writeAttempt("Exam-1", {{"", "A"}, {"", "B"}, {"C", "C"}}, false);
    writeAttempt("Practice-2", {{"A", "A"}, {"B", "B"}, {"D", "C"}}, true);
    writeAttempt("Exam-2", scored(14, 20), true);  // exactly the pass mark of 14 out of 20
    writeAttempt("Exam-3", scored(15, 20), true);
    writeAttempt("Exam-4", scored(20, 20), true);
    // The name holds neither "Practice" nor "Exam", so neither list may show it; the comparison of
    // the whole lists below would fail if one did.
    early_.write("FeatureImage.png", "not an attempt");
    boot();
    // The texts stop at "updated:" because the time is known only from the file and is added in
    // the loop. Two of three right gives 66.67%. 14 of 20 is 70% and still reads Fail, so a pass
    // takes more than the mark, as the 75% of 15 out of 20 does. The two lists spell "Unanswered"
    // and "unanswered" differently, and the comparison is exact.
    const struct {
        std::string name;
        std::string text;
    } cases[] = {
        {"Practice-1", "Practice-1 (In progress)\nUnanswered: 2\nupdated:"},
        {"Exam-1", "Exam-1 (In progress)\nunanswered: 2\nupdated:"},
        {"Practice-2", "Practice-2 (Completed)\nScore: 66.67%, Fail\nupdated:"},
        // Page 20 shows bank question 20, of the bundled exam's domain "IP addressing".
        {"Exam-2", "Exam-2 (Completed)\nScore: 70%, Fail, weakest: IP addressing\nupdated:"},
        {"Exam-3", "Exam-3 (Completed)\nScore: 75%, Pass, weakest: IP addressing\nupdated:"},
        // Every domain right: none is the weakest.
        {"Exam-4", "Exam-4 (Completed)\nScore: 100%, Pass\nupdated:"},
    };
    for (const auto& c : cases) {
        openView(c.name.starts_with("Practice") ? "ShowPracticeUI" : "ShowExamUI");
        EXPECT_EQ(app().text(c.name), c.text + timeOf(c.name)) << c.name;
    }

    // Directory order, each in its own list, on its list's background.
    std::vector<std::string> practice, exams;
    // Directory order is not specified, so the expected order is read from the same listing and
    // not written down here. "Practice" is looked for first, so a name holding both words would
    // belong to the practice list.
    const auto listed = app().data().list();
    ASSERT_TRUE(listed.ok());
    for (const std::string& name : listed.value()) {
        if (name.find("Practice") != std::string::npos) {
            practice.push_back(name);
        } else if (name.find("Exam") != std::string::npos) {
            exams.push_back(name);
        }
    }
    openView("ShowPracticeUI");
    EXPECT_EQ(entries("HistoryPanelPractice"), practice);
    openView("ShowExamUI");
    EXPECT_EQ(entries("HistoryPanelExam"), exams);
    const auto colour = [&](const std::string& e) {
        return app().find(e)->get<platform::Image>()->color();
    };
    const exam::StartControl& start = *exam::StartControl::control;
    EXPECT_EQ(colour("Exam-1"), start.ExamBackground->color());
    openView("ShowPracticeUI");
    EXPECT_EQ(colour("Practice-1"), start.PracticeBackground->color());
    // Without this the two colour checks above would also pass if both lists had the same
    // background.
    EXPECT_NE(start.PracticeBackground->color(), start.ExamBackground->color());
}

TEST_F(StartScreen, NewAttemptButtonsLaunchBehindTheProgressBar) {
    const struct {
        const char* view;
        const char* button;
        const char* returnsTo;
        const char* panel;
        const char* entry;
        const char* progress;
    } cases[] = {{"ShowPracticeUI", "NewPractice", "PracticeUI", "HistoryPanelPractice",
                  "Practice-1", " (In progress)\nUnanswered: "},
                 {"ShowExamUI", "NewExam", "ExamUI", "HistoryPanelExam", "Exam-1",
                  " (In progress)\nunanswered: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case boots its own app, so the exam case starts without the settings and attempts
        // of the practice case and its first attempt is again number 1.
        boot();
        ASSERT_TRUE(app().tap(c.view));
        ASSERT_TRUE(app().tap(c.button));
        EXPECT_EQ(Settings::control->startFileName, c.button);
        EXPECT_TRUE(Settings::control->isNewExam);
        ASSERT_TRUE(shown(app(), "StatusBar"));
        const platform::Element* fill = app().find("StatusPrecess");
        ASSERT_NE(fill, nullptr);
        const float height = fill->size().y;
        float last = fill->size().x;
        EXPECT_EQ(last, 0.0f);
        // The frame limit ends the loop if the load never finishes. The fill is looked up again on
        // each pass, because the element goes away with its screen and a pointer kept from an
        // earlier frame could dangle.
        while (app().runtime().screenName() == "start" && app().runtime().frame() < 500) {
            platform::Element* now = app().find("StatusPrecess");
            if (now == nullptr) {
                break;
            }
            EXPECT_GE(now->size().x, last);
            EXPECT_LE(now->size().x, now->parent()->size().x);  // within its track
            EXPECT_EQ(now->size().y, height);
            last = now->size().x;
            app().frames(1);
        }
        // The checks in the loop would also hold for a bar that stays at 0, so this one proves
        // that it moved.
        EXPECT_GT(last, 0.0f);
        ASSERT_TRUE(waitForScreen("practice"));

        // Back from the attempt: the list it came from opens and the flag is cleared.
        ASSERT_TRUE(leaveAttempt());
        EXPECT_TRUE(shown(app(), c.returnsTo));
        EXPECT_FALSE(Settings::control->isFromPractice);
        EXPECT_FALSE(Settings::control->isFromExam);
        if (usesBundledPracticeScreen()) {  // the new attempt is listed with its progress
            const std::string name = c.entry;
            EXPECT_EQ(entries(c.panel), std::vector<std::string>{name});
            // Leaving saved page 1; a drawn drag page counts as answered (its fields are saved
            // as spaces), so the count comes from the file: 68 or 20 but for such a page.
            const std::string unanswered = std::to_string(unansweredIn(name));
            EXPECT_EQ(app().text(name),
                      name + c.progress + unanswered + "\nupdated:" + timeOf(name));
        }
        // Loaded directly, without leaving an attempt: both return flags are clear by now, so the
        // mode choice must open and not the list of the previous visit.
        ASSERT_TRUE(app().runtime().loadScreen("start").ok());
        app().frames(1);
        EXPECT_TRUE(shown(app(), "StartUI"));
    }
}

// The share of its track that the loading bar's fill covers on each frame of the practice
// screen's load, from the tap on NewPractice until the screen changes.
std::vector<float> loadingBarShares(int width, int height) {
    // Uses a harness of its own because the screen size has to be set before the app starts, and
    // boot() offers no way to pass it.
    HarnessOptions options = bundled();
    options.width = width;
    options.height = height;
    // Element sizes come from the layout, so no frame has to be drawn for them.
    options.paint = false;
    Harness h(options);
    std::vector<float> shares;
    EXPECT_TRUE(h.tap("ShowPracticeUI"));
    EXPECT_TRUE(h.tap("NewPractice"));
    while (h.runtime().screenName() == "start" && h.runtime().frame() < 500) {
        // A frame without the fill adds no share. A fill 150 wide in a track of 600 gives 0.25,
        // whatever the units.
        if (const platform::Element* fill = h.find("StatusPrecess")) {
            shares.push_back(fill->size().x / fill->parent()->size().x);
        }
        h.frames(1);
    }
    return shares;
}

// The bar is as wide as its track, which is narrower on a phone than on a tablet: at any width
// the fill covers the same share of it, frame by frame, and never runs past its end.
TEST(StartLoadingBar, FillsItsTrackAtEveryScreenWidth) {
    const std::vector<float> tablet = loadingBarShares(1536, 2048);
    const std::vector<float> phone = loadingBarShares(720, 1280);
    // The loop reads both lists by the same index, so their lengths must agree first. An empty
    // list is ruled out as well, since the loop would then check nothing and back() would be
    // undefined.
    ASSERT_EQ(phone.size(), tablet.size());
    ASSERT_FALSE(phone.empty());
    for (std::size_t i = 0; i < phone.size(); ++i) {
        EXPECT_NEAR(phone[i], tablet[i], 1e-4f) << "frame " << i;
        EXPECT_LE(phone[i], 1.0f + 1e-4f) << "frame " << i;
    }
    EXPECT_GT(phone.back(), 0.0f);  // the load showed some progress before the screen changed
}

// The message of the bundled practice screen, given the behaviour where its layout lacks it.
TEST_F(StartScreen, ANewExamOpensOnTheExamStartMessage) {
    if (!usesBundledPracticeScreen()) {
        GTEST_SKIP() << "the stand-in practice screen has no exam-start message";
    }
    // Has to come before boot(), so that the app loads the practice screen with the behaviour that
    // the texts below depend on.
    giveExamStartMessageItsBehaviour();
    boot();
    openView("ShowExamUI");
    ASSERT_TRUE(app().tap("NewExam"));
    ASSERT_TRUE(waitForScreen("practice"));
    ASSERT_NE(app().find("Msg_ExamStart"), nullptr);
    EXPECT_EQ(app().text("Exam"), "Quenta");  // the bundled exam.json: 20 questions in 1800 s
    EXPECT_EQ(app().text("Questions"), "20");
    // 1800 s / 60 = 30 minutes.
    EXPECT_EQ(app().text("Length"), "30 mins");
    EXPECT_EQ(app().text("Pass"), "70%");
}

TEST_F(StartScreen, TappingAnEntryResumesItsAttempt) {
    writeAttempt("Practice-3", {{"A", "A"}, {"", "B"}}, false);
    writeAttempt("Exam-4", {{"", "A"}}, false);
    boot();
    // Set by hand so that the check after the tap proves that resuming clears the flag, and not
    // merely that it was false from the start.
    Settings::control->isNewExam = true;
    ASSERT_TRUE(app().tap("ShowPracticeUI"));
    ASSERT_TRUE(app().tap("Practice-3"));
    EXPECT_EQ(Settings::control->startFileName, "Practice-3");
    EXPECT_FALSE(Settings::control->isNewExam);
    EXPECT_TRUE(shown(app(), "StatusBar"));
    ASSERT_TRUE(waitForScreen("practice"));
    if (usesBundledPracticeScreen()) {
        EXPECT_EQ(Settings::control->saveFileName, "Practice-3");  // the attempt it opened
    }
    ASSERT_TRUE(leaveAttempt());
    // Leaving a practice attempt reopens the practice list, so the way to the exams leads through
    // the mode choice.
    ASSERT_TRUE(app().tap("ShowStartUI"));
    ASSERT_TRUE(app().tap("ShowExamUI"));
    ASSERT_TRUE(app().tap("Exam-4"));
    EXPECT_EQ(Settings::control->startFileName, "Exam-4");
}

TEST_F(StartScreen, ALongListScrollsToItsLastEntry) {
    for (int n = 1; n <= 12; ++n) {
        writeAttempt("Exam-" + std::to_string(n), {{"", "A"}}, false);
    }
    boot();
    openView("ShowExamUI");
    // The list is in directory order, so its last entry need not be Exam-12.
    const std::string last = entries("HistoryPanelExam").back();
    const platform::Rect list = app().find("ExamList")->screenRect();
    // The row's centre must lie strictly between the list's top and bottom edges, because the
    // centre is where a tap would land. A missing row gives no centre and counts as not inside.
    const auto inside = [&] {
        const auto at = app().centre(last);
        return at && at->y > list.y && at->y < list.y + list.h;
    };
    // If the last entry were in view from the start, the swipes would prove nothing.
    EXPECT_FALSE(inside());
    for (int i = 0; i < 6 && !inside(); ++i) {
        ASSERT_TRUE(app().swipe("ExamList", {0.0f, 600.0f}));  // finger up: the list follows
    }
    ASSERT_TRUE(inside());
    ASSERT_TRUE(app().tap(last));
    EXPECT_EQ(Settings::control->startFileName, last);
}

// A long history has rows for one screen only; scrolled through, every entry shows in turn
// with its own text and launches (or not) as its file allows, and one deleted far down goes.
TEST_F(StartScreen, ALongHistoryShowsEveryEntryInRowsForOneScreen) {
    constexpr int kAttempts = 40;
    for (int n = 1; n <= kAttempts; ++n) {
        const std::string name = "Exam-" + std::to_string(n);
        // Three kinds of file are mixed by number: 13, 26 and 39 are damaged, multiples of 5 are
        // completed, and the rest are in progress with n % 7 unanswered pages out of 8. Up to 40
        // no number is a multiple of both 13 and 5, so the order of the two tests does not matter.
        if (n % 13 == 0) {
            early_.write(name, "damaged");
        } else if (n % 5 == 0) {
            writeAttempt(name, scored(15, 20), true);
        } else {
            std::vector<PageAnswer> pages(8, {"A", "A"});
            for (int i = 0; i < n % 7; ++i) {
                pages[static_cast<std::size_t>(i)].user = "";
            }
            writeAttempt(name, pages, false);
        }
    }
    boot();
    openView("ShowExamUI");
    // Works out the text from the number in the name by the same rules that wrote the files.
    // Exam-27 is neither damaged nor completed and has 27 % 7 = 6 unanswered pages. A row reused
    // for another entry but still showing the old text therefore fails.
    const auto expectedText = [&](const std::string& name) {
        const int n = std::stoi(name.substr(5));
        const std::string head = n % 13 == 0 ? " (Cannot be opened)\nNot a readable attempt file"
                                 : n % 5 == 0
                                     ? " (Completed)\nScore: 75%, Pass, weakest: IP addressing"
                                     : " (In progress)\nunanswered: " + std::to_string(n % 7);
        return name + head + "\nupdated:" + timeOf(name);
    };
    const platform::Element& panel = *app().find("HistoryPanelExam");
    const platform::Rect list = app().find("ExamList")->screenRect();
    std::vector<std::string> seen;  // entries whose row was in view
    // Checks every row that exists at the moment, in view or not, for its text and for whether it
    // can be pressed. entries() checks in passing that the rows are an unbroken run of the list.
    // An entry goes into `seen` when its row's centre is within the list, and just once, since the
    // same row can stay in view over several swipes.
    const auto checkRows = [&] {
        const std::vector<std::string> names = entries("HistoryPanelExam");  // rows in order
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kAttempts));
        EXPECT_LE(panel.children().size(), 12U);
        for (const auto& row : panel.children()) {
            const std::string& name = row->name();
            EXPECT_EQ(app().text(name), expectedText(name));
            EXPECT_EQ(row->get<platform::Button>()->interactable(),
                      std::stoi(name.substr(5)) % 13 != 0)
                << name;
            const platform::Rect r = row->screenRect();
            if (r.y + r.h / 2 > list.y && r.y + r.h / 2 < list.y + list.h &&
                std::find(seen.begin(), seen.end(), name) == seen.end()) {
                seen.push_back(name);
            }
        }
    };
    const std::vector<std::string> names = entries("HistoryPanelExam");
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kAttempts));
    checkRows();
    const std::string last = names.back();
    const auto seenLast = [&] { return std::find(seen.begin(), seen.end(), last) != seen.end(); };
    // The rows are checked after every swipe, so an entry that a swipe skipped over would be
    // missing from `seen`. The limit stops a list that no longer moves.
    for (int i = 0; i < 40 && !seenLast(); ++i) {
        ASSERT_TRUE(app().swipe("ExamList", {0.0f, 600.0f}));
        checkRows();
    }
    std::vector<std::string> all = names;
    // Both sides are sorted, so the comparison asks whether each entry was seen and not in which
    // order.
    std::sort(all.begin(), all.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, all);  // every entry was in view on the way down

    // The deletion happens with the list scrolled to its end, where it becomes one entry shorter
    // than the position it was scrolled to. The entry before the deleted one must then still have
    // a row with its own text and launch its own attempt.
    ASSERT_TRUE(tapElement(deleteControlOf(last)));
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    EXPECT_FALSE(fs::exists(app().dataDir() / last));
    EXPECT_FALSE(shown(app(), last));
    std::vector<std::string> kept = names;
    kept.pop_back();
    EXPECT_EQ(entries("HistoryPanelExam"), kept);
    const std::string before = kept.back();
    ASSERT_NE(app().find(before), nullptr);
    EXPECT_EQ(app().text(before), expectedText(before));
    ASSERT_TRUE(app().tap(before));
    EXPECT_EQ(Settings::control->startFileName, before);
}

TEST_F(StartScreen, ASecondLaunchWhileLoadingStartsNoSecondLoad) {
    boot();
    platform::LogCapture log;
    ASSERT_TRUE(app().tap("ShowPracticeUI"));
    ASSERT_TRUE(app().tap("NewPractice"));
    ASSERT_NE(exam::StartControl::control, nullptr);
    // Called directly because the progress bar already covers the button, so a tap could not bring
    // about a second launch.
    exam::StartControl::control->startGame();  // as a second launch in the same moment would
    EXPECT_TRUE(log.contains("The practice screen is already loading"));
    ASSERT_TRUE(app().tap("NewPractice"));  // the progress bar covers the screen
    ASSERT_TRUE(waitForScreen("practice"));
    // Gives a second load, had one been started, time to open another screen or attempt before the
    // count.
    app().frames(30);
    EXPECT_EQ(app().runtime().screenName(), "practice");
    EXPECT_EQ(openedAttempts(), 1);
}

TEST_F(StartScreen, APracticeScreenThatDoesNotLoadLeavesTheUserOnTheStartScreen) {
    // Removes the file from the test's copy of the content, before the app boots on it.
    fs::remove(content_.path() / "screens" / "practice.json");
    boot();
    platform::LogCapture log;
    ASSERT_TRUE(app().tap("ShowExamUI"));
    ASSERT_TRUE(app().tap("NewExam"));
    app().frames(5);
    EXPECT_EQ(app().runtime().screenName(), "start");
    // The bar covers the screen while it is shown, so it has to go after a failed load or the
    // second tap on NewExam would not reach the button.
    EXPECT_FALSE(shown(app(), "StatusBar"));
    EXPECT_TRUE(log.contains("The practice screen did not open: screens/practice.json: not found"));
    ASSERT_TRUE(app().tap("NewExam"));  // and the user can try again
    EXPECT_TRUE(shown(app(), "StatusBar"));
}

TEST_F(StartScreen, ReturningToStartKeepsOneSettingsOneAdControlAndTheirValues) {
    boot();
    Settings* settings = Settings::control;
    exam::AdControl* ads = exam::AdControl::control;
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(ads, nullptr);
    // Kept as a plain address to compare later: the same address after the visits shows that the
    // banner was not made anew.
    const platform::BannerAd* banner = ads->bannerView.get();
    settings->fontSize = 31;
    settings->canSwipe = false;
    settings->startFileName = "Practice-7";
    settings->isExamStart = true;
    // The start screen is loaded twice more, so an extra instance added on each visit would show
    // in the counts below. The controllers must stay the same objects and keep the values set
    // above, apart from isExamStart.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(app().runtime().loadScreen("start").ok());
        app().frames(2);
    }
    EXPECT_EQ(countInScene<Settings>(), 1);
    EXPECT_EQ(countInScene<exam::AdControl>(), 1);
    EXPECT_EQ(Settings::control, settings);
    EXPECT_EQ(exam::AdControl::control, ads);
    EXPECT_EQ(ads->bannerView.get(), banner);
    EXPECT_EQ(settings->fontSize, 31);
    EXPECT_FALSE(settings->canSwipe);
    EXPECT_EQ(settings->startFileName, "Practice-7");
    EXPECT_FALSE(settings->isExamStart);  // cleared whenever the screen starts
}

TEST_F(StartScreen, ConfirmedDeleteRemovesTheFileAndTheEntryOnly) {
    for (const char* name : {"Exam-1", "Exam-2", "Exam-3", "Practice-1"}) {
        writeAttempt(name, {{"", "A"}}, false);
    }
    for (const char* pages : {"exam-2.pages", "exam-3.pages"}) {  // what each page was on
        // The page files have lower-case names that go with Exam-2 and Exam-3. One must disappear
        // with its attempt and the other must stay, which shows that the deletion takes just the
        // matching one.
        std::ofstream(early_.path() / pages) << "question-fingerprints 1\n1 0123456789abcdef\n";
    }
    boot();
    ASSERT_TRUE(app().tap("ShowExamUI"));
    const std::vector<std::string> before = entries("HistoryPanelExam");
    EXPECT_EQ(before.size(), 3u);  // the page files are no entries

    ASSERT_TRUE(tapElement(deleteControlOf("Exam-2")));
    EXPECT_TRUE(shown(app(), "Msg_DeleteConfirm"));
    // The name is held in the settings from the tap on "delete" until the dialog is answered.
    // Confirming and cancelling both clear it, so that no later confirmation can act on an old
    // name.
    EXPECT_EQ(Settings::control->tmpdeleteFileName, "Exam-2");
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    EXPECT_FALSE(shown(app(), "Msg_DeleteConfirm"));
    EXPECT_EQ(Settings::control->tmpdeleteFileName, "");
    EXPECT_FALSE(fs::exists(app().dataDir() / "Exam-2"));
    EXPECT_FALSE(fs::exists(app().dataDir() / "exam-2.pages"));  // gone with its attempt
    EXPECT_TRUE(fs::exists(app().dataDir() / "exam-3.pages"));
    EXPECT_FALSE(shown(app(), "Exam-2"));
    std::vector<std::string> expected = before;
    std::erase(expected, "Exam-2");
    EXPECT_EQ(entries("HistoryPanelExam"), expected);

    // Cancelling leaves everything in place.
    ASSERT_TRUE(tapElement(deleteControlOf("Exam-3")));
    ASSERT_TRUE(app().tap("CancelDeleteSavedFile"));
    EXPECT_FALSE(shown(app(), "Msg_DeleteConfirm"));
    EXPECT_EQ(Settings::control->tmpdeleteFileName, "");
    EXPECT_TRUE(fs::exists(app().dataDir() / "Exam-3"));
    EXPECT_EQ(entries("HistoryPanelExam"), expected);

    // A file already gone is no error: its entry still goes.
    ASSERT_TRUE(tapElement(deleteControlOf("Exam-1")));
    // The file goes while the dialog is open, after its name was taken but before the deletion
    // runs.
    fs::remove(app().dataDir() / "Exam-1");
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    EXPECT_FALSE(shown(app(), "Exam-1"));
    EXPECT_TRUE(fs::exists(app().dataDir() / "Exam-3"));
    EXPECT_TRUE(fs::exists(app().dataDir() / "Practice-1"));
}

// A list with no attempt says so where its rows would be, and says it again once its last
// attempt is deleted; a list with an attempt says nothing of the kind.
TEST_F(StartScreen, AnEmptyListSaysSoUntilItHasAnAttempt) {
    writeAttempt("Exam-1", {{"", "A"}}, false);
    // The real font is needed for the screenshot of the empty list.
    boot(true);
    openView("ShowPracticeUI");
    EXPECT_EQ(app().text("EmptyListNote"), "No practice attempts yet");
    const fs::path folder = START_SCREENSHOT_DIR;
    fs::create_directories(folder);
    EXPECT_TRUE(app().screenshot(folder / "start-practice-empty.png"));
    openView("ShowExamUI");
    EXPECT_TRUE(shown(app(), "Exam-1"));
    EXPECT_FALSE(shown(app(), "EmptyListNote"));

    ASSERT_TRUE(tapElement(deleteControlOf("Exam-1")));
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    EXPECT_FALSE(shown(app(), "Exam-1"));
    // The note has the same name in both lists, so its text shows which list is meant, here the
    // exams after the last one was deleted.
    EXPECT_EQ(app().text("EmptyListNote"), "No exams yet");
}

TEST_F(StartScreen, DeletingAPrefixedCopyLeavesTheAttemptOfTheShorterName) {
    writeAttempt("Practice-3", {{"A", "A"}}, false);
    // This name ends with the other file's whole name, so a deletion that matched part of a name
    // could take Practice-3 with it. The different unanswered counts, 2 and 0, also show that the
    // row's text comes from its own file.
    writeAttempt("Copy of Practice-3", {{"", "A"}, {"", "B"}}, false);
    boot();
    ASSERT_TRUE(app().tap("ShowPracticeUI"));
    EXPECT_EQ(app().text("Copy of Practice-3"),
              "Copy of Practice-3 (In progress)\nUnanswered: 2\nupdated:" +
                  timeOf("Copy of Practice-3"));
    ASSERT_TRUE(tapElement(deleteControlOf("Copy of Practice-3")));
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    EXPECT_FALSE(fs::exists(app().dataDir() / "Copy of Practice-3"));
    EXPECT_TRUE(fs::exists(app().dataDir() / "Practice-3"));
    EXPECT_EQ(entries("HistoryPanelPractice"), std::vector<std::string>{"Practice-3"});
}

TEST_F(StartScreen, AFileNamedLikeAControlRemovesOnlyItsEntry) {
    // "NewExam" contains "Exam", so the file is listed, and its row then has the same name as the
    // button that starts a new exam.
    writeAttempt("NewExam", {{"", "A"}}, false);
    boot();
    ASSERT_TRUE(app().tap("ShowExamUI"));
    ASSERT_EQ(entries("HistoryPanelExam"), std::vector<std::string>{"NewExam"});
    // The row is reached through its panel because a search for "NewExam" in the whole scene could
    // find the button, which has no "delete" below it.
    ASSERT_TRUE(tapElement(app().find("HistoryPanelExam")->child(0)->findChild("delete")));
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    EXPECT_TRUE(entries("HistoryPanelExam").empty());
    // A removal by name could have hit the button, so it must still exist and be shown.
    EXPECT_NE(app().find("ExamUI")->findChild("NewExam"), nullptr);
    EXPECT_TRUE(shown(app(), "NewExam"));
}

TEST_F(StartScreen, UnreadableAttemptFilesAreListedButNeverLaunched) {
    writeAttempt("Practice-1", {{"A", "A"}}, false);
    // Read from early_ because attempts written before boot() are kept there. Half of these bytes
    // make a file that starts like an attempt but breaks off.
    const std::string valid = readFile(early_.path() / "Practice-1");
    early_.write("Practice-2", valid.substr(0, valid.size() / 2));  // cut short
    early_.write("Practice-notes.txt", "my notes on the practice");
    fs::create_directory(early_.path() / "Practice-folder");
    boot();
    ASSERT_TRUE(app().tap("ShowPracticeUI"));
    // Four names in the folder contain "Practice", but the directory is no entry, which leaves
    // three.
    EXPECT_EQ(entries("HistoryPanelPractice").size(), 3U);
    for (const std::string name : {"Practice-2", "Practice-notes.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(
            app().text(name),
            name + " (Cannot be opened)\nNot a readable attempt file\nupdated:" + timeOf(name));
        // The tap must leave the start file name as it was, so it is compared with the value from
        // before the tap and not with a fixed one.
        const std::string before = Settings::control->startFileName;
        ASSERT_TRUE(app().tap(name));
        app().frames(3);
        EXPECT_EQ(app().runtime().screenName(), "start");
        EXPECT_FALSE(shown(app(), "StatusBar"));
        EXPECT_EQ(Settings::control->startFileName, before);
    }
    EXPECT_TRUE(fs::exists(app().dataDir() / "Practice-2"));
    // An entry that cannot be opened can still be deleted, and that removes its file and no other.
    ASSERT_TRUE(tapElement(deleteControlOf("Practice-2")));
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    EXPECT_FALSE(fs::exists(app().dataDir() / "Practice-2"));
    EXPECT_TRUE(fs::exists(app().dataDir() / "Practice-notes.txt"));
    EXPECT_TRUE(fs::exists(app().dataDir() / "Practice-1"));
}

TEST_F(StartScreen, ADataFolderThatCannotBeListedStillOpensTheScreen) {
    writeAttempt("Exam-1", {{"", "A"}}, false);
    platform::LogCapture log;
    boot();
    // Set after boot(), so the first visit lists the folder normally and the next load of the
    // screen meets the error. The hook returns EACCES for the listing step and 0, meaning no
    // fault, for every other step.
    app().data().setFaultHook([](platform::DataDirectory::Step step, std::string_view) {
        return step == platform::DataDirectory::Step::List ? EACCES : 0;
    });
    ASSERT_TRUE(app().runtime().loadScreen("start").ok());
    app().frames(1);
    EXPECT_TRUE(shown(app(), "StartUI"));
    EXPECT_EQ(app().text("ExamTitle"), "Vorel: Quenta");
    ASSERT_TRUE(app().tap("ShowExamUI"));
    EXPECT_TRUE(entries("HistoryPanelExam").empty());
    // The empty list comes from the failed listing; the attempt itself must still be on disk.
    EXPECT_TRUE(fs::exists(app().dataDir() / "Exam-1"));
    bool logged = false;
    for (const std::string& line : log.lines()) {
        logged = logged || line.starts_with("Cannot list ");
    }
    EXPECT_TRUE(logged);
}

TEST_F(StartScreen, DeleteRefusesANameThatIsNoSingleFileName) {
    writeAttempt("Exam-1", {{"", "A"}}, false);
    boot();
    platform::LogCapture log;
    for (const std::string name : {"../Exam-1", "/etc/Exam", "..", "sub/Exam-1"}) {
        // The name is set directly and DeleteSavedFile() is called without a tap, because no row
        // in the list carries such a name. The name must be cleared after a refusal too, as after
        // a deletion.
        Settings::control->tmpdeleteFileName = name;
        ASSERT_TRUE(app().tap("ShowExamUI"));
        exam::StartControl::control->DeleteSavedFile();
        EXPECT_TRUE(log.contains("Not deleted: \"" + name + "\" is not an attempt file name"));
        EXPECT_EQ(Settings::control->tmpdeleteFileName, "");
        // Returns to the mode choice, where the next pass finds ShowExamUI again.
        ASSERT_TRUE(app().tap("ShowStartUI"));
    }
    EXPECT_TRUE(fs::exists(app().dataDir() / "Exam-1"));
    ASSERT_TRUE(app().tap("ShowExamUI"));
    EXPECT_EQ(entries("HistoryPanelExam"), std::vector<std::string>{"Exam-1"});
}

TEST_F(StartScreen, StoreButtonsOpenTheStoreLinks) {
    boot();
    platform::LogCapture log;
    ASSERT_TRUE(app().tap("Rate"));
    ASSERT_TRUE(app().tap("MoreExam"));
    EXPECT_TRUE(log.contains("Open URL market://details?id=com.vorel.quenta"));
    EXPECT_TRUE(log.contains("Open URL market://search?q=pub:Vorel"));

    Settings::control->StorePublisherName = "Vorel Exams";  // not URL-encoded
    // Drops the lines of the first two taps, so that the checks below see just what the third one
    // logged.
    log.clear();
    ASSERT_TRUE(app().tap("MoreExam"));
    // Both sides are checked: the link with the space was not opened, and the refusal was logged
    // with its reason.
    EXPECT_EQ(log.count("Open URL market://search?q=pub:Vorel Exams"), 0U);
    EXPECT_TRUE(
        log.contains("Store link market://search?q=pub:Vorel Exams refused: link holds "
                     "spaces or control characters"));
}

// A package without store ids (as `exam-tools new` makes one) sends its users to no one's store.
TEST_F(StartScreen, NoStoreIdShowsNoStoreButton) {
    // The content copy is changed before boot(), so the app starts with a configuration that lacks
    // both keys. The buttons must then be absent from the scene and not merely hidden, since
    // find() has to return null.
    auto config = nlohmann::json::parse(readFile(content_.path() / "exam.json"));
    config.erase("StoreAppId");
    config.erase("StorePublisherName");
    content_.write("exam.json", config.dump(2));
    boot();
    EXPECT_EQ(app().find("Rate"), nullptr);
    EXPECT_EQ(app().find("MoreExam"), nullptr);
}

// Pictures of every view and of the dialogs, drawn with the real font, for a look by eye.
TEST_F(StartScreen, ScreenshotsOfEachView) {
    const fs::path folder = START_SCREENSHOT_DIR;
    fs::create_directories(folder);
    writeAttempt("Practice-1", {{"A", "A"}, {"", "B"}, {"C", "C"}}, false);
    writeAttempt("Practice-2", scored(15, 20), true);
    writeAttempt("Exam-1", scored(10, 20), true);
    writeAttempt("Exam-2", {{"", "A"}, {"B", "B"}}, false);
    early_.write("Exam-3", "damaged");
    boot(true);
    // Waits before each picture so that the banner is in it wherever the view shows one.
    const auto shoot = [&](const char* name) {
        app().waitSeconds(1.0);  // the banner has loaded
        EXPECT_TRUE(app().screenshot(folder / name));
    };
    shoot("start.png");
    openView("ShowPracticeUI");
    shoot("start-practice.png");
    openView("ShowExamUI");
    shoot("start-exam.png");
    ASSERT_TRUE(tapElement(deleteControlOf("Exam-2")));
    shoot("start-delete.png");
    ASSERT_TRUE(app().tap("CancelDeleteSavedFile"));
    ASSERT_TRUE(app().tap("NewExam"));
    // Stops at the first frame with a visible fill, when the fill has gone because the load ended,
    // or after 10 frames.
    for (int i = 0; i < 10 && app().find("StatusPrecess") != nullptr &&
                    app().find("StatusPrecess")->size().x == 0.0f;
         ++i) {
        app().frames(1);  // until the fill shows some progress
    }
    // Taken without shoot(), whose wait of a second could let the load finish and the bar
    // disappear.
    EXPECT_TRUE(app().screenshot(folder / "start-loading.png"));
}

// Back (Android's Back key, Escape): the dialog first, then the list, then the app. Each step
// knows how many Backs stay in the app, which a page keeps as history entries.
TEST_F(StartScreen, BackClosesTheDialogThenTheListThenQuits) {
    writeAttempt("Exam-1", {{"", "A"}}, false);
    boot();
    // Counts the Backs that would still be handled inside the app: 0 on the mode choice, 1 on a
    // list or with the settings panel open, 2 with the delete dialog over a list. At 0 the next
    // Back quits.
    const auto backs = [this] { return exam::StartKeys::backsInApp(app().runtime()); };
    EXPECT_EQ(backs(), 0);
    ASSERT_TRUE(app().tap("ShowExamUI"));
    EXPECT_EQ(backs(), 1);
    ASSERT_TRUE(tapElement(deleteControlOf("Exam-1")));
    ASSERT_TRUE(shown(app(), "Msg_DeleteConfirm"));
    EXPECT_EQ(backs(), 2);
    // Back acts like Cancel here: the remembered name is cleared, the file stays and the list
    // remains open. The test uses both key names, so each is seen to close a step.
    app().key("AC Back");
    EXPECT_FALSE(shown(app(), "Msg_DeleteConfirm"));
    EXPECT_EQ(Settings::control->tmpdeleteFileName, "");
    EXPECT_TRUE(fs::exists(app().dataDir() / "Exam-1"));
    EXPECT_TRUE(shown(app(), "ExamUI"));
    app().key("Escape");
    EXPECT_TRUE(shown(app(), "StartUI"));
    EXPECT_FALSE(shown(app(), "ExamUI"));
    // Closing the list must use up the key press; the quit is requested by the last Escape below,
    // with nothing left to close.
    EXPECT_FALSE(app().runtime().quitRequested());
    EXPECT_EQ(backs(), 0);
    ASSERT_TRUE(app().tap("OpenStartSettings"));
    EXPECT_EQ(backs(), 1);
    app().key("Escape");
    EXPECT_FALSE(shown(app(), "StartSettings"));
    EXPECT_EQ(backs(), 0);
    app().key("Escape");
    EXPECT_TRUE(app().runtime().quitRequested());
}

// The start screen's settings panel opens from the header's gear; Close and Back shut it.
TEST_F(StartScreen, SettingsPanelOpensFromTheGearAndClosesByCloseOrBack) {
    boot();
    ASSERT_TRUE(app().tap("OpenStartSettings"));
    EXPECT_TRUE(shown(app(), "StartSettings"));
    ASSERT_TRUE(app().tap("CloseStartSettings"));
    EXPECT_FALSE(shown(app(), "StartSettings"));
    ASSERT_TRUE(app().tap("OpenStartSettings"));
    app().key("Escape");
    EXPECT_FALSE(shown(app(), "StartSettings"));
    EXPECT_TRUE(shown(app(), "StartUI"));
    // The Escape that closed the panel must not also count as a Back on the mode choice, which
    // would quit.
    EXPECT_FALSE(app().runtime().quitRequested());
}

TEST_F(StartScreen, TheCKeySavesAScreenshot) {
    boot();
    app().key("c");
    // file_size() throws if the file is missing, which GoogleTest reports as a failure. The lower
    // limit of 1000 bytes also rules out an empty or barely started file.
    EXPECT_GT(fs::file_size(app().dataDir() / "FeatureImage.png"), 1000u);
}

}  // namespace
}  // namespace testing_support
