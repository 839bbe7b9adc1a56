/*
 * Turns a bank, given as a resource name or a file path, into its lines, returning an error at the
 * first step that fails.
 */
#include "tools/BankInput.h"

#include <system_error>

#include "bank/BankText.h"
#include "platform/io/ResourceStore.h"

namespace exam {

platform::Result<std::vector<std::string>> loadBankResource(const platform::ResourceStore& store,
                                                            std::string_view name) {
    // Must precede any use of the name in a path, including the one built for the message below.
    if (!platform::ResourceStore::isSafeName(name)) {
        return platform::Error{"text resource name refused: \"" + std::string(name) + "\""};
    }
    auto path = store.find("text", name, ".txt");
    if (!path) {
        const auto expected = store.contentDir() / "text" / (std::string(name) + ".txt");
        return platform::Error{"text resource not found: " + expected.string()};
    }
    auto text = platform::readWholeFile(*path);
    if (!text) {
        return platform::Error{"text resource cannot be read: " + path->string()};
    }
    return splitLines(*text);
}

platform::Result<std::vector<std::string>> loadBankFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Passing ec keeps the check from throwing: a failed check gives false and, like a directory,
    // is reported as not found.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return platform::Error{"bank file not found: " + file.string()};
    }
    auto text = platform::readWholeFile(file);
    if (!text) {
        return platform::Error{"bank file cannot be read: " + file.string()};
    }
    return splitLines(*text);
}

}  // namespace exam
