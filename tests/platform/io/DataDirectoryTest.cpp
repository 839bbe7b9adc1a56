/*
 * Exercises DataDirectory against real files in a fresh temporary folder for each test, and
 * DataFolderLock at the end. Two hooks steer the tests: the fault hook runs at the steps of a save
 * and can fail one by returning an errno value, while the change hook hears of a change to the
 * folder and can refuse it the same way. A return of 0 lets the work go on in both. Results are
 * checked from outside as well, by listing the folder, comparing file stamps and reading the
 * captured log. Hooks are set after any save that must succeed first, and LogCapture is created
 * before the call whose messages are wanted.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/io/DataDirectory.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/LogCapture.h"
#include "support/TempDir.h"

using platform::DataDirectory;
using Step = DataDirectory::Step;
using testing_support::FileStamp;
using testing_support::stampOf;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lists what is really on disk, hidden names, temporary files and folders included, which
// DataDirectory::list() leaves out. The names are sorted because directory_iterator gives them in
// no fixed order.
std::vector<std::string> folderNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the temporary files a DataDirectory creates, i.e. the writes it really makes.
struct WriteCounter {
    int writes = 0;
    // The hook keeps a pointer to this counter, so the counter must stay where it is and no save
    // may run once it is gone. A save that is skipped creates no temporary file and so is not
    // counted.
    void attach(DataDirectory& data) {
        data.setFaultHook([this](Step step, std::string_view) {
            writes += step == Step::CreateTemp ? 1 : 0;
            return 0;
        });
    }
};

}  // namespace

TEST(DataDirectory, RefusesEveryNameThatIsNotOnePathComponent) {
    testing_support::TempDir dir;
    dir.write("outside", "keep");
    DataDirectory data(dir.path() / "data");
    platform::LogCapture log;
    for (std::string_view bad : {"../outside", "/tmp/x", "a/b", "..", ".", "", "a\\b"}) {
        EXPECT_FALSE(DataDirectory::isValidName(bad)) << bad;
        EXPECT_FALSE(data.remove(bad).ok()) << bad;
        EXPECT_FALSE(data.exists(bad)) << bad;
    }
    // The explicit length keeps the zero byte and the y behind it; built from the bare literal the
    // string would end at "x", which holds no forbidden character.
    EXPECT_FALSE(data.remove(std::string("x\0y", 3)).ok());
    // Seen from the data folder, "../outside" is this very file, so it survives only if remove()
    // refuses the name before touching the disk.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "outside"));
    EXPECT_TRUE(log.contains("Data file name refused: ../outside"));
}

TEST(DataDirectory, WriteReadListAppendRemove) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(data.writeAtomic("Practice-1", bytes).ok());
    // The second save is shorter than the first: one byte must come back, with nothing of the old
    // three left behind it.
    ASSERT_TRUE(data.writeAtomic("Practice-1", std::vector<std::uint8_t>{9}).ok());
    EXPECT_EQ(*data.read("Practice-1"), std::vector<std::uint8_t>{9});
    // The first append also has to create the file, since report.txt does not exist yet.
    ASSERT_TRUE(data.appendText("report.txt", "a\n").ok());
    ASSERT_TRUE(data.appendText("report.txt", "b\n").ok());
    EXPECT_EQ(*data.readText("report.txt"), "a\nb\n");
    auto names = *data.list();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Practice-1", "report.txt"}));
    EXPECT_TRUE(data.remove("Practice-1").ok());
    EXPECT_FALSE(data.exists("Practice-1"));
    EXPECT_FALSE(data.remove("Practice-1").ok());
}

TEST(DataDirectory, ListingLeavesOutTemporaryFilesAndFolders) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    dir.write("Practice-1", "a");
    dir.write(".tmp-save-12-0", "half");
    std::filesystem::create_directory(dir.path() / "Exam-2");
    EXPECT_EQ(*data.list(), std::vector<std::string>{"Practice-1"});
    // A folder holds the name, yet exists() says no, in line with list(), because only regular
    // files count as data.
    EXPECT_FALSE(data.exists("Exam-2"));
}

TEST(DataDirectory, ReadOfAFolderIsAnErrorNotAnEmptyFile) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    std::filesystem::create_directory(dir.path() / "Exam-2");
    auto bytes = data.read("Exam-2");
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().message.find("not a regular file"), std::string::npos);
    EXPECT_FALSE(data.read("missing").ok());
}

TEST(DataDirectory, EveryFailingStepOfASaveKeepsTheEarlierFile) {
    // These are the steps up to and including the move into place, where a failure must leave the
    // old bytes. SyncFolder is left out because it has a test of its own.
    for (Step failing : {Step::CreateTemp, Step::WriteTemp, Step::SyncTemp, Step::Rename}) {
        testing_support::TempDir dir;
        DataDirectory data(dir.path());
        ASSERT_TRUE(data.writeAtomic("Exam-1", Bytes{1, 2, 3}).ok());
        data.setFaultHook([failing](Step step, std::string_view name) {
            // EIO makes the chosen step fail as if the system had reported it; the other steps get
            // 0 and run normally.
            return step == failing && name == "Exam-1" ? EIO : 0;
        });
        platform::LogCapture log;
        platform::Status status = data.writeAtomic("Exam-1", Bytes{4, 5});
        EXPECT_FALSE(status.ok()) << static_cast<int>(failing);
        EXPECT_TRUE(log.contains(status.message())) << status.message();
        EXPECT_EQ(*data.read("Exam-1"), (Bytes{1, 2, 3}));
        // Since folderNames also shows hidden files, this proves that the temporary file of the
        // failed save was cleaned up.
        EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"Exam-1"});
    }
}

TEST(DataDirectory, FolderFlushFailureIsReportedAndTheNextSaveRetries) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    bool failFlush = true;
    int writes = 0;
    data.setFaultHook([&](Step step, std::string_view) {
        writes += step == Step::CreateTemp ? 1 : 0;
        return step == Step::SyncFolder && failFlush ? EIO : 0;
    });
    EXPECT_FALSE(data.writeAtomic("Exam-1", Bytes{7}).ok());
    failFlush = false;
    EXPECT_TRUE(data.writeAtomic("Exam-1", Bytes{7}).ok());
    // Both saves carry the same bytes, so a count of 2 shows that the failed one was not
    // remembered as done. Had it been, the second would be skipped, the count would be 1 and the
    // folder would never be flushed.
    EXPECT_EQ(writes, 2);
}

TEST(DataDirectory, SameBytesAgainWriteNothingWhileTheFileIsUnchanged) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    WriteCounter counter;
    counter.attach(data);
    const Bytes bytes(5000, 0x5A);
    ASSERT_TRUE(data.writeAtomic("Exam-1", bytes).ok());
    const FileStamp written = stampOf(dir.path() / "Exam-1");
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(data.writeAtomic("Exam-1", bytes).ok());
    }
    // Eleven saves of equal bytes make one write; the unchanged stamp confirms it without relying
    // on the hook.
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(stampOf(dir.path() / "Exam-1"), written);

    Bytes other = bytes;
    // Only the last of 5000 bytes changes, from 0x5A to 0, and the size stays the same, so a check
    // of the length or of the first bytes would wrongly skip this save.
    other.back() = 0;
    ASSERT_TRUE(data.writeAtomic("Exam-1", other).ok());
    EXPECT_EQ(counter.writes, 2);
    // These bytes were just saved, but under another name: what may be skipped is decided for each
    // file, so the count goes from 2 to 3.
    ASSERT_TRUE(data.writeAtomic("Exam-2", other).ok());
    EXPECT_EQ(counter.writes, 3);
}

TEST(DataDirectory, SameBytesAreWrittenAgainWhenTheFileChangedBehindItsBack) {
    const Bytes bytes{1, 2, 3, 4};
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> changes[] = {
        {"rewritten in place", [](const auto& file) { std::ofstream(file) << "abcd"; }},
        // Within the file clock's tick an in-place change of the same size keeps every stamp.
        {"rewritten in place in the same tick",
         [](const auto& file) {
             // The stamps are read before the change so that they can be put back after it.
             struct stat info {};
             ::stat(file.c_str(), &info);
             // Opening the stream truncates the same file and writes four bytes, as many as were
             // saved, so neither the inode nor the size gives the change away.
             std::ofstream(file) << "abcd";
             // Access and modification times go back to their old values. The change time cannot
             // be set this way, so whether it differs depends on the clock.
             const struct timespec times[2] = {info.st_atim, info.st_mtim};
             ::utimensat(AT_FDCWD, file.c_str(), times, 0);
         }},
        {"grown", [](const auto& file) { std::ofstream(file, std::ios::app) << "x"; }},
        {"removed", [](const auto& file) { std::filesystem::remove(file); }},
        {"replaced by an equal copy",
         [](const auto& file) {
             // The copy exists beside the original before it is moved over it, so the name ends up
             // on a different inode with equal contents. A write is still expected here: equal
             // bytes alone do not permit a skip.
             std::filesystem::copy_file(file, file.string() + ".copy");
             std::filesystem::rename(file.string() + ".copy", file);
         }},
    };
    for (const auto& [what, change] : changes) {
        testing_support::TempDir dir;
        DataDirectory data(dir.path());
        WriteCounter counter;
        counter.attach(data);
        ASSERT_TRUE(data.writeAtomic("Exam-1", bytes).ok());
        change(dir.path() / "Exam-1");
        ASSERT_TRUE(data.writeAtomic("Exam-1", bytes).ok()) << what;
        // One write from the save before the change and one from the save after it; a wrongly
        // skipped save would leave 1.
        EXPECT_EQ(counter.writes, 2) << what;
        EXPECT_EQ(*data.read("Exam-1"), bytes) << what;
    }
}

TEST(DataDirectory, AnotherWriterOfTheSameFileIsNoticed) {
    testing_support::TempDir dir;
    DataDirectory first(dir.path());
    DataDirectory second(dir.path());
    ASSERT_TRUE(first.writeAtomic("Exam-1", Bytes{1}).ok());
    ASSERT_TRUE(second.writeAtomic("Exam-1", Bytes{2}).ok());
    // The first object last saved {1}, but the disk now holds {2}. Trusting its own memory alone,
    // it would skip this save and leave the other writer's bytes in place.
    ASSERT_TRUE(first.writeAtomic("Exam-1", Bytes{1}).ok());
    EXPECT_EQ(*second.read("Exam-1"), Bytes{1});
}

TEST(DataDirectory, RemovesLeftoverTemporaryFilesOnly) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    dir.write(".tmp-save-4242-0", "cut short");
    dir.write(".tmp-save-4242-7", "");
    dir.write("Practice-1", "keep");
    dir.write(".hidden", "keep");
    // Carries the temporary prefix but is a folder, so it must be neither deleted nor counted.
    std::filesystem::create_directory(dir.path() / ".tmp-save-folder");
    platform::LogCapture log;
    auto removed = data.removeLeftovers();
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(*removed, 2u);
    EXPECT_EQ(folderNames(dir.path()),
              (std::vector<std::string>{".hidden", ".tmp-save-folder", "Practice-1"}));
    EXPECT_TRUE(log.contains("Removed leftover temporary file .tmp-save-4242-0"));
    EXPECT_EQ(*data.removeLeftovers(), 0u);
}

TEST(DataDirectory, CreationTimeIsWhenTheFileWasMade) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    // The two seconds on either side allow for file times that are coarser than system_clock or
    // lag a little behind it.
    auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
    ASSERT_TRUE(data.appendText("Exam-1", "a").ok());
    auto after = std::chrono::system_clock::now() + std::chrono::seconds(2);
    auto created = data.creationTime("Exam-1");
    ASSERT_TRUE(created.ok());
    EXPECT_GT(*created, before);
    EXPECT_LT(*created, after);
    EXPECT_FALSE(data.creationTime("missing").ok());
    EXPECT_FALSE(data.creationTime("../Exam-1").ok());
}

// A leftover whose name a save would take (an earlier process had the same id) is passed over.
TEST(DataDirectory, SaveTakesATemporaryNameNoLeftoverHolds) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    for (int i = 0; i < 50; ++i) {
        dir.write(".tmp-save-" + std::to_string(::getpid()) + "-" + std::to_string(i), "old");
    }
    const Bytes bytes{1, 2, 3};
    ASSERT_TRUE(data.writeAtomic("Practice-1", bytes).ok());
    EXPECT_EQ(*data.read("Practice-1"), bytes);
    ASSERT_TRUE(data.writeNew("Practice-2", bytes).ok());
    EXPECT_EQ(folderNames(dir.path()).size(), 52u);  // the leftovers stay for removeLeftovers
}

TEST(DataDirectory, WriteNewNeverReplacesAFile) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    const Bytes mine{1, 2, 3};
    auto created = data.writeNew("Practice-1", mine);
    ASSERT_TRUE(created.ok()) << created.error().message;
    // The result has two layers: ok() says that nothing went wrong, and the value says whether the
    // file was made. A name already taken is therefore ok with false, not an error.
    EXPECT_TRUE(*created);
    EXPECT_EQ(*data.read("Practice-1"), mine);

    // Another writer makes the file between our temporary file and its move into place.
    data.setFaultHook([&](Step step, std::string_view name) {
        // The hook runs just before the move, so the name was still free when the save began. An
        // existence check at the start would miss this; the move itself must refuse to replace a
        // file.
        if (step == Step::Rename) {
            dir.write(std::string(name), "theirs");
        }
        return 0;
    });
    created = data.writeNew("Practice-2", mine);
    ASSERT_TRUE(created.ok());
    EXPECT_FALSE(*created);
    EXPECT_EQ(testing_support::readFile(dir.path() / "Practice-2"), "theirs");
    created = data.writeNew("Practice-1", mine);
    ASSERT_TRUE(created.ok());
    EXPECT_FALSE(*created);
    // Neither refused save may leave its temporary file behind.
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"Practice-1", "Practice-2"}));
}

TEST(DataDirectory, ChangeHookIsToldEveryChangeWithTheFilesWholeBytes) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    std::vector<std::string> told;
    data.setChangeHook([&](const DataDirectory::Change& change) {
        // A removal is expected to carry no bytes, as any would show up after " gone" in the
        // comparison below.
        told.push_back(std::string(change.name) + (change.removed ? " gone" : " = ") +
                       std::string(change.bytes.begin(), change.bytes.end()));
        return 0;
    });
    const Bytes ab{'a', 'b'};
    ASSERT_TRUE(data.writeAtomic("Exam-1", ab).ok());
    ASSERT_TRUE(data.writeAtomic("Exam-1", ab).ok());  // skipped: nothing changes
    ASSERT_TRUE(*data.writeNew("Practice-1", ab));
    ASSERT_FALSE(*data.writeNew("Practice-1", Bytes{'z'}));  // taken: nothing changes
    ASSERT_TRUE(data.appendText("report.txt", "x\n").ok());
    ASSERT_TRUE(data.appendText("report.txt", "y\n").ok());
    ASSERT_TRUE(data.remove("Exam-1").ok());
    EXPECT_FALSE(data.remove("Exam-1").ok());  // no such file: nothing changes
    // The second append is told as "x\ny\n", not just "y\n", so a listener can store the bytes as
    // the whole file without knowing what was there before.
    EXPECT_EQ(told, (std::vector<std::string>{"Exam-1 = ab", "Practice-1 = ab", "report.txt = x\n",
                                              "report.txt = x\ny\n", "Exam-1 gone"}));
}

// Where the folder is also kept elsewhere (the browser's store), a leftover goes from there too:
// the hook hears of each removal, and one it refuses stays for the next start.
TEST(DataDirectory, LeftoverRemovalTellsTheChangeHook) {
    testing_support::TempDir dir;
    DataDirectory data(dir.path());
    dir.write(".tmp-save-1-0", "cut short");
    dir.write(".tmp-save-1-1", "cut short");
    dir.write("Practice-1", "keep");
    std::vector<std::string> told;
    data.setChangeHook([&](const DataDirectory::Change& change) {
        told.push_back(std::string(change.name) + (change.removed ? " gone" : " = "));
        // Refusing one of the two removals shows that the other still goes ahead and that the call
        // as a whole stays ok, with only the real deletion counted.
        return change.name == ".tmp-save-1-1" ? EIO : 0;
    });
    platform::LogCapture log;
    auto removed = data.removeLeftovers();
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(*removed, 1u);
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{".tmp-save-1-0 gone", ".tmp-save-1-1 gone"}));
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{".tmp-save-1-1", "Practice-1"}));
    EXPECT_TRUE(log.contains("Cannot delete " + (dir.path() / ".tmp-save-1-1").string() + ": " +
                             std::strerror(EIO)));
}

TEST(DataDirectory, ARefusedChangeKeepsTheEarlierFileAndReportsTheHooksError) {
    const std::pair<const char*, std::function<bool(DataDirectory&, int&)>> changes[] = {
        {"writeAtomic",
         [](DataDirectory& d, int& code) {
             auto s = d.writeAtomic("Exam-1", Bytes{'n', 'e', 'w'});
             code = s.code();
             return s.ok();
         }},
        {"writeNew",
         [](DataDirectory& d, int& code) {
             // Uses a free name, because on a taken one writeNew returns false without telling the
             // hook, and there would be nothing to refuse. The folder listing below then shows
             // that Exam-2 was not left behind.
             auto s = d.writeNew("Exam-2", Bytes{'n', 'e', 'w'});
             code = s ? 0 : s.error().code;
             return s.ok();
         }},
        {"appendText",
         [](DataDirectory& d, int& code) {
             auto s = d.appendText("Exam-1", "more");
             code = s.code();
             return s.ok();
         }},
        {"remove",
         [](DataDirectory& d, int& code) {
             auto s = d.remove("Exam-1");
             code = s.code();
             return s.ok();
         }},
    };
    for (const auto& [what, change] : changes) {
        testing_support::TempDir dir;
        DataDirectory data(dir.path());
        ASSERT_TRUE(data.writeAtomic("Exam-1", Bytes{'o', 'l', 'd'}).ok());
        // Set only after the first save, which has to succeed so that there is an earlier file to
        // keep.
        data.setChangeHook([](const DataDirectory::Change&) { return ENOSPC; });
        platform::LogCapture log;
        int code = 0;
        EXPECT_FALSE(change(data, code)) << what;
        EXPECT_EQ(code, ENOSPC) << what;
        EXPECT_EQ(*data.readText("Exam-1"), "old") << what;
        EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"Exam-1"}) << what;
        // Once the hook takes changes again, the same save goes through.
        data.setChangeHook([](const DataDirectory::Change&) { return 0; });
        // For remove this also depends on the refusal having kept Exam-1, since removing a missing
        // file fails.
        EXPECT_TRUE(change(data, code)) << what;
    }
}

TEST(DataFolderLock, OneHolderAtATimeAndNoFileMade) {
    testing_support::TempDir dir;
    {
        auto first = platform::DataFolderLock::acquire(dir.path());
        ASSERT_TRUE(first.ok()) << first.error().message;
        // Both attempts come from the same process, so the lock must belong to its holder object;
        // a lock owned by the process as a whole would be granted twice here.
        auto second = platform::DataFolderLock::acquire(dir.path());
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().message.find("in use by another exam-app"), std::string::npos);
        EXPECT_TRUE(folderNames(dir.path()).empty());
    }
    // The inner block has ended and destroyed the first holder, which is what frees the folder.
    EXPECT_TRUE(platform::DataFolderLock::acquire(dir.path()).ok());  // released with its holder
    EXPECT_FALSE(platform::DataFolderLock::acquire(dir.path() / "missing").ok());
}
