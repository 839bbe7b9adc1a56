// The settings panel's backup row: attempt files out to the user and back, through a stand-in
// of the platform's file transfer, tapped as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/DataDirectory.h"
#include "platform/io/FileTransfer.h"
#include "platform/runtime/Runtime.h"
#include "start/StartFixture.h"

namespace testing_support {
namespace {

// Keeps what the app offers and answers an ask when the test says so.
class StandInTransfer : public platform::FileTransfer {
public:
    // Calls done before it returns, so the app's callback runs inside the offer itself. The name
    // and the files stay in the members for the test to compare.
    void offer(std::string packageName, platform::TransferFiles files, Offered done) override {
        offeredName = std::move(packageName);
        offered = std::move(files);
        done(platform::Status::success());
    }
    // Only stores the callback: the restore stays pending until the test calls answer, with files
    // or with an error.
    void ask(Received done) override { asked = std::move(done); }

    void answer(platform::Result<platform::TransferFiles> files) {
        ASSERT_TRUE(asked) << "the app asked for no file";
        // The callback is taken out and the member cleared before the call. A moved-from callback
        // need not be empty, and if the callback asked again, clearing afterwards would drop that
        // new request.
        auto done = std::move(asked);
        asked = nullptr;
        done(std::move(files));
    }

    std::string offeredName;
    // Empty until the first offer, so a test can tell no offer at all from an offer without files.
    std::optional<platform::TransferFiles> offered;
    Received asked;
};

class BackupRow : public StartScreenFixture {
protected:
    void openSettings(bool withTransfer = true) {
        boot();
        if (withTransfer) {
            app().runtime().provide<platform::FileTransfer>(&transfer_);
        }
        ASSERT_TRUE(app().tap("OpenStartSettings"));
    }
    // A file that cannot be read gives an empty vector instead of a failure, so equal bytes alone
    // do not prove that a file exists; the tests compare the names as well.
    std::vector<std::uint8_t> bytesOf(const std::string& name) {
        auto bytes = app().data().read(name);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }
    // Sorted, so that the comparisons do not depend on the order in which the folder is listed.
    std::vector<std::string> files() {
        auto names = app().data().list();
        std::vector<std::string> out = names ? *names : std::vector<std::string>{};
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string message() { return app().text("BackupMessage").value_or("(none)"); }
    void restore(platform::Result<platform::TransferFiles> files) {
        ASSERT_TRUE(app().tap("RestoreAttempts"));
        transfer_.answer(std::move(files));
        app().frames(2);
    }
    std::vector<std::string> listed(const std::string& view, const std::string& panel) {
        app().key("Escape");  // closes the panel
        // A list opened by an earlier call may stand in place of the start menu. The test that
        // looks at practice and then at exams has to go back before the second view's button can
        // be tapped.
        if (app().find("StartUI") == nullptr) {
            EXPECT_TRUE(app().tap("ShowStartUI"));
        }
        EXPECT_TRUE(app().tap(view));
        auto names = entries(panel);
        std::sort(names.begin(), names.end());
        return names;
    }

    StandInTransfer transfer_;
};

TEST_F(BackupRow, IsNotShownWithoutAFileTransferAndThePanelStillCloses) {
    openSettings(false);
    EXPECT_EQ(app().find("BackupRow"), nullptr);
    const platform::Element* card = app().find("Card");
    const platform::Element* close = app().find("CloseStartSettings");
    ASSERT_TRUE(card != nullptr && close != nullptr);
    const platform::Rect c = card->screenRect();
    const platform::Rect b = close->screenRect();
    // Compares the vertical extent only; an edge of the button exactly on the card's edge still
    // counts as inside.
    EXPECT_TRUE(b.y >= c.y && b.y + b.h <= c.y + c.h) << "Close lies outside the card";
    ASSERT_TRUE(app().tap("CloseStartSettings"));
    EXPECT_EQ(app().find("StartSettings"), nullptr);
}

TEST_F(BackupRow, BacksUpEveryReadableAttemptByteForByteAndNothingElse) {
    openSettings();
    // The files are written after the panel has opened, so the backup has to read the folder when
    // its button is tapped.
    writeAttempt("Practice-1", {{"A", "A"}, {"", "B"}}, false);
    writeAttempt("Exam-2", {{"B", "A"}}, true);
    ASSERT_TRUE(app().data().writeAtomic("preferences.json", std::vector<std::uint8_t>{'{', '}'}));
    // Has an attempt's name but three bytes that do not decode, so the message must name it as
    // left out. preferences.json is no attempt and is passed over without a word.
    ASSERT_TRUE(app().data().writeAtomic("Practice-9", std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_TRUE(app().tap("BackupAttempts"));
    ASSERT_TRUE(transfer_.offered);
    std::vector<std::string> names;
    for (const auto& file : *transfer_.offered) {
        names.push_back(file.name);
        EXPECT_EQ(file.bytes, bytesOf(file.name)) << file.name;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Exam-2", "Practice-1"}));
    EXPECT_EQ(message(),
              "Backed up 2 attempts to exam-attempts.zip. Left out, not readable: Practice-9.");
}

// The backup of another device: one file equal to one here, one whose name is taken here by
// other answers, one new. Nothing here changes, and the lists show the new files at once.
TEST_F(BackupRow, RestoresWithoutReplacingAndListsTheRestoredAttempts) {
    // Until openSettings boots the app, the test reaches the folder that writeAttempt fills
    // through a directory object of its own.
    platform::DataDirectory early(early_.path());
    const auto bytesHere = [&early](const std::string& name) { return *early.read(name); };
    // Exam-1 is written twice: this version is captured as the other device's file, and the later
    // one with answer A replaces it as the file here. Practice-4 is captured and then removed, so
    // its name is free when the backup brings it.
    writeAttempt("Exam-1", {{"C", "A"}}, true);
    const auto otherExam = bytesHere("Exam-1");
    writeAttempt("Practice-4", {{"B", "A"}, {"C", "A"}}, false);
    const auto newPractice = bytesHere("Practice-4");
    ASSERT_TRUE(early.remove("Practice-4"));
    writeAttempt("Exam-1", {{"A", "A"}}, true);
    writeAttempt("Practice-3", {{"A", "A"}}, false);
    openSettings();
    const auto mine = bytesOf("Exam-1");
    const auto practice3 = bytesOf("Practice-3");

    restore(platform::TransferFiles{
        {"Practice-3", practice3}, {"Exam-1", otherExam}, {"Practice-4", newPractice}});

    // The 2 counts Exam-1, stored under the free name Exam-2, and the new Practice-4. Practice-3
    // has the same bytes here, so it is reported but not counted.
    EXPECT_EQ(message(),
              "Restored 2 attempts. Exam-1 differs from the one here: kept as Exam-2. Already "
              "here: Practice-3.");
    EXPECT_EQ(files(), (std::vector<std::string>{"Exam-1", "Exam-2", "Practice-3", "Practice-4"}));
    EXPECT_EQ(bytesOf("Exam-1"), mine);
    EXPECT_EQ(bytesOf("Exam-2"), otherExam);
    EXPECT_EQ(bytesOf("Practice-4"), newPractice);
    EXPECT_EQ(listed("ShowPracticeUI", "HistoryPanelPractice"),
              (std::vector<std::string>{"Practice-3", "Practice-4"}));
    EXPECT_EQ(listed("ShowExamUI", "HistoryPanelExam"),
              (std::vector<std::string>{"Exam-1", "Exam-2"}));
}

TEST_F(BackupRow, RefusesAHostileBackupWholeAndChangesNothing) {
    openSettings();
    writeAttempt("Practice-1", {{"A", "A"}}, false);
    const auto good = bytesOf("Practice-1");
    // Removed again once its bytes are captured, so that a restore that wrote even this sound file
    // would show up in the folder's list.
    ASSERT_TRUE(app().data().remove("Practice-1"));
    writeAttempt("Exam-1", {{"A", "A"}}, true);
    const std::vector<std::string> before = files();
    platform::TransferFiles tooMany;
    // The names run from Practice-10 to Practice-1010, all different and each with sound content,
    // so only the count of 1001 can be the reason for the refusal.
    for (int i = 0; i < 1001; ++i) {
        tooMany.push_back({"Practice-" + std::to_string(i + 10), good});
    }
    auto broken = good;
    broken.resize(broken.size() / 2);
    struct Case {
        const char* what;
        platform::TransferFiles files;
        std::string says;
    };
    // Several cases put the sound Practice-1 before the bad file: a restore that wrote files as it
    // checked them would leave Practice-1 behind.
    const std::vector<Case> cases{
        {"a path",
         {{"Practice-1", good}, {"../Practice-2", good}},
         "\"../Practice-2\" is no attempt"},
        {"a folder", {{"old/Practice-2", good}}, "\"old/Practice-2\" is no attempt file name"},
        {"no attempt word",
         {{"Practice-1", good}, {"notes.txt", good}},
         "\"notes.txt\" is no attempt"},
        {"a save's temporary", {{".tmp-save-Practice-2", good}}, "is no attempt file name"},
        {"a broken file",
         {{"Practice-1", good}, {"Practice-2", broken}},
         "\"Practice-2\" is no readable attempt"},
        {"a huge file",
         {{"Practice-2", std::vector<std::uint8_t>(2U << 20U, 0)}},
         "is too large for an attempt"},
        {"a name twice",
         {{"Practice-2", good}, {"Practice-2", good}},
         "holds \"Practice-2\" twice"},
        {"too many files", tooMany, "holds 1001 files, more than 1000"},
        {"a number past the numbering",
         {{"Practice-1", good}, {"Practice-" + std::string(300, '9'), good}},
         "...\" is no attempt file name: its number must be 1 to 2147483647"},
        {"a number one past the largest",
         {{"Exam-2147483648", good}},
         "\"Exam-2147483648\" is no attempt file name"},
        {"a negative number", {{"Practice--1", good}}, "\"Practice--1\" is no attempt file name"},
        {"no files", {}, "holds no files"},
        // 59 ASCII bytes and then a two-byte letter: the shown name stops before the letter.
        {"a long name cut between characters",
         {{std::string(59, 'x') + "\xC3\xA9tude", good}},
         "\"" + std::string(59, 'x') + "...\" is no attempt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore(c.files);
        // rfind from position 0 can match only at the very start, so this checks the message's
        // opening; the reason may stand anywhere after it.
        EXPECT_EQ(message().rfind("Nothing restored: ", 0), 0U) << message();
        EXPECT_NE(message().find(c.says), std::string::npos) << message();
        EXPECT_EQ(files(), before);
    }
    // Here the transfer itself fails and delivers an error in place of files; its text must follow
    // the same opening.
    restore(platform::Error{"not a zip file"});
    EXPECT_EQ(message(), "Nothing restored: not a zip file");
    // Exam-1 is the only attempt left in the folder, so the practice list must be empty.
    EXPECT_EQ(listed("ShowPracticeUI", "HistoryPanelPractice"), std::vector<std::string>{});
}

}  // namespace
}  // namespace testing_support
