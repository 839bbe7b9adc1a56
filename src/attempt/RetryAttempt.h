#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Result.h"

namespace exam {

// A new practice attempt made of chosen bank questions (the pages of another attempt that went
// wrong or were marked), written as the next "Practice-N" without ever replacing a file.
class RetryAttempt {
public:
    // Gives the new file's name; refuses an empty list or a question outside the bank.
    static platform::Result<std::string> create(const SettingsValues& settings,
                                                platform::DataDirectory& data,
                                                std::span<const std::int32_t> bankQuestions);
};

}  // namespace exam
