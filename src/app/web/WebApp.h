#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

    platform::Status start(float widthPx, float heightPx, float devicePixelRatio);
    // When the page should run the next frame: at its next display frame (something moves or
    // changed), soon (deferred steps wait), or on the next input or clock tick.
    enum class Next { Idle = 0, Now = 1, Soon = 2 };

    // One frame at the page's clock.
    Next frame(double seconds);
    void pointer(int phase, int id, float x, float yFromTop);
    void key(std::string text);
    void resize(float widthPx, float heightPx, float devicePixelRatio);
    void setPrefersDarkColours(bool dark);
    // The page is hidden or left: the running attempt is saved as on a phone's background.
    void background();
    ScriptOutcome runScript(std::string_view text);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace exam
