#pragma once

#include <memory>
#include <string>

namespace platform {

class LayoutBuild;

// An asynchronous screen load: parse, build the elements a slice per frame, then start them.
// progress() runs from 0 to 1 with the work done.
class ScreenLoad {
public:
    explicit ScreenLoad(std::string screen);
    ~ScreenLoad();

    const std::string& screen() const { return screen_; }
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class Runtime;

    std::string screen_;
    std::unique_ptr<LayoutBuild> build_;
    std::string error_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace platform
