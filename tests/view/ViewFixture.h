#pragma once

#include <filesystem>
#include <string>

#include "support/Harness.h"
#include "support/TempDir.h"

namespace testing_support {

// A small screen with the pieces the touch and view behaviours work on: two title bars, the
// question panel under a swipe area, the menu button, the swipe icon and an enlarged picture
// with pinch zoom. The bundled icons are copied in.
class ViewFixture {
public:
    ViewFixture();

    HarnessOptions options() const;
    const std::filesystem::path& content() const { return content_.path(); }

private:
    TempDir content_;
};

// A copy of the bundled content with a boot screen that holds the surviving Settings and
// AdControl, from which the practice screen is opened as the start screen would open it.
class PracticeContent {
public:
    PracticeContent();

    HarnessOptions options(int width = 1080, int height = 1920) const;

private:
    TempDir content_;
};

// Opens the practice screen on `startFileName` ("NewPractice", "NewExam" or an attempt file).
::testing::AssertionResult openPractice(Harness& h,
                                        const std::string& startFileName = "NewPractice",
                                        bool isNew = true);

// The local y of an element's pivot in its parent, as the title slide moves it.
float localY(Harness& h, const char* name);
// The picture name an element's image shows; empty without one.
std::string pictureOf(Harness& h, const char* name);

}  // namespace testing_support
