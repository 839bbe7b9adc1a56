/*
 * Turns an attempt file into a record that can be indexed without further checks. The name is
 * checked first, then the read is capped by a size derived from the bank, then the bytes are
 * decoded and the record is checked against the bank. The owning and the viewing read share the
 * steps up to the decoding and differ in whether the answer texts are copied.
 */
#include "attempt/AttemptReader.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/AttemptState.h"
#include "platform/io/Guard.h"

namespace exam {

// A bank of 100 questions allows 65536 + 100 * 4096 = 475136 bytes. The sum is made in 64 bits and
// then clamped, so it cannot wrap where size_t has 32 bits; a negative total counts as 0.
std::size_t AttemptReader::maxFileBytes(std::int32_t totalQuestions) {
    const auto pages = static_cast<std::uint64_t>(std::max(totalQuestions, 0));
    const std::uint64_t bytes = kFixedBytes + pages * kPageBytes;
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(bytes, std::numeric_limits<std::size_t>::max()));
}

platform::Result<ExamData> AttemptReader::decode(std::span<const std::uint8_t> bytes,
                                                 std::int32_t totalQuestions) {
    auto record = AttemptFile::decode(bytes);
    if (!record) {
        return record.error();
    }
    // Decoding proves only the form of the stream; whether its pages fit this bank is decided
    // here.
    if (auto usable = AttemptState::checkRecord(*record, totalQuestions); !usable) {
        return platform::Error{usable.message()};
    }
    return record;
}

namespace {

// The name check, the bounded read and the guard that read and readView share; `decode`
// makes the record of the bytes.
template <class Record, class Decode>
platform::Result<Record> readChecked(const platform::DataDirectory& data,
                                     const std::string& fileName, std::int32_t totalQuestions,
                                     Decode decode) {
    if (!AttemptName::kindOf(fileName)) {
        return platform::Error{"\"" + fileName + "\" is not an attempt file name"};
    }
    // The decoding runs inside the guard too, so an exception from it also comes back as an error
    // with the file name.
    return platform::guarded(
        [&]() -> platform::Result<Record> {
            auto bytes = data.read(fileName, AttemptReader::maxFileBytes(totalQuestions));
            if (!bytes) {
                return bytes.error();
            }
            return decode(std::move(*bytes));
        },
        [&](const std::string& what) -> platform::Result<Record> {
            return platform::Error{"cannot read " + fileName + ": " + what};
        });
}

}  // namespace

platform::Result<ExamData> AttemptReader::read(const platform::DataDirectory& data,
                                               const std::string& fileName,
                                               std::int32_t totalQuestions) {
    // The bytes may go when the lambda returns, since ExamData owns its texts.
    return readChecked<ExamData>(
        data, fileName, totalQuestions,
        [&](std::vector<std::uint8_t> bytes) { return decode(bytes, totalQuestions); });
}

platform::Result<AttemptReader::Viewed> AttemptReader::readView(const platform::DataDirectory& data,
                                                                const std::string& fileName,
                                                                std::int32_t totalQuestions) {
    return readChecked<Viewed>(
        data, fileName, totalQuestions,
        [&](std::vector<std::uint8_t> bytes) -> platform::Result<Viewed> {
            // The bytes move into their final owner before decoding, because the record's views
            // point into that buffer. Moving a Viewed keeps the buffer, but the views of a copy
            // would still point into the original's bytes.
            Viewed viewed{std::move(bytes), {}};
            auto record = AttemptFile::decodeView(viewed.bytes);
            if (!record) {
                return record.error();
            }
            if (auto usable = AttemptState::checkRecord(*record, totalQuestions); !usable) {
                return platform::Error{usable.message()};
            }
            viewed.record = std::move(*record);
            return viewed;
        });
}

}  // namespace exam
