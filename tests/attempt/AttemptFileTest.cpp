/*
 * Checks that AttemptFile writes an ExamData as an exact NRBF byte stream, reads it back unchanged
 * and refuses damaged streams with a message and a byte offset. The encoding tests compare raw
 * bytes, count byte patterns and send records through encode() and decode(). The decoding tests
 * build streams by hand with NrbfStreamBuilder, starting from examStart() and standardArrays(),
 * whose result standardData() mirrors, so a change to one of these needs the others changed too.
 * In the tables of accepted and refused streams decode() and decodeView() must agree.
 */
#include "attempt/AttemptFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "attempt/NrbfStreamBuilder.h"

namespace exam {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing_support::NrbfStreamBuilder;

// Takes upper-case digits only and skips spaces wherever they stand. `high` holds the first digit
// of a pair, or -1 between pairs, so a single digit left at the end is dropped.
Bytes hex(std::string_view digits) {
    Bytes out;
    int high = -1;
    for (char c : digits) {
        if (c == ' ') {
            continue;
        }
        const int v = c <= '9' ? c - '0' : c - 'A' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// The raw characters with no length in front; where the format wants a length, the caller writes
// it in hex.
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Copies the viewed texts into owned strings, so that a view can be compared with an ExamData. The
// values follow the order of ExamData's members.
ExamData fromView(const ExamDataView& v) {
    return {v.currentQuestion,
            std::vector<std::string>(v.UserAnswers.begin(), v.UserAnswers.end()),
            v.markQuestions,
            v.selectQuestions,
            std::vector<std::string>(v.selectAnswers.begin(), v.selectAnswers.end()),
            v.IsEvaluated,
            v.leftTime};
}

// Moves on by one byte after a match, so overlapping matches count too: 01 01 occurs twice in 01
// 01 01.
std::size_t countOf(const Bytes& haystack, const Bytes& needle) {
    std::size_t n = 0;
    for (auto it = haystack.begin();
         (it = std::search(it, haystack.end(), needle.begin(), needle.end())) != haystack.end();
         ++it) {
        ++n;
    }
    return n;
}

// Small enough to spell out in bytes, yet it holds an empty answer and an "A" in both arrays,
// which makes the writer use a reference.
ExamData smallAttempt() {
    ExamData d;
    d.currentQuestion = 2;
    d.UserAnswers = {"A", ""};
    d.markQuestions = {true, false};
    d.selectQuestions = {3, 1};
    d.selectAnswers = {"A", "BC"};
    d.leftTime = 14400.0f;
    return d;
}

// Empty answers with seven keys taken in turn, so both arrays repeat their strings as soon as
// there are more than seven pages. Question numbers start at 1.
ExamData freshPractice(int pages) {
    ExamData d;
    const char* keys[] = {"A", "B", "C", "D", "AC", "BD", "ABC"};
    for (int i = 0; i < pages; ++i) {
        d.UserAnswers.emplace_back();
        d.markQuestions.push_back(false);
        d.selectQuestions.push_back(i + 1);
        d.selectAnswers.emplace_back(keys[i % 7]);
    }
    return d;
}

// EXPECT is used because ASSERT cannot return from a function with a result. After a failed decode
// the default record comes back, so the test goes on without touching a missing value.
ExamData roundTrip(const ExamData& data) {
    const Bytes bytes = AttemptFile::encode(data);
    auto decoded = AttemptFile::decode(bytes);
    EXPECT_TRUE(decoded.ok()) << decoded.error().message;
    return decoded.ok() ? decoded.value() : ExamData{};
}

TEST(AttemptFileEncode, WritesTheRecordsByteForByte) {
    // Ids run in order: 1 the class, 2 the library, 3 to 6 the arrays, from 7 the strings. "A" is
    // object 7 in the first answer array, so the second one holds 09 07000000 instead of the text,
    // and "BC" gets the next free id, 9. Numbers are little-endian: 14400.0f is 0x46610000 and
    // appears as 00006146.
    const Bytes expected = concat({
        hex("00 01000000 FFFFFFFF 01000000 00000000"),
        hex("0C 02000000 46"),
        text(AttemptFile::kLibraryName),
        hex("05 01000000 08"),
        text("ExamData"),
        hex("07000000"),
        hex("0F"),
        text("currentQuestion"),
        hex("0B"),
        text("UserAnswers"),
        hex("0D"),
        text("markQuestions"),
        hex("0F"),
        text("selectQuestions"),
        hex("0D"),
        text("selectAnswers"),
        hex("0B"),
        text("IsEvaluated"),
        hex("08"),
        text("leftTime"),
        hex("00 06 07 07 06 00 00  08 01 08 01 0B  02000000"),
        hex("02000000  09 03000000 09 04000000 09 05000000 09 06000000  00  00006146"),
        hex("11 03000000 02000000  06 07000000 01 41  06 08000000 00"),
        hex("0F 04000000 02000000 01  01 00"),
        hex("0F 05000000 02000000 08  03000000 01000000"),
        hex("11 06000000 02000000  09 07000000  06 09000000 02 4243"),
        hex("0B"),
    });
    EXPECT_EQ(AttemptFile::encode(smallAttempt()), expected);
    EXPECT_EQ(roundTrip(smallAttempt()), smallAttempt());
}

TEST(AttemptFileEncode, LengthPrefixTakesSevenBitsPerByte) {
    // The low seven bits come first and the top bit says that another byte follows. So 128 becomes
    // 80 01 and 16384 becomes 80 80 01, while 127 and 16383 are the largest values for one and two
    // bytes.
    const struct {
        std::size_t length;
        Bytes prefix;
    } cases[] = {{0, hex("00")},
                 {127, hex("7F")},
                 {128, hex("80 01")},
                 {16383, hex("FF 7F")},
                 {16384, hex("80 80 01")}};
    for (const auto& c : cases) {
        ExamData d = freshPractice(1);
        d.UserAnswers[0] = std::string(c.length, 'x');
        const Bytes bytes = AttemptFile::encode(d);
        // Starts at the array record and runs through the string's id, so the prefix is found in
        // its place and not by chance elsewhere.
        const Bytes element = concat({hex("11 03000000 01000000 06 07000000"), c.prefix});
        EXPECT_EQ(countOf(bytes, element), 1u) << c.length;
        EXPECT_EQ(roundTrip(d), d) << c.length;
    }
}

TEST(AttemptFileEncode, KeepsNonAsciiTextAndCountsItsBytes) {
    ExamData d = freshPractice(2);
    d.UserAnswers[0] = "Größe ✓ 日本語 🎉";
    // Puts a two-byte character behind a long ASCII run: 61 characters, but 62 bytes.
    d.selectAnswers[1] = std::string(60, 'e') + "é";
    const Bytes bytes = AttemptFile::encode(d);
    // 1A is 26, the length in bytes: 7 for the first word, 3 for the tick, 9 for the three
    // Japanese characters, 4 for the emoji and 3 spaces.
    EXPECT_EQ(countOf(bytes, concat({hex("1A"), text(d.UserAnswers[0])})), 1u);
    EXPECT_EQ(roundTrip(d), d);
}

TEST(AttemptFileEncode, KeepsEveryBitOfLeftTime) {
    // The values include a negative one, one with no exact binary form and 1e-40f, which is
    // subnormal and would become zero if it were flushed.
    for (float t : {1234.5678f, 0.1f, -3.25f, 14399.999f, 1e-40f}) {
        ExamData d = freshPractice(3);
        d.leftTime = t;
        d.IsEvaluated = true;
        d.markQuestions[1] = true;
        // Compares bit patterns, so even a difference in the last bit fails.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(roundTrip(d).leftTime),
                  std::bit_cast<std::uint32_t>(t));
    }
}

TEST(AttemptFileEncode, FreshPracticeWritesTheEmptyAnswerOnce) {
    const ExamData d = freshPractice(767);
    const Bytes bytes = AttemptFile::encode(d);
    // The empty answer is the first string written and so gets id 7; the other 766 of the 767
    // pages refer to it.
    EXPECT_EQ(countOf(bytes, hex("06 07000000 00")), 1u);
    EXPECT_EQ(countOf(bytes, hex("09 07000000")), 766u);
    // The seven answer keys are written once each, every other page refers to them.
    EXPECT_EQ(countOf(bytes, hex("09 08000000")), 109u);
    EXPECT_EQ(roundTrip(d), d);
}

// Strings that agree in their length, their first eight bytes or both, of every length the
// writer packs differently: a repeat is written as a reference, and only a repeat.
TEST(AttemptFileEncode, RefersBackOnlyToEqualStrings) {
    // The entries with a zero byte are built with an explicit length, since a plain literal would
    // end at that byte. They tell "" from "\0" and "A" from "A\0", which look alike once short
    // strings are padded with zeros.
    const std::vector<std::string> distinct = {"",
                                               "A",
                                               "B",
                                               "AB",
                                               "BA",
                                               "ABC",
                                               "ACB",
                                               "ABCD",
                                               "ABDC",
                                               "ABCDE",
                                               "ABCDF",
                                               "ABCDEF",
                                               "ABCDEFG",
                                               "ABCDEFH",
                                               "ABCDEFGH",
                                               "ABCDEFGI",
                                               "ABCDEFGHX",
                                               "ABCDEFGHY",
                                               "BBCDEFGHX",
                                               std::string(40, 'q') + "1",
                                               std::string(40, 'q') + "2",
                                               std::string(1, '\0'),
                                               std::string("A\0", 2),
                                               std::string("\0A", 2),
                                               "é",
                                               "ü"};
    // Two pages for each string, so that both arrays can hold the full list twice.
    ExamData d = freshPractice(static_cast<int>(2 * distinct.size()));
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        // The list goes in forwards, backwards, shifted by five and forwards again, so a string
        // meets different neighbours and its repeats lie at different distances, within one array
        // and across both.
        d.UserAnswers[i] = distinct[i];
        d.UserAnswers[distinct.size() + i] = distinct[distinct.size() - 1 - i];
        d.selectAnswers[i] = distinct[(i + 5) % distinct.size()];
        d.selectAnswers[distinct.size() + i] = distinct[i];
    }
    const Bytes bytes = AttemptFile::encode(d);
    EXPECT_EQ(roundTrip(d), d);
    // String object ids run from 7: one object per distinct string.
    const auto last = static_cast<std::uint8_t>(7 + distinct.size() - 1);
    EXPECT_EQ(countOf(bytes, Bytes{0x06, last, 0, 0, 0}), 1u);
    // An object with the next id would mean that some repeat was written out again.
    EXPECT_EQ(countOf(bytes, Bytes{0x06, static_cast<std::uint8_t>(last + 1), 0, 0, 0}), 0u);
}

// Long distinct answers in both arrays, so that the writer's buffer grows while it writes
// either array and the records after them still fit; marks scattered over whole and part words.
TEST(AttemptFileEncode, ManyLongDistinctAnswersFitAndRoundTrip) {
    for (int pages : {1, 40, 300}) {
        ExamData d = freshPractice(pages);
        std::size_t textBytes = 0;
        for (int i = 0; i < pages; ++i) {
            // Lengths differ from page to page and the two arrays use different letters, so no
            // string repeats and no reference can shorten the file. All lengths lie between 128
            // and 16383, where the prefix takes two bytes.
            d.UserAnswers[static_cast<std::size_t>(i)] = std::string(130 + i, 'u');
            d.selectAnswers[static_cast<std::size_t>(i)] = std::string(200 + i, 's');
            // 130 + i and 200 + i characters for page i.
            textBytes += 330 + 2 * static_cast<std::size_t>(i);
            d.markQuestions[static_cast<std::size_t>(i)] = i % 3 == 0 || i % 7 == 5;
        }
        const Bytes bytes = AttemptFile::encode(d);
        // The size of everything that does not grow with the pages; array lengths are fixed
        // four-byte numbers, so the array headers are included in full.
        const Bytes emptyAnswers = AttemptFile::encode(freshPractice(0));
        // Every answer a string object: type, id, a two-byte length, the text.
        const std::size_t perPage = 2 * (1 + 4 + 2) + 1 + 4;
        EXPECT_EQ(bytes.size(),
                  emptyAnswers.size() + perPage * static_cast<std::size_t>(pages) + textBytes)
            << pages;
        EXPECT_EQ(roundTrip(d), d) << pages;
    }
}

TEST(AttemptFileEncode, EmptyAttemptRoundTrips) {
    // All four arrays are empty here, so the reader has to accept a length of zero.
    ExamData d;
    d.currentQuestion = 0;
    EXPECT_EQ(roundTrip(d), d);
}

// The start of a valid two-page stream, up to the arrays.
NrbfStreamBuilder examStart(
    std::vector<NrbfStreamBuilder::Member> members = NrbfStreamBuilder::examMembers()) {
    // The members refer to arrays by id before these are written; with the default members those
    // are 3 to 6, which the caller still has to add.
    NrbfStreamBuilder b;
    b.header().library().classRecord(members);
    return b;
}

// Works on its own copy of the builder and returns it, so the caller must use the result.
// MessageEnd is left out for the caller to add or leave off.
NrbfStreamBuilder standardArrays(NrbfStreamBuilder b) {
    b.stringArray(3, 2).text(7, "A").text(8, "");
    b.booleans(4, {1, 0}).int32s(5, {1, 2});
    b.stringArray(6, 2).reference(7).text(9, "B");
    return b;
}

// The offset of the first element of UserAnswers after examStart() and stringArray(3, n).
std::size_t afterArrayHeader() {
    // An array record opens with one byte of type, four of id and four of length.
    return examStart().size() + 9;
}

// The decoded form of examStart() with standardArrays(). AcceptCase entries change this record
// only where their stream differs.
ExamData standardData() {
    ExamData d;
    d.currentQuestion = 2;
    d.UserAnswers = {"A", ""};
    d.markQuestions = {true, false};
    d.selectQuestions = {1, 2};
    d.selectAnswers = {"A", "B"};
    d.leftTime = 90.5f;
    return d;
}

// `build` makes the stream, and `expect` edits a copy of standardData() into the record that
// should come out.
struct AcceptCase {
    const char* name;
    std::function<Bytes()> build;
    std::function<void(ExamData&)> expect;
};

TEST(AttemptFileDecode, AcceptsEveryFormTheFormatAllows) {
    using B = NrbfStreamBuilder;
    const AcceptCase cases[] = {
        {"standard", [] { return standardArrays(examStart()).end().bytes; }, [](ExamData&) {}},
        {"other ids, library name and header id",
         [] {
             B b;
             // Ids are free 32-bit numbers, so negative ones and zero have to work, and the header
             // id, here 7, need not be -1. The root id must still be the class record's, -50.
             b.byte(0).int32(-50).int32(7).int32(1).int32(0).library(900, "Other, Version=1.2");
             b.classRecord(B::examMembers(2, 30), -50, 900);
             b.stringArray(30, 2).text(-1, "A").text(0, "").booleans(31, {1, 0});
             b.int32s(32, {1, 2}).stringArray(33, 2).reference(-1).text(1000, "B");
             return b.end().bytes;
         },
         [](ExamData&) {}},
        {"members in another order",
         [] {
             auto members = B::examMembers();
             // Values travel with their members, so the reader must assign them by name and not by
             // position.
             std::reverse(members.begin(), members.end());
             return standardArrays(examStart(members)).end().bytes;
         },
         [](ExamData&) {}},
        {"arrays in another order, reference to a later string",
         [] {
             B b = examStart();
             // The reference to string 7 comes before the string itself, so it cannot be resolved
             // at the moment it is read.
             b.stringArray(6, 2).reference(7).text(9, "B").int32s(5, {1, 2});
             b.stringArray(3, 2).text(7, "A").text(8, "").booleans(4, {1, 0});
             return b.end().bytes;
         },
         [](ExamData&) {}},
        {"nulls of every form read as empty strings",
         [] {
             auto members = B::examMembers();
             B b = examStart(members);
             // Type 10 is one null, 13 a run with a one-byte count and 14 a run with a four-byte
             // count. Here 1 + 2 nulls, "A" and 2 more nulls fill the six entries.
             b.stringArray(3, 6).byte(10).byte(13).byte(2).text(7, "A").byte(14).int32(2);
             b.booleans(4, {0, 0, 0, 0, 0, 0}).int32s(5, {1, 2, 3, 4, 5, 6});
             // Runs of zero nulls are allowed and fill nothing; the last run supplies all six
             // entries.
             b.stringArray(6, 6).byte(14).int32(0).byte(13).byte(0).byte(14).int32(6);
             return b.end().bytes;
         },
         [](ExamData& d) {
             d.UserAnswers = {"", "", "", "A", "", ""};
             d.markQuestions.assign(6, false);
             d.selectQuestions = {1, 2, 3, 4, 5, 6};
             d.selectAnswers.assign(6, "");
         }},
        {"string objects outside the arrays, libraries between records",
         [] {
             B b;
             // A string object may stand on its own between records, even before the class, and be
             // referred to from an array later.
             b.header().text(100, "B").library(2).library(77, "Second");
             b.classRecord(B::examMembers()).text(101, "A").stringArray(3, 2).reference(101);
             b.text(8, "").booleans(4, {1, 0}).int32s(5, {1, 2});
             return b.stringArray(6, 2).reference(101).reference(100).end().bytes;
         },
         [](ExamData&) {}},
        {"both answer members naming one array",
         [] {
             auto members = B::examMembers();
             // Points selectAnswers at array 3, which UserAnswers uses as well, so array 6 is
             // never written.
             members[4].value = B::ref(3);
             B b = examStart(members);
             b.stringArray(3, 2).text(7, "A").text(8, "").booleans(4, {1, 0});
             return b.int32s(5, {1, 2}).end().bytes;
         },
         [](ExamData& d) { d.selectAnswers = d.UserAnswers; }},
        {"bytes after MessageEnd",
         [] {
             B b = examStart();
             // Reading stops at MessageEnd, so the trailing bytes must not turn into an error.
             return standardArrays(b).end().byte(0xFF).byte(5).string("junk").bytes;
         },
         [](ExamData&) {}},
    };
    for (const AcceptCase& c : cases) {
        ExamData expected = standardData();
        c.expect(expected);
        // Kept in a variable until the end of the pass, because the texts in `viewed` point into
        // it.
        const Bytes bytes = c.build();
        const auto decoded = AttemptFile::decode(bytes);
        // Has to stop the test here, as the next line takes the decoded value.
        ASSERT_TRUE(decoded.ok()) << c.name << ": " << decoded.error().message;
        EXPECT_EQ(decoded.value(), expected) << c.name;
        // The listing's reader gives the same record, its texts pointing into the bytes.
        const auto viewed = AttemptFile::decodeView(bytes);
        ASSERT_TRUE(viewed.ok()) << c.name << ": " << viewed.error().message;
        EXPECT_EQ(fromView(viewed.value()), expected) << c.name;
    }
}

TEST(AttemptFileDecode, RefusesEveryTruncationOfARealFile) {
    ExamData d = smallAttempt();
    // A text this long has a two-byte length prefix, so some of the cuts fall inside the prefix
    // and many inside the text.
    d.UserAnswers[1] = std::string(200, 'q');
    const Bytes bytes = AttemptFile::encode(d);
    // Runs from the empty file to the one that lacks only its last byte, MessageEnd.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const auto decoded = AttemptFile::decode(std::span(bytes.data(), size));
        ASSERT_FALSE(decoded.ok()) << size;
        const std::string& message = decoded.error().message;
        // The wording depends on where the cut falls, so only the presence of an offset is
        // checked.
        EXPECT_NE(message.find(" at byte "), std::string::npos) << size << ": " << message;
    }
}

