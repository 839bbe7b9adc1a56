/*
 * Converts ExamData to and from an MS-NRBF byte stream. Encoding is a single forward pass: stream
 * header, library, the class record with its member values, then the four arrays that the class
 * record refers to by id, and an end record. The fixed object ids tie these parts together, and
 * one string id table is carried through both string arrays. Decoding is handed whole to a
 * temporary AttemptDecoder, which yields either owned data or views.
 */
#include "attempt/AttemptFile.h"

#include <array>
#include <string_view>

#include "attempt/AttemptDecoder.h"
#include "attempt/NrbfFormat.h"
#include "attempt/NrbfWriter.h"
#include "attempt/StringIdTable.h"

namespace exam {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kUserAnswersId = 3;
constexpr std::int32_t kMarkQuestionsId = 4;
constexpr std::int32_t kSelectQuestionsId = 5;
constexpr std::int32_t kSelectAnswersId = 6;
// Strings are numbered after the ids fixed above, so this must stay greater than each of them when
// an object is added.
constexpr std::int32_t kFirstStringId = 7;

// This order also governs kMemberTypes and the values in writeClassRecord, since the stream pairs
// names, types and values by position only.
constexpr std::array<std::string_view, 7> kMemberNames{
    "currentQuestion", "UserAnswers", "markQuestions", "selectQuestions",
    "selectAnswers",   "IsEvaluated", "leftTime"};
constexpr std::array<BinaryType, 7> kMemberTypes{
    BinaryType::Primitive,      BinaryType::StringArray, BinaryType::PrimitiveArray,
    BinaryType::PrimitiveArray, BinaryType::StringArray, BinaryType::Primitive,
    BinaryType::Primitive};
// Only primitives and primitive arrays have an entry here, in member order; the two string arrays
// carry no extra type information, hence five entries for seven members.
constexpr std::array<PrimitiveType, 5> kAdditionalInfos{
    PrimitiveType::Int32, PrimitiveType::Boolean, PrimitiveType::Int32, PrimitiveType::Boolean,
    PrimitiveType::Single};

// Header, library and class records with every member value: a little over 200 bytes.
constexpr std::size_t kFixedPartBound = 512;
// Record type, object id, length and primitive type of one array.
constexpr std::size_t kArrayOverhead = 1 + 4 + 4 + 1;

// Each string entry counted as a reference: the writer makes room for longer string objects.
std::size_t sizeBound(const ExamData& data) {
    // The last 1 is the MessageEnd byte. With 3 marks and 3 selected questions the sum before
    // string entries is 512 + 40 + 1 + 3 + 12 = 568.
    std::size_t size = kFixedPartBound + 4 * kArrayOverhead + 1;
    size += data.markQuestions.size() + 4 * data.selectQuestions.size();
    size += NrbfWriter::kReferenceSize * (data.UserAnswers.size() + data.selectAnswers.size());
    return size;
}

void writeClassRecord(NrbfWriter& out, const ExamData& data) {
    out.record(RecordType::ClassWithMembersAndTypes);
    out.int32(kRootId);
    out.string("ExamData");
    out.int32(static_cast<std::int32_t>(kMemberNames.size()));
    for (std::string_view name : kMemberNames) {
        out.string(name);
    }
    for (BinaryType type : kMemberTypes) {
        out.byte(static_cast<std::uint8_t>(type));
    }
    for (PrimitiveType type : kAdditionalInfos) {
        out.byte(static_cast<std::uint8_t>(type));
    }
    out.int32(kLibraryId);
    out.int32(data.currentQuestion);
    // Arrays are not stored inline: the record holds their ids, and encode must later write one
    // array under each.
    for (std::int32_t id :
         {kUserAnswersId, kMarkQuestionsId, kSelectQuestionsId, kSelectAnswersId}) {
        out.reference(id);
    }
    out.byte(data.IsEvaluated ? 1 : 0);
    out.single(data.leftTime);
}

void writeStringArray(NrbfWriter& out, std::int32_t id, const std::vector<std::string>& strings,
                      StringIdTable& written) {
    out.record(RecordType::ArraySingleString);
    out.int32(id);
    out.int32(static_cast<std::int32_t>(strings.size()));
    out.stringElements(strings, written);
}

// Writes no values: the caller must follow it with exactly `length` of them, as nothing else marks
// where the array ends.
void writePrimitiveHeader(NrbfWriter& out, std::int32_t id, std::size_t length,
                          PrimitiveType type) {
    out.record(RecordType::ArraySinglePrimitive);
    out.int32(id);
    out.int32(static_cast<std::int32_t>(length));
    out.byte(static_cast<std::uint8_t>(type));
}

}  // namespace

std::vector<std::uint8_t> AttemptFile::encode(const ExamData& data) {
    NrbfWriter out(sizeBound(data));
    out.record(RecordType::SerializedStreamHeader);
    out.int32(kRootId);
    out.int32(-1);
    out.int32(1);
    out.int32(0);
    out.record(RecordType::BinaryLibrary);
    out.int32(kLibraryId);
    out.string(kLibraryName);
    writeClassRecord(out, data);

    // Shared by both string arrays, because a second table would start again at 7 and repeat ids
    // within the stream.
    StringIdTable written(data.UserAnswers.size() + data.selectAnswers.size(), kFirstStringId);
    writeStringArray(out, kUserAnswersId, data.UserAnswers, written);
    writePrimitiveHeader(out, kMarkQuestionsId, data.markQuestions.size(), PrimitiveType::Boolean);
    out.booleans(data.markQuestions);
    writePrimitiveHeader(out, kSelectQuestionsId, data.selectQuestions.size(),
                         PrimitiveType::Int32);
    out.int32s(data.selectQuestions);
    writeStringArray(out, kSelectAnswersId, data.selectAnswers, written);
    out.record(RecordType::MessageEnd);
    return std::move(out).finish();
}

platform::Result<ExamData> AttemptFile::decode(std::span<const std::uint8_t> bytes) {
    return AttemptDecoder(bytes).run();
}

// The texts in the result point into `bytes`, so the caller must keep that buffer alive and
// unchanged while using the view.
platform::Result<ExamDataView> AttemptFile::decodeView(std::span<const std::uint8_t> bytes) {
    return AttemptDecoder(bytes).runView();
}

}  // namespace exam
