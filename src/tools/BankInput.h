#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace platform {
class ResourceStore;
}

namespace exam {

// A bank's lines from a text resource of the content folder, or an error naming the resource
// (refused name, missing, unreadable). Nothing is logged, so a tool can report the one reason.
platform::Result<std::vector<std::string>> loadBankResource(const platform::ResourceStore& store,
                                                            std::string_view name);

// A bank's lines from a file anywhere, or an error naming the file.
platform::Result<std::vector<std::string>> loadBankFile(const std::filesystem::path& file);

}  // namespace exam
