#pragma once

#include <filesystem>
#include <string>

#include "platform/io/Result.h"

namespace exam {

// Makes a minimal exam package to start from: exam.json with its key, a bank of three
// questions (one single-answer, one multiple-answer, one drag question with its two layouts),
// and the screens, templates and icons taken from an existing package (the app's own). The
// package lints clean and opens in the app.
class NewPackage {
public:
    struct Options {
        std::filesystem::path dir;   // must not exist, or be an empty folder
        std::filesystem::path from;  // the package whose screens, templates and icons are used
        std::string examName = "NEW1";
    };

    static platform::Status create(const Options& options);

    // The bank of the new package, in the bank's line format.
    static std::string bankText();
};

}  // namespace exam
