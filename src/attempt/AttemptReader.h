#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "attempt/ExamData.h"
#include "attempt/ExamDataView.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Result.h"

namespace exam {

// Opens a saved attempt of the data folder for the practice and the start screen alike, so that
// a hostile file costs no more than a valid one: the name must be an attempt name, a file
// larger than any valid attempt of the bank is refused before a byte is read, and the record
// must be usable (AttemptState::checkRecord). A failure, an exception of the read included,
// gives the reason and touches nothing else.
class AttemptReader {
public:
    // Room for the fixed records, and per page for a user answer and a key entry of up to a
    // kilobyte or so each with their records: a valid file is some 30 bytes a page.
    static constexpr std::size_t kFixedBytes = 64U * 1024U;
    static constexpr std::size_t kPageBytes = 4U * 1024U;

    // The largest attempt file accepted for a bank of totalQuestions.
    static std::size_t maxFileBytes(std::int32_t totalQuestions);

    static platform::Result<ExamData> read(const platform::DataDirectory& data,
                                           const std::string& fileName,
                                           std::int32_t totalQuestions);

    // A file's bytes and its record read from them, texts as views into the bytes (which stay
    // put when this is moved).
    struct Viewed {
        std::vector<std::uint8_t> bytes;
        ExamDataView record;
    };
    // As read, refusing the same files with the same reasons, without copying the answers:
    // for a listing that only counts them.
    static platform::Result<Viewed> readView(const platform::DataDirectory& data,
                                             const std::string& fileName,
                                             std::int32_t totalQuestions);
    // Decodes and checks a file's bytes against the bank.
    static platform::Result<ExamData> decode(std::span<const std::uint8_t> bytes,
                                             std::int32_t totalQuestions);
};

}  // namespace exam
