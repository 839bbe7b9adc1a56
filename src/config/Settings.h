#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/ExamDomain.h"
#include "platform/runtime/Behaviour.h"

namespace exam {

// The exam configuration and the state that crosses screens, with the built-in defaults.
// Field order and names are those the rest of the app and exam.json use.
// The longest mock exam a package may set: a week, so that the clock stays a clock.
inline constexpr float kMostExamSeconds = 7.0f * 24.0f * 3600.0f;

struct SettingsValues {
    bool isFromPractice = false;
    bool isFromExam = false;
    bool canSwipe = true;
    bool isDragStart = false;
    bool isNewExam = false;
    std::int32_t fontSize = 50;
    std::string tmpdeleteFileName;
    // Why the last attempt asked for did not open, for the start screen to say.
    std::string startNotice;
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

    // Values the publisher of an exam package supplies in exam.json; without a store id the
    // start screen shows no store link.
    std::string StoreAppId;
    std::string StorePublisherName;
    std::string AdAppId = "house-ads";
    std::string BannerUnitId = "house-banner";
    std::string InterstitialUnitId = "house-interstitial";
    // False switches the advertising SDK off: no advert is shown and every request fails (logged).
    bool AdsEnabled = true;
    // Topics of the bank, for results by domain and a draw by share; none by default.
    std::vector<ExamDomain> Domains;

    // The built-in key: 767 single letters, A to D in turn, matching the generated test banks.
    static std::vector<std::string> defaultAnswerKey();
};

// The exam configuration as read from the content folder's exam.json at start-up; the app
// provides it to the runtime, and the first Settings takes its values from it.
struct ExamConfiguration {
    SettingsValues values;
    // Set by --seed: every new exam of the run draws its pages from this seed, so that a
    // scripted run is repeatable.
    std::optional<std::uint32_t> drawSeed;
};

// The component of the start screen that holds the configuration and the state that crosses
// screens. The first one created becomes Settings::control and survives every screen load; a
// copy that comes with a later load of the start screen removes itself at once.
class Settings : public platform::BehaviourOf<Settings>, public SettingsValues {
public:
    static constexpr const char* kTypeName = "Settings";
    static void describe(platform::Describer<Settings>&) {}
    static Settings* control;

    void awake() override;
    void onDestroy() override;
};

}  // namespace exam
