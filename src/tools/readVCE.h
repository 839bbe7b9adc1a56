#pragma once

#include <filesystem>
#include <string_view>

#include "platform/io/Result.h"

namespace platform {
class DataDirectory;
}

namespace exam {

// Dumps an exam file of the VCE kind to the log as 32-bit signed little-endian integers, one
// line per value, without interpreting it further.
class readVCE {
public:
    static constexpr std::string_view kFileName = "Velkor.vce";

    // Dumps kFileName of the data directory.
    static platform::Status run(const platform::DataDirectory& dataDir);

    // A missing file fails before anything is logged; a length that is not a multiple of 4 logs
    // every whole value and then fails at the partial one.
    static platform::Status dump(const std::filesystem::path& file);
};

}  // namespace exam
