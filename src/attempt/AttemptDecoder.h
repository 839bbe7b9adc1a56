#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "attempt/ExamData.h"
#include "attempt/NrbfFormat.h"
#include "attempt/NrbfReader.h"
#include "platform/io/Result.h"

namespace exam {

// Reads one ExamData object from an [MS-NRBF] stream: records first, then references resolved
// by id, so a reference may name an object written later. Nothing is allocated from a count in
// the file before the file is known to hold that many entries.
class AttemptDecoder {
public:
    explicit AttemptDecoder(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

    platform::Result<ExamData> run();

private:
    static constexpr std::size_t kMemberCount = 7;
    enum class Kind : std::uint8_t { String, StringArray, BooleanArray, Int32Array, Class };
    enum class ElementType : std::uint8_t { Text, Reference, Nulls };

    struct Object {
        std::int32_t id;
        Kind kind;
        std::uint32_t index;
        std::size_t offset;
    };
    struct Element {
        ElementType type;
        std::int32_t value;  // index into strings_, referenced id, or null count
        std::size_t offset;
    };
    struct StringArray {
        std::int32_t length;
        std::size_t firstElement;
        std::size_t endElement;
    };
    struct PrimitiveArray {
        std::int32_t length;
        std::span<const std::uint8_t> values;
    };
    struct MemberValue {
        std::int32_t id = 0;
        std::size_t offset = 0;
    };

    void readHeader();
    bool readRecord();
    void readLibrary();
    void readClass(std::size_t at);
    bool readMemberNames(std::int32_t count);
    void readMemberTypes(std::int32_t count);
    void readMemberValues(std::int32_t count);
    void readStringObject(std::size_t at);
    void readStringArray(std::size_t at);
    void readStringElements(std::int32_t length);
    // One element record of a string array with `room` entries left; the entries it fills.
    std::int32_t readElement(std::int32_t length, std::int32_t room);
    void readPrimitiveArray(std::size_t at);
    void addObject(std::int32_t id, Kind kind, std::size_t index, std::size_t at);

    void resolve();
    void indexObjects();
    const Object* find(std::int32_t id) const;
    const Object* memberObject(std::size_t member, Kind kind);
    std::int32_t checkLengths(const std::array<const Object*, kMemberCount>& arrays);
    std::vector<std::string> strings(const Object& array);
    std::vector<bool> booleans(const Object& array) const;
    std::vector<std::int32_t> int32s(const Object& array) const;

    NrbfReader reader_;
    std::int32_t rootId_ = 0;
    bool classSeen_ = false;
    std::int32_t classId_ = 0;
    std::array<std::size_t, kMemberCount> order_{};
    std::array<MemberValue, kMemberCount> members_{};
    std::vector<std::int32_t> libraries_;
    std::vector<Object> objects_;  // sorted by id once the records are read
    // When the ids are dense, as writers number them: position + 1 in objects_ by id - denseBase_.
    std::vector<std::uint32_t> dense_;
    std::int64_t denseBase_ = 0;
    std::vector<std::string_view> strings_;
    std::vector<Element> elements_;
    std::vector<StringArray> stringArrays_;
    std::vector<PrimitiveArray> primitiveArrays_;
    ExamData data_;
};

}  // namespace exam