// `message` leaves out the offset; the loop at the end adds " at byte " and the value `build`
// stored in `at`.
struct RefuseCase {
    const char* name;
    std::function<Bytes(std::size_t& at)> build;  // sets `at` to the offset of the fault
    const char* message;
};

std::vector<NrbfStreamBuilder::Member> withMember(std::size_t index, std::string name,
                                                  std::uint8_t type, int info) {
    // Changes the name and type of one member in an otherwise valid list; its value stays as it
    // was. The index follows the order of examMembers().
    auto members = NrbfStreamBuilder::examMembers();
    members[index].name = std::move(name);
    members[index].binaryType = type;
    members[index].primitiveType = info;
    return members;
}

TEST(AttemptFileDecode, RefusesDamagedFilesSayingWhatAndWhere) {
    using B = NrbfStreamBuilder;
    const RefuseCase cases[] = {
        {"empty file",
         [](std::size_t& at) {
             at = 0;
             return Bytes{};
         },
         "unexpected end of file"},
        {"no header",
         [](std::size_t& at) {
             at = 0;
             return B{}.library().bytes;
         },
         "no serialization header (record type 12)"},
        {"other format version",
         [](std::size_t& at) {
             // The major version follows one byte of record type and two four-byte ids, at offset
             // 9.
             at = 9;
             return B{}.byte(0).int32(1).int32(-1).int32(2).int32(0).end().bytes;
         },
         "unsupported format version 2.0"},
        {"length of six 7-bit bytes",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             // The fault lies in the fifth length byte, four after the first: it still announces
             // another, and five is the most a length may take.
             at = b.size() + 4;
             return b.byte(0x80).byte(0x80).byte(0x80).byte(0x80).byte(0x80).byte(0).bytes;
         },
         "string length does not fit in 31 bits"},
        {"fifth length byte above 7",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             // The fifth byte supplies the bits from 28 up, so a value of 8 there would set bit
             // 31, one more than a length may use.
             at = b.size() + 4;
             return b.byte(0xFF).byte(0xFF).byte(0xFF).byte(0xFF).byte(0x08).bytes;
         },
         "string length does not fit in 31 bits"},
        {"largest length with no text",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             at = b.size();
             // Five bytes with 07 at the end give 2^31 - 1, the largest valid length. It is
             // refused against the bytes that are left, and the offset is that of the prefix.
             return b.byte(0xFF).byte(0xFF).byte(0xFF).byte(0xFF).byte(0x07).end().bytes;
         },
         "string of 2147483647 bytes runs past the end of the file"},
        {"negative string array length",
         [](std::size_t& at) {
             B b = examStart();
             // Taken before the array is appended: one byte of type and four of id lie in front of
             // the length.
             at = b.size() + 5;
             return b.stringArray(3, -1).end().bytes;
         },
         "array length -1 is negative"},
        {"negative primitive array length",
         [](std::size_t& at) {
             B b = examStart();
             at = b.size() + 5;
             return b.byte(15).int32(4).int32(-2).byte(1).end().bytes;
         },
         "array length -2 is negative"},
        {"huge primitive array",
         [](std::size_t& at) {
             B b = examStart();
             // Points at the record's start, not at its length field, since the claimed size is
             // checked against the rest of the file.
             at = b.size();
             return b.byte(15).int32(4).int32(0x7FFFFFFF).byte(8).int32(1).end().bytes;
         },
         "an array of 2147483647 entries runs past the end of the file"},
        {"huge string array",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 0x7FFFFFFF).text(7, "A");
             // Unlike the primitive array, this one is read element by element, because a few
             // bytes can stand for many nulls. The fault therefore shows only where the bytes run
             // out.
             at = b.size();
             return b.bytes;
         },
         "unexpected end of file"},
        {"negative null count",
         [](std::size_t& at) {
             B b = examStart();
             // Nine bytes of array header and the record type come before the count.
             at = b.size() + 10;
             return b.stringArray(3, 2).byte(14).int32(-1).end().bytes;
         },
         "null count -1 is negative"},
        {"null run past the array's end",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 2).byte(10);
             // One of the two entries is already filled, so a run of 2 has room for just 1. The
             // offset is that of the run's type byte.
             at = b.size();
             return b.byte(13).byte(2).end().bytes;
         },
         "a run of 2 nulls runs past the end of an array of 2 entries"},
        {"null multiple past the array's end",
         [](std::size_t& at) {
             B b = examStart();
             at = afterArrayHeader();
             return b.stringArray(3, 2).byte(14).int32(0x7FFFFFFF).end().bytes;
         },
         "a run of 2147483647 nulls runs past the end of an array of 2 entries"},
        {"lone continuation byte",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             // Skips the length byte and the valid "a".
             at = b.size() + 2;
             return b.string("a\x80").end().bytes;
         },
         "invalid UTF-8 in string"},
        {"overlong UTF-8",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             // C0 can begin no valid sequence, so the lead byte itself is reported.
             at = b.size() + 1;
             return b.string("\xC0\xAF").end().bytes;
         },
         "invalid UTF-8 in string"},
        {"UTF-8 surrogate",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             // ED is a valid lead byte; A0 after it would give U+D800, so the offset is that of
             // the second byte. The same holds below for F4 90, which would give U+110000.
             at = b.size() + 2;
             return b.string("\xED\xA0\x80").end().bytes;
         },
         "invalid UTF-8 in string"},
        {"UTF-8 above U+10FFFF",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             at = b.size() + 2;
             return b.string("\xF4\x90\x80\x80").end().bytes;
         },
         "invalid UTF-8 in string"},
        {"UTF-8 sequence cut by the string's end",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 1).byte(6).int32(7);
             // A three-byte sequence with two bytes left in the string: the lead byte is reported,
             // as there is no wrong byte to name.
             at = b.size() + 1;
             return b.string("\xE6\x97").end().bytes;
         },
         "invalid UTF-8 in string"},
        {"invalid UTF-8 in a member name",
         [](std::size_t& at) {
             B b;
             b.header().library().byte(5).int32(1).string("ExamData").int32(7);
             at = b.size() + 1;
             return b.string("\xFF").bytes;
         },
         "invalid UTF-8 in string"},
        {"duplicate object id",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 2).text(7, "A").text(8, "").booleans(4, {1, 0});
             // The duplicate is reported at the start of the second record, although its type
             // differs from that of the first object 3.
             at = b.size();
             return b.int32s(3, {1, 2}).stringArray(6, 2).reference(7).text(9, "B").end().bytes;
         },
         "duplicate object id 3"},
        {"duplicate library id",
         [](std::size_t& at) {
             B b;
             b.header().library(2);
             at = b.size() + 1;
             return b.library(2).bytes;
         },
         "duplicate library id 2"},
        {"unknown library id",
         [](std::size_t& at) {
             B b;
             b.header().library(2);
             at = b.size();
             b.classRecord(B::examMembers(), 1, 5);
             // Counted back from the end: the values take 4 + 4 * 5 + 1 + 4 = 29 bytes, and the
             // library id is the four bytes before them.
             at = b.size() - 29 - 4;
             return b.bytes;
         },
         "unknown library id 5"},
        {"member reference to an unknown id",
         [](std::size_t& at) {
             auto members = B::examMembers();
             members[3].value = B::ref(55);
             B b = examStart(members);
             // Counted back over leftTime (4), IsEvaluated (1) and the references of selectAnswers
             // and selectQuestions (5 each), which leads to the start of the faulty reference.
             at = b.size() - 4 - 1 - 5 - 5;
             return standardArrays(b).end().bytes;
         },
         "reference to unknown object id 55"},
        {"element reference to an unknown id",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 2).text(7, "A").text(8, "").booleans(4, {1, 0}).int32s(5, {1, 2});
             b.stringArray(6, 2);
             at = b.size();
             return b.reference(70).text(9, "B").end().bytes;
         },
         "reference to object 70, which is not a string"},
        {"element reference to an array",
         [](std::size_t& at) {
             B b = examStart();
             at = afterArrayHeader();
             // Object 4 follows later in the stream, so its kind is not yet known when the element
             // is read; the error must still give the element's offset.
             b.stringArray(3, 2).reference(4).text(8, "").booleans(4, {1, 0}).int32s(5, {1, 2});
             return b.stringArray(6, 2).text(7, "A").text(9, "B").end().bytes;
         },
         "reference to object 4, which is not a string"},
        {"member referring to the wrong kind of array",
         [](std::size_t& at) {
             auto members = B::examMembers();
             // Object 5 exists but holds the question numbers, so the kind of the target is
             // checked as well as its presence.
             members[2].value = B::ref(5);
             B b = examStart(members);
             at = b.size() - 4 - 1 - 5 - 5 - 5;
             return standardArrays(b).end().bytes;
         },
         "member 'markQuestions' refers to object 5, which is not a boolean array"},
        {"arrays of different lengths",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 2).text(7, "A").text(8, "");
             // The array that differs from the first one is blamed, at the start of its record.
             at = b.size();
             b.booleans(4, {1, 0, 0}).int32s(5, {1, 2});
             return b.stringArray(6, 2).reference(7).text(9, "B").end().bytes;
         },
         "arrays differ in length: UserAnswers has 2 entries, markQuestions has 3"},
        {"wrong binary type",
         [](std::size_t& at) {
             B b;
             b.header().library();
             const std::size_t classAt = b.size();
             b.classRecord(withMember(1, "UserAnswers", 5, -1));
             // The terms are the record type, the class id, the class name with its length byte,
             // the member count and the seven member names with theirs. That is the first of the
             // type bytes, and the last 1 moves on to UserAnswers.
             at = classAt + 1 + 4 + 9 + 4 + 16 + 12 + 14 + 16 + 14 + 12 + 9 + 1;
             return b.bytes;
         },
         "member 'UserAnswers' has binary type 5, expected 6"},
        {"wrong primitive type",
         [](std::size_t& at) {
             B b;
             b.header().library();
             const std::size_t classAt = b.size();
             b.classRecord(withMember(6, "leftTime", 0, 6));
             // Past the seven type bytes and the four one-byte entries before it: those of
             // currentQuestion, markQuestions, selectQuestions and IsEvaluated.
             at = classAt + 1 + 4 + 9 + 4 + 16 + 12 + 14 + 16 + 14 + 12 + 9 + 7 + 4;
             return b.bytes;
         },
         "member 'leftTime' has primitive type 6, expected 11"},
        {"missing member",
         [](std::size_t& at) {
             auto members = B::examMembers();
             members.pop_back();
             B b;
             b.header().library();
             // The end of the six names that are left, which is where the list turns out to be
             // incomplete.
             at = b.size() + 1 + 4 + 9 + 4 + 16 + 12 + 14 + 16 + 14 + 12;
             return b.classRecord(members).bytes;
         },
         "missing member 'leftTime'"},
        {"unknown member",
         [](std::size_t& at) {
             B b;
             b.header().library();
             at = b.size() + 1 + 4 + 9 + 4 + 16;
             // Differs from the real name only in the case of its first letter, so names must
             // match exactly.
             return b.classRecord(withMember(1, "userAnswers", 6, -1)).bytes;
         },
         "unknown member 'userAnswers'"},
        {"duplicate member",
         [](std::size_t& at) {
             B b;
             b.header().library();
             at = b.size() + 1 + 4 + 9 + 4 + 16;
             return b.classRecord(withMember(1, "currentQuestion", 0, 8)).bytes;
         },
         "duplicate member 'currentQuestion'"},
        {"negative member count",
         [](std::size_t& at) {
             B b;
             b.header().library().byte(5).int32(1).string("ExamData");
             at = b.size();
             return b.int32(-7).bytes;
         },
         "member count -7 is negative"},
        {"another class",
         [](std::size_t& at) {
             B b;
             b.header().library();
             at = b.size() + 5;
             // The name has to be the bare "ExamData"; one with a namespace in front is refused.
             return b.classRecord(B::examMembers(), 1, 2, "Exam.ExamData").bytes;
         },
         "class 'Exam.ExamData' is not ExamData"},
        {"second class record",
         [](std::size_t& at) {
             B b = examStart();
             at = b.size();
             // Has an id of its own, 10, so that it is refused for being a second class and not
             // for a duplicate id.
             return b.classRecord(B::examMembers(), 10).bytes;
         },
         "a second class record"},
        {"null array member",
         [](std::size_t& at) {
             auto members = B::examMembers();
             members[1].value = {10};
             B b = examStart(members);
             // The null takes one byte where a reference takes five, which is why the last term is
             // 1.
             at = b.size() - 4 - 1 - 5 - 5 - 5 - 1;
             return standardArrays(b).end().bytes;
         },
         "member 'UserAnswers' is null"},
        {"boolean member of 2",
         [](std::size_t& at) {
             auto members = B::examMembers();
             members[5].value = {2};
             B b = examStart(members);
             // The boolean is the byte just before the four of leftTime.
             at = b.size() - 5;
             return standardArrays(b).end().bytes;
         },
         "boolean value 2 is neither 0 nor 1"},
        {"boolean array entry of 7",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 2).text(7, "A").text(8, "");
             // The header of a primitive array takes 10 bytes, one more than a string array's, for
             // the element type. Entry 1 is thus at offset 11.
             at = b.size() + 11;
             b.booleans(4, {0, 7}).int32s(5, {1, 2});
             return b.stringArray(6, 2).reference(7).text(9, "B").end().bytes;
         },
         "boolean value 7 is neither 0 nor 1"},
        {"boolean array entry of 2 in a later eight",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 2).text(7, "A").text(8, "");
             // Entry 15 of 17 is the last of the second group of eight. A reader that tests eight
             // entries at a time still has to name the exact byte.
             at = b.size() + 10 + 15;
             b.booleans(4, {1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 2, 1}).int32s(5, {1, 2});
             return b.stringArray(6, 2).reference(7).text(9, "B").end().bytes;
         },
         "boolean value 2 is neither 0 nor 1"},
        {"boolean array entry of 255 after the last eight",
         [](std::size_t& at) {
             B b = examStart();
             b.stringArray(3, 2).text(7, "A").text(8, "");
             // Entry 9 of 10 lies in the remainder after the first eight, so the entries outside a
             // full group are tested too.
             at = b.size() + 10 + 9;
             b.booleans(4, {1, 1, 1, 1, 1, 1, 1, 1, 0, 255}).int32s(5, {1, 2});
             return b.stringArray(6, 2).reference(7).text(9, "B").end().bytes;
         },
         "boolean value 255 is neither 0 nor 1"},
        {"unsupported primitive array",
         [](std::size_t& at) {
             B b = examStart();
             at = b.size() + 9;
             // The array is empty, so no element is misread, yet its type is refused all the same.
             return b.byte(15).int32(4).int32(0).byte(6).end().bytes;
         },
         "unsupported primitive array type 6"},
        {"unexpected record",
         [](std::size_t& at) {
             B b = examStart();
             at = b.size();
             return b.byte(7).int32(3).bytes;
         },
         "unexpected record type 7"},
        {"unexpected record in a string array",
         [](std::size_t& at) {
             B b = examStart();
             at = afterArrayHeader();
             // A library record is accepted between records, but not in the place of an array
             // element.
             return b.stringArray(3, 1).byte(12).int32(9).string("Lib").bytes;
         },
         "unexpected record type 12 in a string array"},
        {"missing MessageEnd",
         [](std::size_t& at) {
             B b = examStart();
             b = standardArrays(b);
             at = b.size();
             return b.bytes;
         },
         "missing MessageEnd"},
        {"no ExamData record",
         [](std::size_t& at) {
             B b;
             b.header().library();
             // The offset of MessageEnd itself, where it becomes clear that no class record came.
             at = b.size();
             return b.end().bytes;
         },
         "no ExamData record before MessageEnd"},
        {"root id naming another object",
         [](std::size_t& at) {
             B b;
             b.header(3).library().classRecord(B::examMembers());
             // The rest of the stream is valid and object 3 exists, so the error points back to
             // the root id in the header, right after the record type.
             at = 1;
             return standardArrays(b).end().bytes;
         },
         "root id 3 does not name the ExamData record"},
    };
    for (const RefuseCase& c : cases) {
        std::size_t at = 0;
        // Must run before `at` is used, since building the stream is what sets it.
        const Bytes bytes = c.build(at);
        const auto decoded = AttemptFile::decode(bytes);
        ASSERT_FALSE(decoded.ok()) << c.name;
        // Compares the whole message, so wording and offset are both fixed by the table.
        EXPECT_EQ(decoded.error().message,
                  std::string(c.message) + " at byte " + std::to_string(at))
            << c.name;
        const auto viewed = AttemptFile::decodeView(bytes);
        ASSERT_FALSE(viewed.ok()) << c.name;
        // The two readers must report the same fault at the same place, so the table does not need
        // separate entries for decodeView().
        EXPECT_EQ(viewed.error().message, decoded.error().message) << c.name;
    }
}

}  // namespace
}  // namespace exam
