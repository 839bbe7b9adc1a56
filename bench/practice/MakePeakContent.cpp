// Writes a content folder for measuring the app on a full-size bank: the bundled screens,
// layouts, pictures and adverts with a generated 767-question bank and its answer key.
//
//   make_peak_content OUT_FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "support/BankGenerator.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_peak_content OUT_FOLDER\n";
        return 2;
    }
    const fs::path source = EXAM_CONTENT_DIR;
    const fs::path out = argv[1];
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out / "text");
    for (const char* folder : {"screens", "layouts", "images", "ads"}) {
        if (fs::exists(source / folder)) {
            fs::copy(source / folder, out / folder, fs::copy_options::recursive);
        }
    }
    fs::copy_file(source / "theme.json", out / "theme.json");
    std::ifstream configIn(source / "exam.json");
    nlohmann::json config = nlohmann::json::parse(configIn);
    const testing_support::GeneratedBank bank = testing_support::generateBank();
    config["TotalQuestionsPro"] = bank.answerKey.size();
    config["ExamQuestions"] = 175;
    config["TotalScores"] = 175;
    config["PassScores"] = 106;
    config["QuestionAnswers"] = bank.answerKey;
    config.erase("Domains");  // the sample exam's topic ranges mean nothing in a generated bank
    // No interstitial covers the arrows while the run turns its hundred pages.
    config["AdsEnabled"] = false;
    std::ofstream(out / "exam.json") << config.dump(2) << "\n";
    std::ofstream(out / "text" / (config.value("ExamName", "Quenta") + ".txt"),
                  std::ios::binary)
        << bank.text;
    std::cout << out.string() << "\n";
    return 0;
}
