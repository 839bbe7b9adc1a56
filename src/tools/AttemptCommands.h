#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "attempt/ExamData.h"
#include "config/Settings.h"

namespace CLI {
class App;
}

namespace exam {

// Registers "attempt show FILE" and "attempt check DIR|FILE [--content DIR]" on the exam-tools
// command line. A command that finds a bad file ends the program with exit code 1.
void addAttemptCommands(CLI::App& app);

// The members of a record as a JSON object, in file order; leftTime in its shortest float form.
std::string attemptJson(const ExamData& record);

// Prints the members of the attempt file as JSON to out, or the reader's error to err; returns
// the exit code.
int showAttempt(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// One line per file of the folder whose name holds "Practice" or "Exam", in name order:
// "NAME: ok" or "NAME: " and what is wrong. Bank questions are checked against totalQuestions
// when it is given. With `json`, one JSON array of {"file", "ok", "problem"} instead. Returns 1
// when a file is bad or the folder cannot be read, else 0.
int checkAttempts(const std::filesystem::path& dir, std::optional<std::int32_t> totalQuestions,
                  std::ostream& out, std::ostream& err, bool json = false);

// One attempt file: "NAME: ok" or what is wrong; with the content's settings, then one line per
// page whose answer the current key gives differently from the key the attempt was made with:
// "page P (bank question Q): answer was A, now B". With the content's bank lines too, one line
// per answered page that its page file says was answered on another question than the bank's
// of that number: "page P (bank question Q): answered on another question, not shown". Returns
// 1 when the file is bad, else 0.
int checkAttemptFile(const std::filesystem::path& file,
                     const std::optional<SettingsValues>& content, std::ostream& out,
                     std::ostream& err, const std::vector<std::string>* bank = nullptr);

}  // namespace exam
