/*
 * Times the saving of a 767-page attempt to a real disk, splitting the cost into encoding, plain
 * file work and the check that finds nothing to write. The benchmarks each build a fixture that
 * makes a private folder, opens a new attempt in it and so leaves a first file on disk. They then
 * call Save on that state, with or without a change to an answer, or do the file steps by hand for
 * reference. The order of the fixture's members matters, since the data directory needs the folder
 * and the state needs the data directory.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptState.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"

namespace {

// A fresh folder on the disk under test: $EXAM_BENCH_DIR, else the system's temporary folder.
class BenchFolder {
public:
    // Creates the folder under the chosen parent, which must already exist because mkdtemp makes
    // just the last path component. A failure throws, so a constructed object has a real folder.
    BenchFolder() {
        const char* base = std::getenv("EXAM_BENCH_DIR");
        std::filesystem::path parent = base ? base : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "exam-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed in " + parent.string());
        }
        path_ = pattern;
    }
    ~BenchFolder() {
        // Errors are collected in ec and dropped, since an exception from a destructor would end
        // the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A new 767-page practice attempt, already saved once as Practice-1.
struct PracticeAttempt {
    PracticeAttempt() : data(folder.path()), state(settings, data) {
        platform::Log::setConsoleEnabled(false);
        settings.startFileName = "NewPractice";
        if (!state.Load("NewPractice").ok()) {
            throw std::runtime_error("cannot create the practice attempt");
        }
    }
    // Members are initialised in this order and destroyed in reverse. The folder exists before
    // data takes its path, settings and data exist before state receives them, and the folder is
    // deleted last.
    BenchFolder folder;
    exam::SettingsValues settings;
    platform::DataDirectory data;
    exam::AttemptState state;
};

void BM_SaveChangedPracticeAttempt(benchmark::State& bench) {
    PracticeAttempt attempt;
    bool flip = false;
    for (auto _ : bench) {
        // Writes "B", then "A", then "B" again, so each save has content that differs from the
        // file on disk. Both values are one character long, which keeps the encoded size steady.
        attempt.state.UserAnswers[0].assign(1, flip ? 'A' : 'B');
        flip = !flip;
        benchmark::DoNotOptimize(attempt.state.Save("Practice-1").ok());
    }
}
BENCHMARK(BM_SaveChangedPracticeAttempt)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes with write, fsync, rename and a flush of the folder, no encoding.
void BM_PlainWriteFsyncRename(benchmark::State& bench) {
    PracticeAttempt attempt;
    // Encoding happens once before the loop, so the timed part is system calls alone.
    const auto bytes = exam::AttemptFile::encode(attempt.state.examData());
    const auto target = attempt.folder.path() / "Practice-1";
    const auto temp = attempt.folder.path() / "plain.tmp";
    for (auto _ : bench) {
        // The rename below takes the temporary name away, so O_CREAT has to make the file afresh
        // in the next pass.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        benchmark::DoNotOptimize(::fsync(fd));
        ::close(fd);
        benchmark::DoNotOptimize(::rename(temp.c_str(), target.c_str()));
        // On POSIX systems the rename is an entry in the directory, so the folder gets its own
        // fsync to make the new name durable. Flushing the file covers just its contents.
        const int folder =
            ::open(attempt.folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        benchmark::DoNotOptimize(::fsync(folder));
        ::close(folder);
    }
    bench.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWriteFsyncRename)->Unit(benchmark::kMicrosecond);

// An identical save in the first seconds after the write: the content is read back and compared.
void BM_IdenticalSaveSkippedJustAfterWrite(benchmark::State& bench) {
    PracticeAttempt attempt;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(attempt.state.Save("Practice-1").ok());
    }
}
// The short minimum time helps keep the loop within the first seconds after the fixture's write.
BENCHMARK(BM_IdenticalSaveSkippedJustAfterWrite)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// An identical save once the file's timestamp tick has surely passed: encode, compare, stat.
void BM_IdenticalSaveSkippedSettled(benchmark::State& bench) {
    // The library may call this function several times while it chooses an iteration count. Static
    // objects make the attempt and the 3.5 s wait below happen once for the whole process.
    static PracticeAttempt attempt;
    static const bool settled = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        // This save runs after the wait and before the timed loop, so its work is not counted.
        return attempt.state.Save("Practice-1").ok();
    }();
    benchmark::DoNotOptimize(settled);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(attempt.state.Save("Practice-1").ok());
    }
}
BENCHMARK(BM_IdenticalSaveSkippedSettled)->Unit(benchmark::kMicrosecond);

// Encoding without touching the disk, which shows how much of a save's time is spent building the
// bytes.
void BM_EncodePracticeAttempt(benchmark::State& bench) {
    PracticeAttempt attempt;
    const exam::ExamData record = attempt.state.examData();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(exam::AttemptFile::encode(record));
    }
}
BENCHMARK(BM_EncodePracticeAttempt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
