#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace exam {

// The exam configuration and the state that crosses screens, with the built-in defaults.
// Field order and names are those the rest of the app and exam.json use.
struct SettingsValues {
    bool isFromPractice = false;
    bool isFromExam = false;
    bool canSwipe = true;
    bool isDragStart = false;
    bool isNewExam = false;
    std::int32_t fontSize = 50;
    std::string tmpdeleteFileName;
    std::string BrandName = "Vorel";
    std::string ExamName = "Quenta";
    std::string ExamFullName = "Tarnival";
    std::int32_t TotalQuestionsPro = 767;
    std::int32_t ExamQuestions = 175;
    float ExamTime = 14400.0f;
    std::int32_t TotalScores = 175;
    std::int32_t PassScores = 106;
    bool isExamStart = false;
    std::vector<std::string> QuestionAnswers = defaultAnswerKey();
    std::string startFileName;
    std::string saveFileName = "Exam";

    // Values the publisher of an exam package supplies in exam.json.
    std::string StoreAppId = "com.vorel.quenta";
    std::string StorePublisherName = "Vorel";
    std::string AdAppId = "house-ads";
    std::string BannerUnitId = "house-banner";
    std::string InterstitialUnitId = "house-interstitial";

    // The built-in key: 767 single letters, A to D in turn, matching the generated test banks.
    static std::vector<std::string> defaultAnswerKey();
};

// The single instance is reached as Settings::control once the start screen has created it.
class Settings : public SettingsValues {
public:
    static Settings* control;
};

}  // namespace exam
