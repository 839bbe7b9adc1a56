#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "attempt/ExamData.h"
#include "attempt/ExamDataView.h"
#include "platform/io/Result.h"

namespace exam {

// The [MS-NRBF] form of an attempt: one ExamData class record and its four arrays.
class AttemptFile {
public:
    static constexpr const char* kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::vector<std::uint8_t> encode(const ExamData& data);
    // Strict and bounded; a refused stream gives an error naming what is wrong and the byte
    // offset where it was found.
    static platform::Result<ExamData> decode(std::span<const std::uint8_t> bytes);
    // As decode, refusing the same streams alike; the texts point into `bytes`.
    static platform::Result<ExamDataView> decodeView(std::span<const std::uint8_t> bytes);
};

}  // namespace exam
