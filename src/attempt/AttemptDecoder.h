#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "attempt/ExamData.h"
#include "attempt/ExamDataView.h"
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
    // The same record, checked alike, with its texts as views into the bytes.
    platform::Result<ExamDataView> runView();

private:
    static constexpr std::size_t kMemberCount = 7;
    // An entry of a string array: the position of its text in strings_, 0 for a null.
    using Entry = std::uint32_t;
    enum class Kind : std::uint8_t { String, StringArray, BooleanArray, Int32Array, Class };
    struct Object {
        std::int32_t id;
        Kind kind;
        std::uint32_t index;
        std::size_t offset;
    };
    // A reference to a string not read yet, filled in once every record is read.
    struct Pending {
        std::int32_t id;
        std::uint32_t position;  // in StringArray::entries
        std::size_t offset;
    };
    // A run of missing entries after the first `position` values of the array.
    struct NullRun {
        std::uint32_t position;
        std::int32_t count;
    };
    // The entries are built while the array is read; the nulls are added only once the array's
    // length is known to match that of an array the file holds byte for byte.
    struct StringArray {
        std::int32_t length;
        // Sized up front to the most entries the rest of the file can hold, written by index, and
        // cut to `count` once the array is read.
        std::vector<Entry> entries;
        std::size_t count = 0;
        std::vector<Pending> pending;
        std::vector<NullRun> nulls;
    };
    struct PrimitiveArray {
        std::int32_t length;
        std::span<const std::uint8_t> values;
    };
    struct MemberValue {
        std::int32_t id = 0;
        std::size_t offset = 0;
    };

    // Reads and resolves every record into view_; false (the reader failed) when refused.
    bool parse();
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
    // References and short ASCII string objects read straight from the bytes, up to `room`
    // entries, until any other record, which readElement then reads and checks in full; the
    // entries read. They go to the last of stringArrays_.
    std::int32_t readSimpleElements(std::int32_t room);
    // One element record of a string array with `room` entries left; the entries it fills.
    std::int32_t readElement(std::int32_t length, std::int32_t room);
    void readPrimitiveArray(std::size_t at);
    void addObject(std::int32_t id, Kind kind, std::size_t index, std::size_t at);
    // The position of the new string in strings_.
    Entry addString(std::int32_t id, std::string_view text, std::size_t at);
    void addReference(std::int32_t id, std::size_t at);
    void addEntry(Entry entry);

    void resolve();
    void indexObjects();
    const Object* find(std::int32_t id) const;
    const Object* memberObject(std::size_t member, Kind kind);
    std::int32_t checkLengths(const std::array<const Object*, kMemberCount>& arrays);
    // The entries of a string array, references resolved and nulls in place.
    const std::vector<Entry>* entries(const Object& array);
    template <class Text>
    std::vector<Text> texts(const std::vector<Entry>& entries) const;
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
    // The texts of the string objects, after the empty text that stands for a null.
    std::vector<std::string_view> strings_;
    // The position in strings_ of the string objects read so far (0: none), by id, for ids below
    // the file's size: a reference back to one of them is resolved as it is read.
    std::vector<Entry> stringById_;
    std::vector<StringArray> stringArrays_;
    std::vector<PrimitiveArray> primitiveArrays_;
    ExamDataView view_;  // all but the texts, which are made from these:
    const std::vector<Entry>* userAnswers_ = nullptr;
    const std::vector<Entry>* selectAnswers_ = nullptr;
};

}  // namespace exam
