#include "attempt/AttemptReader.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/AttemptState.h"
#include "platform/io/Guard.h"

namespace exam {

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
    if (auto usable = AttemptState::checkRecord(*record, totalQuestions); !usable) {
        return platform::Error{usable.message()};
    }
    return record;
}

platform::Result<ExamData> AttemptReader::read(const platform::DataDirectory& data,
                                               const std::string& fileName,
                                               std::int32_t totalQuestions) {
    if (!AttemptName::kindOf(fileName)) {
        return platform::Error{"\"" + fileName + "\" is not an attempt file name"};
    }
    return platform::guarded(
        [&]() -> platform::Result<ExamData> {
            auto bytes = data.read(fileName, maxFileBytes(totalQuestions));
            if (!bytes) {
                return bytes.error();
            }
            return decode(*bytes, totalQuestions);
        },
        [&](const std::string& what) -> platform::Result<ExamData> {
            return platform::Error{"cannot read " + fileName + ": " + what};
        });
}

}  // namespace exam
