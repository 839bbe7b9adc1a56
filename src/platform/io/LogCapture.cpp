/*
 * Registers a private sink with Log on construction and removes it on destruction, so lines are
 * collected only in between. Queries match whole lines, not parts of them, and the level is
 * dropped.
 */
#include "platform/io/LogCapture.h"

#include <algorithm>

#include "platform/io/Log.h"

namespace platform {

struct LogCapture::Sink : LogSink {
    std::vector<std::string> captured;

    void write(LogLevel, std::string_view line) override { captured.emplace_back(line); }
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log::addSink(sink_);
}

LogCapture::~LogCapture() {
    // Log holds its own shared_ptr, so without this call the sink would outlive the capture and go
    // on collecting.
    Log::removeSink(sink_.get());
}

std::vector<std::string> LogCapture::lines() const {
    return sink_->captured;
}

bool LogCapture::contains(std::string_view line) const {
    return count(line) > 0;
}

std::size_t LogCapture::count(std::string_view line) const {
    const auto& all = sink_->captured;
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
}

void LogCapture::clear() {
    sink_->captured.clear();
}

}  // namespace platform
