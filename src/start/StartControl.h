#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "attempt/ExamDataView.h"
#include "platform/io/Result.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/ScreenLoad.h"
#include "platform/runtime/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "start/HistoryFileName.h"
#include "start/HistoryRows.h"

namespace platform {
class DataDirectory;
}

namespace exam {

// The controller of the start screen: the mode choice, the practice and exam histories built
// from the attempt files, and the launching and deleting of attempts.
class StartControl : public platform::BehaviourOf<StartControl> {
public:
    static constexpr const char* kTypeName = "StartControl";
    // What a list with no attempt says instead of a blank area.
    static constexpr const char* kNoPracticeText = "No practice attempts yet";
    static constexpr const char* kNoExamText = "No exams yet";
    static void describe(platform::Describer<StartControl>& d);
    static StartControl* control;

    platform::Handle<platform::Element> StartUI;
    platform::Handle<platform::Element> PracticeUI;
    platform::Handle<platform::Element> ExamUI;
    platform::Handle<platform::Element> Msg_DeleteConfirm;
    platform::Handle<platform::Label> ExamTitle;
    platform::Handle<platform::Label> ExamFullName;
    platform::Handle<platform::Label> TitlePractice;
    platform::Handle<platform::Label> TitleExam;
    // Swatches: an entry's own image takes the picture and colour of its list's swatch.
    platform::Handle<platform::Image> PracticeBackground;
    platform::Handle<platform::Image> ExamBackground;
    platform::Template HistoryItem;
    platform::Handle<platform::Element> HistoryPanelPractice;
    platform::Handle<platform::Element> HistoryPanelExam;
    platform::Handle<platform::Element> StatusBar;
    platform::Handle<platform::Element> StatusPrecess;
    // A strip above everything that says what went wrong (a tap on it dismisses it).
    platform::Handle<platform::Element> Notice;

    // The attempt last read by Load.
    std::vector<std::string> UserAnswers;
    std::vector<std::string> selectAnswers;
    bool IsEvaluated = false;
    float leftTime = 0.0f;

    platform::Status Load(const std::string& fileName);
    static bool checkIfAnswerCorrect(const std::string& userAnswer,
                                     const std::string& correctAnswer);
    void detectDeleteButtonVisible();
    // Lists an attempt file that has just come into the data folder (a restored backup).
    void showAddedAttempt(const std::string& fileName);
    // The list whose rows the panel holds (HistoryPanelPractice or HistoryPanelExam), or null.
    const HistoryRows* historyOf(const platform::Element& panel) const;

    void ShowStartUI();
    void ShowPracticeUI();
    void ShowExamUI();

    void startGame();
    platform::Step LoadALevel();

    void ShowDeleteSavedFileConfirm();
    void DeleteSavedFile();
    void CancelDeleteSavedFile();

    void Rate();
    void MoreExam();

    // Shows the text on the notice strip; an empty text hides it.
    // A notice that stays is kept when the user moves to another view (the data folder's);
    // the others go then.
    void tell(const std::string& text, bool stays = false);
    // The exam scores' chart reads the folder again (an exam deleted or restored).
    void refreshScoreChart();
    void dismissNotice() { tell(""); }

    void start() override;
    void update(float) override;
    void onDestroy() override;

private:
    void dropPassingNotice();
    bool noticeStays_ = false;
    float noticeHeight_ = -1.0f;  // the notice strip's height as the screen draws it, its least
    void listHistory();
    void readHistory();
    void attachHistory(HistoryRows& rows, const platform::Handle<platform::Element>& panel,
                       const platform::Handle<platform::Image>& swatch, std::string_view emptyText);
    HistoryRows* rowsOf(AttemptKind list);
    HistoryRows::Entry entryOf(platform::DataDirectory& data, const std::string& fileName,
                               AttemptKind list) const;
    platform::Element* makeEntryRow(const platform::Handle<platform::Element>& panel,
                                    const platform::Handle<platform::Image>& swatch);
    void collectDeleteItems(platform::Element& element);
    // The entry text of an attempt as read from its file; null: the file could not be read.
    std::string entryText(platform::DataDirectory& data, const std::string& fileName,
                          AttemptKind list, const ExamDataView* read) const;
    void fillTitles();
    void showView(const platform::Handle<platform::Element>& view, bool banner);
    void openStoreLink(const std::string& url);

    std::vector<platform::Handle<platform::Element>> deleteItems;
    HistoryRows practiceRows_;
    HistoryRows examRows_;
    // The bank question of each page of the attempt last read, for its result by domain.
    std::vector<std::int32_t> selectQuestions_;
    std::shared_ptr<const platform::ScreenLoad> async;
};

}  // namespace exam
