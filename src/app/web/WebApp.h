#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "attempt/AttemptArchive.h"
#include "platform/io/Result.h"

namespace exam {

// The app in the page: content in /content and the data folder in /data of the host's WASI
// file system; the host drives frames, input and scripts through the module's exports.
class WebApp {
public:
    struct ScriptOutcome {
        bool ok = true;
        int line = 0;
        std::string message;
    };

    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Before start: every new exam draws its pages from this seed (none: a fresh one each).
    void seed(std::uint32_t value);
    platform::Status start(float widthPx, float heightPx, float devicePixelRatio);
    // When the page should run the next frame: at its next display frame (something moves or
    // changed), soon (deferred steps wait), or on the next input or clock tick.
    enum class Next { Idle = 0, Now = 1, Soon = 2 };

    // One frame at the page's clock.
    Next frame(double seconds);
    void pointer(int phase, int id, float x, float yFromTop);
    void key(std::string text, bool shift = false);
    // How many of the app's Backs (Escape) in a row keep the user in the app (-1: between
    // screens); the page keeps as many history entries for the browser's Back.
    int backsInApp();
    void resize(float widthPx, float heightPx, float devicePixelRatio);
    void setPrefersDarkColours(bool dark);
    // The page is hidden or left: the running attempt is saved as on a phone's background.
    void background();
    // The browser's answer to the ask to keep the data folder for good.
    void setStoragePersisted(bool persisted);
    ScriptOutcome runScript(std::string_view text);
    // The page's answer to the app's ask for files: the packed files, or why none came.
    void filesChosen(std::span<const std::uint8_t> pack);
    void filesRefused(std::string reason);
    // Takes the packed files back into the data folder as the start settings' restore does:
    // all checked first, nothing replaced.
    platform::Result<AttemptArchive::Restored> restorePacked(std::span<const std::uint8_t> pack);
    // The centre of the first active element of that name, in canvas pixels from the top-left.
    std::optional<std::pair<float, float>> centreOf(std::string_view name);
    // The text of the element's label or of the first label below it.
    std::optional<std::string> textOf(std::string_view name);
    // The next frame draws again (a picture the page fetched has arrived).
    void redraw();
    // A timed exam runs on the practice screen: the page does not reload under it unasked.
    bool examRunning() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace exam
