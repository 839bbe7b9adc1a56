#pragma once

namespace platform {

enum class LogLevel { Info, Warn, Error };

}  // namespace platform
