// The page's shared.js is written at the site's build from what scripts/web-shared.py reads in
// the C++ headers. This holds that reading to the values the compiler sees, so that the page
// and the module cannot go apart: a value changed in a header reaches the page, and a
// declaration the script misreads fails here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "attempt/AttemptArchive.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/PictureVariants.h"
#include "platform/ui/Scene.h"
#include "platform/web/WebKeepAnswer.h"
#include "platform/web/WebPainter.h"

namespace {

nlohmann::json scriptReading() {
    const std::string command = "python3 " EXAM_SOURCE_DIR "/scripts/web-shared.py --json";
    const std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> chunk{};
    while (out && std::fgets(chunk.data(), chunk.size(), out.get()) != nullptr) {
        text += chunk.data();
    }
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(SharedWithPage, TheScriptReadsEveryValueAsTheCompilerSeesIt) {
    const nlohmann::json read = scriptReading();
    ASSERT_TRUE(read.is_object()) << "scripts/web-shared.py --json gave no reading";
    using platform::WebPainter;
    const nlohmann::json ops = {
        {"Clear", WebPainter::Clear},       {"FillRect", WebPainter::FillRect},
        {"Picture", WebPainter::Picture},   {"Text", WebPainter::Text},
        {"PushClip", WebPainter::PushClip}, {"PopClip", WebPainter::PopClip}};
    const nlohmann::json compiled = {
        {"Op", ops},
        {"TEMP_PREFIX", std::string(platform::DataDirectory::kTempPrefix)},
        {"KEEP_FULL", kWebKeepFull},
        {"KEEP_FAILING", kWebKeepFailing},
        {"ATTEMPT_MAX_FILES", exam::AttemptArchive::kMaxFiles},
        {"CANVAS_HEIGHT", platform::Scene::kCanvasHeight},
        {"MAX_PICTURE_RATIO", platform::PictureVariants::kMaxRatio},
    };
    EXPECT_EQ(read, compiled);
}

}  // namespace
