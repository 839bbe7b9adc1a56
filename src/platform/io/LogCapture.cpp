#include "platform/io/LogCapture.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include "platform/io/Log.h"

namespace platform {

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::string> captured;

    void sink_it_(const spdlog::details::log_msg& msg) override {
        captured.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

    std::vector<std::string> snapshot() {
        std::lock_guard lock(mutex_);
        return captured;
    }
    void reset() {
        std::lock_guard lock(mutex_);
        captured.clear();
    }
};

namespace {
spdlog::sinks::dist_sink_mt& rootSink() {
    return static_cast<spdlog::sinks::dist_sink_mt&>(*Log::logger().sinks().front());
}
}  // namespace

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) { rootSink().add_sink(sink_); }

LogCapture::~LogCapture() { rootSink().remove_sink(sink_); }

std::vector<std::string> LogCapture::lines() const { return sink_->snapshot(); }

bool LogCapture::contains(std::string_view line) const { return count(line) > 0; }

std::size_t LogCapture::count(std::string_view line) const {
    auto all = lines();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), line));
}

void LogCapture::clear() { sink_->reset(); }

}  // namespace platform
