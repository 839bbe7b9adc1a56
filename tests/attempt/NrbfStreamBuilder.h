/*
 * Assembles a serialized object stream in memory, one record or raw field per call. The writers
 * append to the public byte vector and return the builder, so calls chain and call order is stream
 * order. Ids, counts and order are written as given, so the caller must put the header first and
 * the end record last. The static helpers fill a throwaway builder to make member values, which
 * the class record copies in behind its type information.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Writes [MS-NRBF] records field by field, so that tests can craft streams the app's writer never
// produces: other ids, other orders, null runs, damaged fields.
class NrbfStreamBuilder {
public:
    struct Member {
        std::string name;
        std::uint8_t binaryType;
        int primitiveType;  // -1: no additional info
        std::vector<std::uint8_t> value;
    };

    std::size_t size() const { return bytes.size(); }

    NrbfStreamBuilder& byte(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Low byte first: 258 becomes 02 01 00 00. The cast to unsigned comes before the shift, so -1
    // gives four FF bytes.
    NrbfStreamBuilder& int32(std::int32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
        }
        return *this;
    }
    // The prefix counts bytes, not characters, in groups of seven bits, lowest first; the high bit
    // says that another group follows. A text of 200 bytes gets C8 01, an empty one a single 00.
    NrbfStreamBuilder& string(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        for (; length >= 0x80; length >>= 7) {
            byte(static_cast<std::uint8_t>(length | 0x80));
        }
        byte(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }

    NrbfStreamBuilder& header(std::int32_t rootId = 1) {
        return byte(0).int32(rootId).int32(-1).int32(1).int32(0);
    }
    NrbfStreamBuilder& library(std::int32_t id = 2, std::string_view name = "Lib") {
        return byte(12).int32(id).string(name);
    }
    NrbfStreamBuilder& classRecord(const std::vector<Member>& members, std::int32_t id = 1,
                                   std::int32_t libraryId = 2, std::string_view name = "ExamData") {
        // The record is laid out by column: all names, all type bytes, all additional infos, then
        // the values. Each loop must walk the members in the same order, or a reader would pair a
        // value with the wrong name.
        byte(5).int32(id).string(name).int32(static_cast<std::int32_t>(members.size()));
        for (const Member& m : members) {
            string(m.name);
        }
        for (const Member& m : members) {
            byte(m.binaryType);
        }
        for (const Member& m : members) {
            // A member without additional info leaves no filler byte.
            if (m.primitiveType >= 0) {
                byte(static_cast<std::uint8_t>(m.primitiveType));
            }
        }
        int32(libraryId);
        for (const Member& m : members) {
            bytes.insert(bytes.end(), m.value.begin(), m.value.end());
        }
        return *this;
    }
    // Writes only the head. The caller must append the elements, as text or reference records.
    NrbfStreamBuilder& stringArray(std::int32_t id, std::int32_t length) {
        return byte(17).int32(id).int32(length);
    }
    NrbfStreamBuilder& text(std::int32_t id, std::string_view value) {
        return byte(6).int32(id).string(value);
    }
    NrbfStreamBuilder& reference(std::int32_t id) { return byte(9).int32(id); }
    NrbfStreamBuilder& booleans(std::int32_t id, const std::vector<std::uint8_t>& values) {
        byte(15).int32(id).int32(static_cast<std::int32_t>(values.size())).byte(1);
        bytes.insert(bytes.end(), values.begin(), values.end());
        return *this;
    }
    NrbfStreamBuilder& int32s(std::int32_t id, const std::vector<std::int32_t>& values) {
        byte(15).int32(id).int32(static_cast<std::int32_t>(values.size())).byte(8);
        for (std::int32_t v : values) {
            int32(v);
        }
        return *this;
    }
    NrbfStreamBuilder& end() { return byte(11); }

    static std::vector<std::uint8_t> le32(std::int32_t value) {
        NrbfStreamBuilder b;
        b.int32(value);
        return b.bytes;
    }
    static std::vector<std::uint8_t> ref(std::int32_t id) {
        NrbfStreamBuilder b;
        b.reference(id);
        return b.bytes;
    }
    // The seven members as the app writes them, the arrays referring to ids `first`..`first`+3.
    static std::vector<Member> examMembers(std::int32_t currentQuestion = 2, std::int32_t first = 3,
                                           bool evaluated = false, float leftTime = 90.5f) {
        // The float travels as its bit pattern: 90.5 is 0x42B50000, written 00 00 B5 42.
        return {
            {"currentQuestion", 0, 8, le32(currentQuestion)},
            {"UserAnswers", 6, -1, ref(first)},
            {"markQuestions", 7, 1, ref(first + 1)},
            {"selectQuestions", 7, 8, ref(first + 2)},
            {"selectAnswers", 6, -1, ref(first + 3)},
            {"IsEvaluated", 0, 1, {static_cast<std::uint8_t>(evaluated ? 1 : 0)}},
            {"leftTime", 0, 11, le32(std::bit_cast<std::int32_t>(leftTime))},
        };
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace testing_support
