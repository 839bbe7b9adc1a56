/*
 * Runs the start screen: start lists the data folder's attempt files into practice and exam rows,
 * then picks the view to open from flags left in Settings. An entry's text comes from a read-only
 * view of its file, while Load copies a whole record into the members. A delete spans two calls:
 * the file name must be waiting in Settings::tmpdeleteFileName when DeleteSavedFile runs, which
 * then drops the file, its page file and its row and refreshes the chart. Folder and delete
 * failures reach the user through tell, and noticeStays_ decides whether a change of view clears
 * them.
 */
#include "start/StartControl.h"

#include <utility>

#include "ads/AdControl.h"
#include "attempt/AnswerCheck.h"
#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/AttemptReader.h"
#include "attempt/AttemptState.h"
#include "attempt/DomainResult.h"
#include "attempt/PageFingerprints.h"
#include "config/SaveFailureText.h"
#include "config/Settings.h"
#include "platform/ads/StoreLinkPolicy.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/LoadingBar.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/TextFit.h"
#include "start/HistoryEntryText.h"
#include "start/ScoreChart.h"

namespace exam {
namespace {

// Falls back to default-built values when no Settings exists, so callers need no null check. The
// fallback is static, which keeps the returned reference valid after the call.
const SettingsValues& settingsValues() {
    static const SettingsValues defaults;
    return Settings::control != nullptr ? *Settings::control : defaults;
}

// An unset handle is passed over, so a screen laid out without one of these elements still works.
void setActive(const platform::Handle<platform::Element>& element, bool active) {
    if (element) {
        element->setActive(active);
    }
}

}  // namespace

// Set by start and cleared by onDestroy; other code must expect null outside that span.
StartControl* StartControl::control = nullptr;

void StartControl::describe(platform::Describer<StartControl>& d) {
    d.field("StartUI", &StartControl::StartUI)
        .field("PracticeUI", &StartControl::PracticeUI)
        .field("ExamUI", &StartControl::ExamUI)
        .field("Msg_DeleteConfirm", &StartControl::Msg_DeleteConfirm)
        .field("ExamTitle", &StartControl::ExamTitle)
        .field("ExamFullName", &StartControl::ExamFullName)
        .field("TitlePractice", &StartControl::TitlePractice)
        .field("TitleExam", &StartControl::TitleExam)
        .field("PracticeBackground", &StartControl::PracticeBackground)
        .field("ExamBackground", &StartControl::ExamBackground)
        .field("HistoryItem", &StartControl::HistoryItem)
        .field("HistoryPanelPractice", &StartControl::HistoryPanelPractice)
        .field("HistoryPanelExam", &StartControl::HistoryPanelExam)
        .field("StatusBar", &StartControl::StatusBar)
        .field("StatusPrecess", &StartControl::StatusPrecess)
        .field("Notice", &StartControl::Notice)
        .operation("ShowStartUI", &StartControl::ShowStartUI)
        .operation("ShowPracticeUI", &StartControl::ShowPracticeUI)
        .operation("ShowExamUI", &StartControl::ShowExamUI)
        .operation("detectDeleteButtonVisible", &StartControl::detectDeleteButtonVisible)
        .operation("startGame", &StartControl::startGame)
        .operation("ShowDeleteSavedFileConfirm", &StartControl::ShowDeleteSavedFileConfirm)
        .operation("DeleteSavedFile", &StartControl::DeleteSavedFile)
        .operation("CancelDeleteSavedFile", &StartControl::CancelDeleteSavedFile)
        .operation("Rate", &StartControl::Rate)
        .operation("MoreExam", &StartControl::MoreExam)
        .operation("dismissNotice", &StartControl::dismissNotice);
}

void StartControl::start() {
    control = this;
    // Hides the strip. When this is the first call it also records the strip's drawn height,
    // before any text has stretched it.
    tell("");
    // A banner that already exists is kept rather than asked for again. Whether it can be seen is
    // settled later by showView.
    if (AdControl* ads = AdControl::control; ads != nullptr && !ads->bannerView) {
        ads->ShowBannerAD();
    }
    listHistory();
    fillTitles();
    if (Settings::control != nullptr) {
        Settings::control->isExamStart = false;
    }
    // Comes after listHistory because making the rows is what fills deleteItems.
    detectDeleteButtonVisible();
    Settings* settings = Settings::control;
    // Each flag is cleared as it is used, so it steers one start only; with neither set the mode
    // choice opens. Practice is tested first and wins if both are set.
    if (settings != nullptr && settings->isFromPractice) {
        settings->isFromPractice = false;
        ShowPracticeUI();
    } else if (settings != nullptr && settings->isFromExam) {
        settings->isFromExam = false;
        ShowExamUI();
    } else {
        ShowStartUI();
    }
    // Must follow the choice of view: the Show methods drop passing notices and would wipe this
    // one at once. The exchange empties the stored text, so the next start does not repeat it.
    if (settings != nullptr && !settings->startNotice.empty()) {
        tell(std::exchange(settings->startNotice, std::string()));  // why the attempt did not open
    }
}

void StartControl::tell(const std::string& text, bool stays) {
    // An empty text never stays, so hiding the strip also ends the hold of an earlier lasting
    // notice. This is recorded even when the screen has no strip.
    noticeStays_ = stays && !text.empty();
    platform::Element* notice = Notice.get();
    if (notice == nullptr) {
        return;
    }
    // A negative height means not measured yet. It is measured once, so a short notice after a
    // long one is fitted from the drawn height and not from the stretched one.
    if (noticeHeight_ < 0.0f) {
        noticeHeight_ = notice->size().y;
    }
    if (auto* label = notice->getInChildren<platform::Label>(true)) {
        label->setText(text);
        platform::TextFit::fitHeight(*notice, *label, noticeHeight_, 0.0f);
    }
    notice->setActive(!text.empty());
}

void StartControl::onDestroy() {
    // Another start screen may have taken over the pointer before this one is destroyed; its
    // registration must survive.
    if (control == this) {
        control = nullptr;
    }
}

// The order matters: attach tells the rows how to make an element, readHistory appends the
// entries, and show comes last. Both lists are shown even when readHistory gives up early, since
// it reports its own failures and returns normally.
void StartControl::listHistory() {
    attachHistory(practiceRows_, HistoryPanelPractice, PracticeBackground, kNoPracticeText);
    attachHistory(examRows_, HistoryPanelExam, ExamBackground, kNoExamText);
    readHistory();
    practiceRows_.show();
    examRows_.show();
}

void StartControl::attachHistory(HistoryRows& rows,
                                 const platform::Handle<platform::Element>& panel,
                                 const platform::Handle<platform::Image>& swatch,
                                 std::string_view emptyText) {
    // Without a panel the list stays unattached; rowsOf then returns null for it, so no entry is
    // ever appended.
    if (panel) {
        // The handles are captured by value because the function is called after this one's
        // reference parameters may have ended. Capturing this is sound as the rows are members of
        // the same object.
        rows.attach(*panel, [this, panel, swatch] { return makeEntryRow(panel, swatch); });
        rows.sayWhenEmpty(emptyText, HistoryItem.element.get());
    }
}

// Null means that the screen has no panel for this kind, and callers then skip the file.
HistoryRows* StartControl::rowsOf(AttemptKind list) {
    const bool practice = list == AttemptKind::Practice;
    if (!(practice ? HistoryPanelPractice : HistoryPanelExam)) {
        return nullptr;
    }
    return practice ? &practiceRows_ : &examRows_;
}

const HistoryRows* StartControl::historyOf(const platform::Element& panel) const {
    for (const HistoryRows* rows : {&practiceRows_, &examRows_}) {
        if (rows->showsIn(panel)) {
            return rows;
        }
    }
    return nullptr;
}

// Goes from the widest failure to the narrowest. Folder failures are told as staying notices,
// since they concern every attempt and remain true in whichever view the user opens.
void StartControl::readHistory() {
    auto* data = runtime().service<platform::DataDirectory>();
    if (data == nullptr) {
        platform::Log::warn("No history: the app has no data directory");
        return;
    }
    // A folder gone or replaced would list as empty: the user would take the attempts as deleted.
    if (const platform::Status folder = data->checkFolder(); !folder) {
        tell("Your attempts cannot be listed: " + SaveFailureText::reason(folder.code()) + " (" +
                 data->path().string() + ").",
             true);
        return;
    }
    auto names = data->list();  // a failure is logged by the data directory
    if (!names) {
        tell("Your attempts cannot be listed: " + SaveFailureText::reason(names.error().code) +
                 " (" + data->path().string() + ").",
             true);
        return;
    }
    if (HistoryItem.empty()) {
        platform::Log::warn("No history: the start screen has no history entry template");
        return;
    }
    for (const std::string& fileName : *names) {
        // The folder holds other files too, such as page files; a name that belongs to neither
        // list is skipped without a word.
        const auto list = HistoryFileName::listOf(fileName);
        if (HistoryRows* rows = list ? rowsOf(*list) : nullptr) {
            rows->append(entryOf(*data, fileName, *list));
        }
    }
}

// Adds one row without reading the folder again. Nothing happens when the name belongs to no list
// or the screen cannot show it.
void StartControl::showAddedAttempt(const std::string& fileName) {
    auto* data = runtime().service<platform::DataDirectory>();
    const auto list = HistoryFileName::listOf(fileName);
    HistoryRows* rows = list ? rowsOf(*list) : nullptr;
    if (data != nullptr && rows != nullptr && !HistoryItem.empty()) {
        rows->append(entryOf(*data, fileName, *list));
        rows->added();
        // The append may have made a new row with delete images of its own, and a restored exam
        // may change the scores, so both are brought up to date.
        detectDeleteButtonVisible();
        refreshScoreChart();
    }
}

// One row of a list, in the list's colour; the entry it shows is bound to it later.
platform::Element* StartControl::makeEntryRow(const platform::Handle<platform::Element>& panel,
                                              const platform::Handle<platform::Image>& swatch) {
    if (!panel || HistoryItem.empty()) {
        return nullptr;
    }
    platform::Element* row = runtime().instantiate(HistoryItem, *panel);
    if (row == nullptr) {
        return nullptr;
    }
    // A row without an image, or a list without a swatch, keeps the template's own look.
    if (auto* image = row->getKind<platform::Image>(); image != nullptr && swatch) {
        image->setPicture(swatch->picture(), swatch->resourceName());
        image->setColor(swatch->color());
    }
    // Gathered where the row is made, so each row's images enter deleteItems once, whichever entry
    // is bound to the row later.
    collectDeleteItems(*row);
    return row;
}

// The entry is named after the whole file name. For every file the app writes the attempt
// name cut from the word onwards is that same name; for a name with a prefix it is not, and
// resuming or deleting under the cut name would touch another attempt's file.
HistoryRows::Entry StartControl::entryOf(platform::DataDirectory& data, const std::string& fileName,
                                         AttemptKind list) const {
    // Checked as Load checks it, without copying the answers that the entry only counts.
    const auto viewed = AttemptReader::readView(data, fileName, settingsValues().TotalQuestionsPro);
    // A file that cannot be read is logged but still listed, marked as not readable, so that the
    // user sees it exists.
    if (!viewed) {
        platform::Log::warn("History entry " + fileName + ": " + viewed.error().message);
    }
    // The record belongs to viewed, so the pointer handed to entryText is good only during this
    // call; the entry itself gets the finished text.
    const bool readable = viewed.ok();
    return {fileName, entryText(data, fileName, list, readable ? &viewed->record : nullptr),
            readable};
}

std::string StartControl::entryText(platform::DataDirectory& data, const std::string& fileName,
                                    AttemptKind list, const ExamDataView* read) const {
    std::string time;
    // When the creation time cannot be had, time stays empty and the entry is still built.
    if (auto created = data.creationTime(fileName)) {
        time = HistoryEntryText::timeText(*created);
    }
    if (read == nullptr) {
        return fileName + " (Cannot be opened)\nNot a readable attempt file" +
               HistoryEntryText::kUpdatedLine + time;
    }
    const HistoryRecord record{read->UserAnswers, read->selectAnswers, read->IsEvaluated};
    std::string note;
    // Only an evaluated exam gets the note. The rows match each page's bank question to its
    // domain, and a result with no weakest domain leaves the note empty. With weakest domain "B"
    // the note reads ", weakest: B".
    if (list == AttemptKind::Exam && read->IsEvaluated) {
        const auto rows = DomainResult::of(settingsValues().Domains, read->selectQuestions,
                                           read->UserAnswers, read->selectAnswers);
        if (const auto weakest = DomainResult::weakest(rows)) {
            note = ", weakest: " + *weakest;
        }
    }
    return HistoryEntryText::text(fileName, list, record, settingsValues(), std::string_view(time),
                                  note);
}

// Images named "delete" that are active within the entry, the entry's own included.
void StartControl::collectDeleteItems(platform::Element& element) {
    // Stops at an inactive element, so nothing beneath it is collected even if a child is itself
    // active.
    if (!element.activeSelf()) {
        return;
    }
    if (element.name() == "delete" && element.get<platform::Image>() != nullptr) {
        deleteItems.emplace_back(&element);
    }
    for (const auto& child : element.children()) {
        collectDeleteItems(*child);
    }
}

// Replaces the loaded attempt only after the whole file has been read and accepted. On failure it
// returns the error and the members still hold the attempt read before.
platform::Status StartControl::Load(const std::string& fileName) {
    auto* data = runtime().service<platform::DataDirectory>();
    if (data == nullptr) {
        return platform::Error{"no data directory"};
    }
    auto record = AttemptReader::read(*data, fileName, settingsValues().TotalQuestionsPro);
    if (!record) {
        platform::Log::warn("History entry " + fileName + ": " + record.error().message);
        return record.error();
    }
    // The record is a local copy of the file's data, so its vectors can be moved out instead of
    // copied again.
    UserAnswers = std::move(record->UserAnswers);
    selectAnswers = std::move(record->selectAnswers);
    selectQuestions_ = std::move(record->selectQuestions);
    IsEvaluated = record->IsEvaluated;
    leftTime = record->leftTime;
    return platform::Status::success();
}

bool StartControl::checkIfAnswerCorrect(const std::string& userAnswer,
                                        const std::string& correctAnswer) {
    return AnswerCheck::checkIfAnswerCorrectQuiet(userAnswer, correctAnswer);
}

// Despite the name it tests nothing: it switches on every collected delete image and hides none.
void StartControl::detectDeleteButtonVisible() {
    for (const auto& item : deleteItems) {
        setActive(item, true);
    }
}

void StartControl::fillTitles() {
    const SettingsValues& s = settingsValues();
    if (ExamTitle) {
        // A brand "A" and an exam "B" give the title "A: B".
        ExamTitle->setText(s.BrandName + ": " + s.ExamName);
    }
    if (ExamFullName) {
        ExamFullName->setText(s.ExamFullName);
    }
    if (TitlePractice) {
        TitlePractice->setText(s.ExamName);
    }
    if (TitleExam) {
        TitleExam->setText(s.ExamName);
    }
    // A package without store ids has no store page to send its users to.
    for (const auto& [path, id] :
         {std::pair{"StartUI/StoreLinks/Rate", &s.StoreAppId},
          std::pair{"StartUI/StoreLinks/MoreExam", &s.StorePublisherName}}) {
        // The path is looked up beneath this controller's own element; a layout without the button
        // is accepted.
        if (platform::Element* button = element().findPath(path)) {
            button->setActive(!id->empty());
        }
    }
}

// Each view is on only if its handle equals the one passed, so showing one view also turns the
// others off and no caller has to know which was open.
void StartControl::showView(const platform::Handle<platform::Element>& view, bool banner) {
    setActive(StartUI, view == StartUI);
    setActive(PracticeUI, view == PracticeUI);
    setActive(ExamUI, view == ExamUI);
    if (AdControl* ads = AdControl::control) {
        banner ? ads->showBanner() : ads->hideBanner();
    }
}

// A notice of one thing that went wrong goes once the user moves on; one of the folder stays.
void StartControl::ShowStartUI() {
    dropPassingNotice();
    showView(StartUI, false);
}
void StartControl::ShowPracticeUI() {
    dropPassingNotice();
    showView(PracticeUI, true);
}
void StartControl::ShowExamUI() {
    dropPassingNotice();
    showView(ExamUI, true);
}

// Only a change of view respects noticeStays_. A tap on the strip or a later tell replaces even a
// staying notice.
void StartControl::dropPassingNotice() {
    if (!noticeStays_) {
        tell("");
    }
}

void StartControl::startGame() {
    // A load that has begun is not started twice, for instance by a second tap on an entry.
    if (async) {
        platform::Log::info("The practice screen is already loading");
        return;
    }
    // StartKeys takes a visible StatusBar to mean that an attempt is loading and ignores Back, so
    // this also closes that way out.
    setActive(StatusBar, true);
    startStep(LoadALevel());
}

// The "practice" screen is loaded for exams as well; nothing here depends on the attempt's kind.
// LoadingBar gets async, the same member that startGame tests and update follows.
platform::Step StartControl::LoadALevel() {
    return platform::LoadingBar::load(runtime(), "practice", async, StatusBar,
                                      "The practice screen did not open: ");
}

void StartControl::update(float) {
    if (async && StatusPrecess) {
        platform::LoadingBar::follow(*async, *StatusPrecess);
    }
}

// Opens the dialog only; the file it is about must already be named in
// Settings::tmpdeleteFileName.
void StartControl::ShowDeleteSavedFileConfirm() {
    setActive(Msg_DeleteConfirm, true);
}

void StartControl::DeleteSavedFile() {
    Settings* settings = Settings::control;
    if (settings == nullptr || settings->tmpdeleteFileName.empty()) {
        return;
    }
    // The name is taken out before anything can fail, so every way out leaves no delete pending
    // and a repeated call does nothing.
    const std::string name = std::exchange(settings->tmpdeleteFileName, std::string());
    auto* data = runtime().service<platform::DataDirectory>();
    // Only names of attempt files get past this point, so a wrong name in the settings cannot
    // remove some other file of the data folder.
    if (!AttemptName::kindOf(name)) {
        platform::Log::warn("Not deleted: \"" + name + "\" is not an attempt file name");
        return;
    }
    // A file that is already gone is no failure: the steps below still clear its page file and its
    // row.
    if (data != nullptr && data->exists(name)) {
        if (const platform::Status removed = data->remove(name); !removed) {
            // A failed status has two meanings, told apart by looking again. If the file is still
            // there, nothing was deleted and the row must stay; if it is gone, the delete took
            // effect without being confirmed, so the user is warned and the clean-up goes on.
            if (data->exists(name)) {
                tell("Not deleted: " + SaveFailureText::reason(removed.code()) + ". " + name +
                     " is kept.");
                return;  // the entry stays with its file
            }
            tell("Deleted " + name + ", but the disk did not confirm it: after a power cut it " +
                 "may come back.");
        }
    }
    // Its page file goes with it.
    if (data != nullptr) {
        // A page file that cannot be removed is only logged, because the attempt itself is gone by
        // now and its row has to go too.
        if (const platform::Status pages = PageFingerprints::removeFor(*data, name); !pages) {
            platform::Log::warn("The page file of " + name + " stays: " + pages.message());
        }
    }
    // The name is sought in the practice rows first, and in the exam rows only if it was not found
    // there.
    if (!practiceRows_.remove(name)) {
        examRows_.remove(name);
    }
    // Comes after the removal because the chart reads the folder again and would otherwise still
    // count the deleted exam.
    refreshScoreChart();
}

void StartControl::refreshScoreChart() {
    if (auto* chart = element().getInChildren<ScoreChart>(true)) {
        chart->refresh();
    }
}

// Forgets the pending name, so a later DeleteSavedFile does nothing. It does not hide the dialog;
// StartKeys does that itself after this call.
void StartControl::CancelDeleteSavedFile() {
    if (Settings::control != nullptr) {
        Settings::control->tmpdeleteFileName.clear();
    }
}

void StartControl::Rate() {
    // The same test hides the button in fillTitles; here it also covers a call that comes by
    // another way.
    if (!settingsValues().StoreAppId.empty()) {
        openStoreLink("market://details?id=" + settingsValues().StoreAppId);
    }
}

void StartControl::MoreExam() {
    if (!settingsValues().StorePublisherName.empty()) {
        openStoreLink("market://search?q=pub:" + settingsValues().StorePublisherName);
    }
}

void StartControl::openStoreLink(const std::string& url) {
    // The policy answers with a reason for refusing, so an empty string means the link may be
    // opened. Both failures are only logged.
    if (const std::string why = platform::StoreLinkPolicy::refusal(url); !why.empty()) {
        platform::Log::warn("Store link " + url + " refused: " + why);
        return;
    }
    if (!runtime().backend().openUrl(url)) {
        platform::Log::warn("No handler opened the store link " + url);
    }
}

}  // namespace exam
