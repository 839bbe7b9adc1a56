/*
 * Decodes an attempt file, a .NET binary serialization stream around one ExamData record, into an
 * ExamData with its own strings or an ExamDataView that points into the file's bytes. run and
 * runView both call parse, which reads the header and then the records in file order into tables
 * of strings, arrays and objects. References may point forward, so resolve links members to arrays
 * and entries to strings only once MessageEnd is reached. Failures are kept in reader_ with a file
 * offset, and the steps test it before they use what they read. The tables are never reset, so a
 * decoder serves one decoding.
 */
#include "attempt/AttemptDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>
#include <iterator>
#include <type_traits>
#include <utility>

#include "platform/io/Guard.h"

namespace exam {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

constexpr std::string_view kClassName = "ExamData";

// The values index kMembers, members_ and the arrays in resolve, so a change of order here must be
// made in kMembers too.
enum Member : std::size_t {
    kCurrentQuestion,
    kUserAnswers,
    kMarkQuestions,
    kSelectQuestions,
    kSelectAnswers,
    kIsEvaluated,
    kLeftTime,
};

// Where hasPrimitive is false the file holds no primitive type byte for the member, and primitive
// is a filler that is never compared.
struct MemberSpec {
    std::string_view name;
    BinaryType type;
    bool hasPrimitive;
    PrimitiveType primitive;
};

// Listed in the order of Member, not of the file: a file may name its members in any order, and
// order_ maps them to these rows.
constexpr std::array<MemberSpec, 7> kMembers{{
    {"currentQuestion", BinaryType::Primitive, true, PrimitiveType::Int32},
    {"UserAnswers", BinaryType::StringArray, false, PrimitiveType::Boolean},
    {"markQuestions", BinaryType::PrimitiveArray, true, PrimitiveType::Boolean},
    {"selectQuestions", BinaryType::PrimitiveArray, true, PrimitiveType::Int32},
    {"selectAnswers", BinaryType::StringArray, false, PrimitiveType::Boolean},
    {"IsEvaluated", BinaryType::Primitive, true, PrimitiveType::Boolean},
    {"leftTime", BinaryType::Primitive, true, PrimitiveType::Single},
}};

std::string quoted(std::string_view name) {
    std::string text(1, '\'');
    text += name;
    text += '\'';
    return text;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

bool AttemptDecoder::parse() {
    // Room for the records of an ordinary file: a library, the class, four arrays and a few
    // distinct strings, so that the start screen's many small files cost few allocations.
    constexpr std::size_t kUsualObjects = 16;
    objects_.reserve(kUsualObjects);
    strings_.reserve(kUsualObjects);
    // Index 0 is taken from the start, so that an entry of 0 can mean "null or not resolved yet"
    // and real strings begin at 1.
    strings_.emplace_back();  // what a null entry reads as
    stringArrays_.reserve(2);
    // Slots start as 0, which means that no string with that id has been read.
    stringById_.resize(2 * kUsualObjects);
    readHeader();
    // readRecord returns false both at MessageEnd and on a failure, so failed() decides afterwards
    // whether there is anything to resolve.
    while (!reader_.failed() && readRecord()) {
    }
    if (!reader_.failed()) {
        resolve();
    }
    return !reader_.failed();
}

namespace {

// An answer's text on its way into a std::string. Answers are a few letters: a copy of such a
// fixed size is a few moves, where a copy of unknown length is a call that costs more than the
// letters. The string is made in the place it is converted into.
class AnswerText {
public:
    explicit AnswerText(std::string_view text) : text_(text) {}
    operator std::string() const {
        switch (text_.size()) {
            case 0:
                return {};
            case 1:
                return fixed<1>();
            case 2:
                return fixed<2>();
            case 3:
                return fixed<3>();
            case 4:
                return fixed<4>();
            case 5:
                return fixed<5>();
            case 6:
                return fixed<6>();
            default:
                return std::string(text_);
        }
    }

private:
    template <std::size_t Size>
    std::string fixed() const {
        return std::string(text_.data(), Size);
    }

    std::string_view text_;
};

// Walks entries as the texts they stand for (Item: std::string_view or AnswerText), so that a
// vector of texts is allocated once and each text is made in its place.
template <class Item>
class EntryTexts {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Item;

    // A range is two of these over one text table, the second placed one past the last entry.
    EntryTexts(const std::uint32_t* at, const std::string_view* texts) : at_(at), texts_(texts) {}
    Item operator*() const { return Item(texts_[*at_]); }
    EntryTexts& operator++() {
        ++at_;
        return *this;
    }
    EntryTexts operator++(int) {
        EntryTexts before = *this;
        ++at_;
        return before;
    }
    // Only the position is compared, which is enough because both ends of a range share the same
    // text table.
    bool operator==(const EntryTexts& other) const { return at_ == other.at_; }

private:
    const std::uint32_t* at_;
    const std::string_view* texts_;
};

// The first byte that is neither 0 nor 1, looked for eight bytes at a time.
std::span<const std::uint8_t>::iterator firstNonBoolean(std::span<const std::uint8_t> values) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::uint64_t kHighBits = 0xFEFEFEFEFEFEFEFEull;  // set in any byte above 1
    std::size_t i = 0;
    // The mask is the same for each byte, so the test holds in either byte order. A byte of 2
    // keeps its bit under 0xFE and stops the loop, while 0 and 1 vanish.
    for (; i + kWord <= values.size(); i += kWord) {
        std::uint64_t word;
        std::memcpy(&word, values.data() + i, kWord);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    // Looks byte by byte through the block that stopped the loop or through the tail: with 20 good
    // values, two blocks pass and bytes 16 to 19 are checked here.
    return std::find_if(values.begin() + static_cast<std::ptrdiff_t>(i), values.end(),
                        [](std::uint8_t v) { return v > 1; });
}

std::string guardMessage(const std::string& what) {
    return "cannot read the attempt file: " + what;
}

}  // namespace

platform::Result<ExamData> AttemptDecoder::run() {
    // What the decoder itself finds wrong goes back as reader_'s error with its offset; a failure
    // that guarded reports as text gets guardMessage's wording instead.
    return platform::guarded(
        [this]() -> platform::Result<ExamData> {
            if (!parse()) {
                return reader_.error();
            }
            // parse returned true, so resolve ran to its end and both entry pointers are set. The
            // strings are copied here, and the result no longer needs the file's bytes.
            return ExamData{view_.currentQuestion,
                            texts<std::string>(*userAnswers_),
                            std::move(view_.markQuestions),
                            std::move(view_.selectQuestions),
                            texts<std::string>(*selectAnswers_),
                            view_.IsEvaluated,
                            view_.leftTime};
        },
        [](const std::string& what) -> platform::Result<ExamData> {
            return platform::Error{guardMessage(what)};
        });
}

platform::Result<ExamDataView> AttemptDecoder::runView() {
    return platform::guarded(
        [this]() -> platform::Result<ExamDataView> {
            if (!parse()) {
                return reader_.error();
            }
            // These texts are views into the bytes the reader walks, so the caller must keep the
            // file's bytes for as long as the view is used.
            view_.UserAnswers = texts<std::string_view>(*userAnswers_);
            view_.selectAnswers = texts<std::string_view>(*selectAnswers_);
            return std::move(view_);
        },
        [](const std::string& what) -> platform::Result<ExamDataView> {
            return platform::Error{guardMessage(what)};
        });
}

void AttemptDecoder::readHeader() {
    const std::uint8_t type = reader_.byte();
    if (reader_.failed()) {
        return;
    }
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        reader_.failAt({"no serialization header (record type ", number(type), ")"}, 0);
        return;
    }
    // Kept for resolve, since the object it names has not been read yet.
    rootId_ = reader_.int32();
    reader_.int32();  // HeaderId: any value
    const std::size_t versionAt = reader_.offset();
    const std::int32_t major = reader_.int32();
    const std::int32_t minor = reader_.int32();
    // failed() comes first, so that a file cut short here is not reported as a wrong version. Only
    // 1.0 is accepted.
    if (!reader_.failed() && (major != 1 || minor != 0)) {
        reader_.failAt({"unsupported format version ", number(major), ".", number(minor)},
                       versionAt);
    }
}

// Reads one record and returns whether to go on. The record's start offset is taken before its
// type byte and handed down, so that errors and stored objects point at the record and not at its
// contents.
bool AttemptDecoder::readRecord() {
    if (reader_.atEnd()) {
        reader_.fail({"missing MessageEnd"});
        return false;
    }
    const std::size_t at = reader_.offset();
    const std::uint8_t type = reader_.byte();
    switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
            readLibrary();
            break;
        case RecordType::ClassWithMembersAndTypes:
            readClass(at);
            break;
        case RecordType::BinaryObjectString:
            readStringObject(at);
            break;
        case RecordType::ArraySingleString:
            readStringArray(at);
            break;
        case RecordType::ArraySinglePrimitive:
            readPrimitiveArray(at);
            break;
        // The one way to stop without a failure; bytes after it are not looked at.
        case RecordType::MessageEnd:
            return false;
        default:
            reader_.failAt({"unexpected record type ", number(type)}, at);
            return false;
    }
    return !reader_.failed();
}

void AttemptDecoder::readLibrary() {
    const std::size_t at = reader_.offset();
    const std::int32_t id = reader_.int32();
    reader_.string();  // the library name: any
    // The class record looks its library up among the ids collected here, so a library has to come
    // before the class that names it.
    if (std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end()) {
        reader_.failAt({"duplicate library id ", number(id)}, at);
    }
    libraries_.push_back(id);
}

// Reads the class record in the order the format fixes: id, name, member names, member types,
// library id and then the values. Names must come first because order_, which they fill, tells
// what each later type and value belongs to.
void AttemptDecoder::readClass(std::size_t at) {
    // order_, members_ and view_ have room for one class, and a second record would overwrite
    // them.
    if (classSeen_) {
        reader_.failAt({"a second class record"}, at);
        return;
    }
    classSeen_ = true;
    classId_ = reader_.int32();
    const std::size_t nameAt = reader_.offset();
    const std::string_view name = reader_.string();
    // The name is judged only when it was read in full; the same order of tests recurs for the
    // other values.
    if (!reader_.failed() && name != kClassName) {
        reader_.failAt({"class ", quoted(name), " is not ", kClassName}, nameAt);
        return;
    }
    const std::int32_t count = reader_.count("member count");
    if (!readMemberNames(count)) {
        return;
    }
    readMemberTypes(count);
    const std::size_t libraryAt = reader_.offset();
    const std::int32_t library = reader_.int32();
    if (!reader_.failed() &&
        std::find(libraries_.begin(), libraries_.end(), library) == libraries_.end()) {
        reader_.failAt({"unknown library id ", number(library)}, libraryAt);
        return;
    }
    readMemberValues(count);
    // The index is 0 and unused, as there is one class record and its values are already in view_
    // and members_.
    addObject(classId_, Kind::Class, 0, at);
}

// Sets order_ so that position i in the file gives the Member found there: if "leftTime" is listed
// first, order_[0] is 6. Success also means that count is exactly 7, because unknown, repeated and
// missing names all fail.
bool AttemptDecoder::readMemberNames(std::int32_t count) {
    std::array<bool, kMemberCount> seen{};
    for (std::int32_t i = 0; i < count && !reader_.failed(); ++i) {
        const std::size_t at = reader_.offset();
        const std::string_view name = reader_.string();
        const auto known = std::find_if(kMembers.begin(), kMembers.end(),
                                        [name](const MemberSpec& m) { return m.name == name; });
        if (reader_.failed()) {
            return false;
        }
        if (known == kMembers.end()) {
            reader_.failAt({"unknown member ", quoted(name)}, at);
            return false;
        }
        const auto member = static_cast<std::size_t>(known - kMembers.begin());
        // This also bounds the writes to order_: after seven different names, an eighth is either
        // unknown or a duplicate and returns before the write.
        if (seen[member]) {
            reader_.failAt({"duplicate member ", quoted(name)}, at);
            return false;
        }
        seen[member] = true;
        order_[static_cast<std::size_t>(i)] = member;
    }
    for (std::size_t member = 0; member < kMemberCount && !reader_.failed(); ++member) {
        if (!seen[member]) {
            reader_.fail({"missing member ", quoted(kMembers[member].name)});
        }
    }
    return !reader_.failed();
}

// The file holds the type bytes of all members first and the primitive types after them, hence two
// passes. For the seven members that is 7 bytes and then 5, as the two string arrays have no
// second byte.
void AttemptDecoder::readMemberTypes(std::int32_t count) {
    const auto members = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < members && !reader_.failed(); ++i) {
        const MemberSpec& spec = kMembers[order_[i]];
        const std::size_t at = reader_.offset();
        const std::uint8_t type = reader_.byte();
        if (!reader_.failed() && type != static_cast<std::uint8_t>(spec.type)) {
            reader_.failAt({"member ", quoted(spec.name), " has binary type ", number(type),
                            ", expected ", number(static_cast<int>(spec.type))},
                           at);
        }
    }
    for (std::size_t i = 0; i < members && !reader_.failed(); ++i) {
        const MemberSpec& spec = kMembers[order_[i]];
        // Reading a byte for these members would shift everything that follows by one.
        if (!spec.hasPrimitive) {
            continue;
        }
        const std::size_t at = reader_.offset();
        const std::uint8_t type = reader_.byte();
        if (!reader_.failed() && type != static_cast<std::uint8_t>(spec.primitive)) {
            reader_.failAt({"member ", quoted(spec.name), " has primitive type ", number(type),
                            ", expected ", number(static_cast<int>(spec.primitive))},
                           at);
        }
    }
}

// Plain values stand in the record itself and go straight to view_. The four arrays are
// references, kept with their offset until resolve, because the arrays may come later in the file.
void AttemptDecoder::readMemberValues(std::int32_t count) {
    const auto members = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < members && !reader_.failed(); ++i) {
        const std::size_t member = order_[i];
        switch (member) {
            case kCurrentQuestion:
                // continue goes on to the next member; break in the default case leads to the
                // reading of a reference below.
                view_.currentQuestion = reader_.int32();
                continue;
            case kIsEvaluated:
                view_.IsEvaluated = reader_.boolean();
                continue;
            case kLeftTime:
                view_.leftTime = reader_.single();
                continue;
            default:
                break;
        }
        const std::size_t at = reader_.offset();
        const std::uint8_t type = reader_.byte();
        if (reader_.failed()) {
            return;
        }
        if (type == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            members_[member] = {reader_.int32(), at};
        } else if (type == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
            reader_.failAt({"member ", quoted(kMembers[member].name), " is null"}, at);
        } else {
            reader_.failAt({"unexpected record type ", number(type), " for member ",
                            quoted(kMembers[member].name)},
                           at);
        }
    }
}

void AttemptDecoder::readStringObject(std::size_t at) {
    const std::int32_t id = reader_.int32();
    const std::string_view text = reader_.string();
    addString(id, text, at);
}

// Enters a string under its id and returns its index in strings_. Strings met as records of their
// own and strings inside an array both pass through here, so either can be referred to later.
AttemptDecoder::Entry AttemptDecoder::addString(std::int32_t id, std::string_view text,
                                                std::size_t at) {
    // Taken before push_back, so it is the index the text is about to get.
    const auto entry = static_cast<Entry>(strings_.size());
    addObject(id, Kind::String, entry, at);
    strings_.push_back(text);
    const auto slot = static_cast<std::size_t>(id);
    // The limit keeps the table in proportion to the file: a string at offset 300 with the id
    // 2000000000 gets no slot, where the table would otherwise grow to billions of bytes.
    // References to it wait in pending.
    if (id < 0 || slot >= at) {
        return entry;  // ids beyond the bytes read so far are resolved at the end
    }
    if (slot >= stringById_.size()) {
        // Growth at least doubles, so rising ids cost few copies: with 32 slots, slot 40 gives
        // max(41, 64) = 64.
        stringById_.resize(std::max(slot + 1, 2 * stringById_.size()), 0);
    }
    if (stringById_[slot] == 0) {  // a duplicate id fails when the objects are resolved
        stringById_[slot] = entry;
    }
    return entry;
}

// Adds the entry of a string already read, or a 0 with a note in pending that entries() fills in
// later.
void AttemptDecoder::addReference(std::int32_t id, std::size_t at) {
    if (id >= 0 && static_cast<std::size_t>(id) < stringById_.size()) {
        if (const Entry entry = stringById_[static_cast<std::size_t>(id)]; entry != 0) {
            addEntry(entry);
            return;
        }
    }
    StringArray& array = stringArrays_.back();
    // The position is taken before addEntry raises count, so it is the place where the 0 lands.
    array.pending.push_back({id, static_cast<std::uint32_t>(array.count), at});
    addEntry(0);
}

// entries is sized ahead of the reading, so count and not size() tells how many are filled.
void AttemptDecoder::addEntry(Entry entry) {
    StringArray& array = stringArrays_.back();
    if (array.count == array.entries.size()) {  // not reached: each entry takes five bytes
        array.entries.push_back(entry);
    } else {
        array.entries[array.count] = entry;
    }
    ++array.count;
}

void AttemptDecoder::readStringArray(std::size_t at) {
    const std::int32_t id = reader_.int32();
    const std::int32_t length = reader_.count("array length");
    // The index is the size before push_back, so the object must be added before its array is.
    addObject(id, Kind::StringArray, stringArrays_.size(), at);
    // length is what the file declares and includes nulls, while entries will hold only what is
    // not null until entries() expands it.
    stringArrays_.push_back({length, {}, 0, {}, {}});
    readStringElements(length);
}

// Alternates between the quick path for common entries and readElement for a single entry of any
// other kind. filled counts array positions including nulls, so it can run ahead of array.count.
void AttemptDecoder::readStringElements(std::int32_t length) {
    // Every entry but a null takes at least five bytes, so this is bounded by the file.
    constexpr std::size_t kSmallestEntry = 5;
    StringArray& array = stringArrays_.back();
    // A declared length of 1000000 with 500 bytes left makes room for just 100 entries.
    array.entries.resize(
        std::min(static_cast<std::size_t>(length), reader_.remaining() / kSmallestEntry));
    std::int32_t filled = 0;
    // Each round takes at least a type byte or fails, so even a null run of length 0 cannot keep
    // the loop going for ever.
    while (filled < length && !reader_.failed()) {
        filled += readSimpleElements(length - filled);
        if (filled < length) {
            filled += readElement(length, length - filled);
        }
    }
    // Cuts off the room that was sized for positions which turned out to be nulls.
    array.entries.resize(array.count);
}

// Takes references and short ASCII strings with plain pointers and stops at the first entry of
// another form, which stays unread for readElement. Returns how many entries it took, perhaps
// none. The reader does not move until the skip at the end.
std::int32_t AttemptDecoder::readSimpleElements(std::int32_t room) {
    constexpr std::size_t kReferenceSize = 5;
    constexpr std::size_t kStringHead = 6;  // type, id, a one-byte length
    const std::span<const std::uint8_t> rest = reader_.rest();
    const std::uint8_t* const begin = rest.data();
    const std::uint8_t* const end = begin + rest.size();
    const std::size_t base = reader_.offset();
    const std::uint8_t* p = begin;
    StringArray& array = stringArrays_.back();
    // The entries go straight into the room sized for them; each takes five bytes or more, so
    // the room left bounds the loop and no entry is checked against it.
    Entry* const first = array.entries.data() + array.count;
    Entry* out = first;
    // The smaller of the positions still open and the slots still free, as nulls use up the first
    // but not the second.
    Entry* const last =
        first + std::min(static_cast<std::size_t>(room), array.entries.size() - array.count);
    // Kept in registers between the calls that can grow the table.
    const Entry* byId = stringById_.data();
    std::size_t byIdSize = stringById_.size();
    while (out != last) {
        // References back to strings read before, the most of an attempt, resolved right here:
        // as many as the bytes left can hold, so that each is checked only for its type.
        const auto fit = static_cast<std::size_t>(end - p) / kReferenceSize;
        // With 23 bytes left at most 4 references are tried, so p[0] and the id behind it are
        // always inside the file.
        Entry* const stop = out + std::min(fit, static_cast<std::size_t>(last - out));
        for (; out != stop && p[0] == static_cast<std::uint8_t>(RecordType::MemberReference);
             p += kReferenceSize) {
            const auto slot = static_cast<std::uint32_t>(NrbfReader::loadInt32(p + 1));
            const Entry entry = slot < byIdSize ? byId[slot] : 0;  // a negative id is out of range
            // Covers an unknown id, a forward reference and a negative id alike. The cast back
            // restores the sign, so the error for -1 later says -1 and not 4294967295.
            if (entry == 0) {
                // Counted from the start of the array and not from first, since an earlier call
                // may have filled entries already.
                const auto position = static_cast<std::uint32_t>(out - array.entries.data());
                array.pending.push_back({static_cast<std::int32_t>(slot), position,
                                         base + static_cast<std::size_t>(p - begin)});
            }
            *out++ = entry;
        }
        const auto left = static_cast<std::size_t>(end - p);
        // The size test stands before the reads of p[0] and p[5]. A length byte of 0x80 or more
        // means that the length goes on in further bytes, which readElement's path handles. A
        // two-letter answer takes 6 + 2 = 8 bytes.
        if (out == last || left < kStringHead ||
            p[0] != static_cast<std::uint8_t>(RecordType::BinaryObjectString) || p[5] >= 0x80 ||
            left - kStringHead < p[5]) {
            break;
        }
        const std::size_t size = p[5];
        const std::uint8_t* text = p + kStringHead;
        // Text beyond ASCII is left to readElement, whose path reads it through reader_.string().
        if (std::any_of(text, text + size, [](std::uint8_t c) { return c >= 0x80; })) {
            break;
        }
        const std::string_view value{reinterpret_cast<const char*>(text), size};
        *out++ = addString(NrbfReader::loadInt32(p + 1), value,
                           base + static_cast<std::size_t>(p - begin));
        // addString may have moved or enlarged the table, and the old pointer would then point at
        // freed memory.
        byId = stringById_.data();
        byIdSize = stringById_.size();
        p += kStringHead + size;
    }
    array.count += static_cast<std::size_t>(out - first);
    // Brings the reader up to p. Until here its offset was still base, which is why offsets above
    // are worked out as base plus the distance walked.
    reader_.skip(static_cast<std::size_t>(p - begin));
    return static_cast<std::int32_t>(out - first);
}

// Reads one record inside a string array and returns how many positions it covers: 1 for a string
// or a reference, the run length for nulls, 0 after a failure. length is used only for the
// message, room for the check.
std::int32_t AttemptDecoder::readElement(std::int32_t length, std::int32_t room) {
    const std::size_t at = reader_.offset();
    const std::uint8_t type = reader_.byte();
    std::int32_t nulls = 0;
    switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryObjectString:
            readStringObject(at);
            if (!reader_.failed()) {
                // The string just read is the last one in strings_.
                addEntry(static_cast<Entry>(strings_.size() - 1));
            }
            return 1;
        case RecordType::MemberReference: {
            const std::int32_t id = reader_.int32();
            if (!reader_.failed()) {
                addReference(id, at);
            }
            return 1;
        }
        case RecordType::ObjectNull:
            nulls = 1;
            break;
        // The run length is a single byte here, so it reaches 255 at most.
        case RecordType::ObjectNullMultiple256:
            nulls = reader_.byte();
            break;
        case RecordType::ObjectNullMultiple:
            nulls = reader_.count("null count");
            break;
        default:
            if (!reader_.failed()) {
                reader_.failAt({"unexpected record type ", number(type), " in a string array"}, at);
            }
            return 0;
    }
    // With 8 of 10 positions filled, room is 2 and a run of 3 fails.
    if (nulls > room) {
        reader_.failAt({"a run of ", number(nulls), " nulls runs past the end of an array of ",
                        number(length), " entries"},
                       at);
        return 0;
    }
    if (nulls > 0) {
        // The run is noted and not written out, so a huge declared run costs one small record. Its
        // position counts the entries before it without nulls.
        StringArray& array = stringArrays_.back();
        array.nulls.push_back({static_cast<std::uint32_t>(array.count), nulls});
    }
    return nulls;
}

// Accepts boolean and int32 arrays and keeps their values as raw file bytes. They are decoded in
// resolve, and only for the arrays that the members refer to.
void AttemptDecoder::readPrimitiveArray(std::size_t at) {
    const std::int32_t id = reader_.int32();
    const std::int32_t length = reader_.count("array length");
    const std::size_t typeAt = reader_.offset();
    const std::uint8_t type = reader_.byte();
    if (reader_.failed()) {
        return;
    }
    Kind kind = Kind::BooleanArray;
    std::size_t width = 1;
    if (type == static_cast<std::uint8_t>(PrimitiveType::Int32)) {
        kind = Kind::Int32Array;
        width = 4;
    } else if (type != static_cast<std::uint8_t>(PrimitiveType::Boolean)) {
        reader_.failAt({"unsupported primitive array type ", number(type)}, typeAt);
        return;
    }
    const std::size_t size = static_cast<std::size_t>(length) * width;
    // Tested before take, so that the message can name the declared length; 50 int32 entries need
    // 200 bytes.
    if (size > reader_.remaining()) {
        reader_.failAt({"an array of ", number(length), " entries runs past the end of the file"},
                       at);
        return;
    }
    const std::size_t valuesAt = reader_.offset();
    const std::span<const std::uint8_t> values = reader_.take(size);
    if (kind == Kind::BooleanArray) {
        // booleans() relies on this check, since it takes each set bit for one marked value. The
        // offset reported is that of the bad byte itself.
        const auto bad = firstNonBoolean(values);
        if (bad != values.end()) {
            reader_.failAt({"boolean value ", number(*bad), " is neither 0 nor 1"},
                           valuesAt + static_cast<std::size_t>(bad - values.begin()));
            return;
        }
    }
    addObject(id, kind, primitiveArrays_.size(), at);
    primitiveArrays_.push_back({length, values});
}

// Repeated ids are not looked for here; resolve finds them all at once after sorting.
void AttemptDecoder::addObject(std::int32_t id, Kind kind, std::size_t index, std::size_t at) {
    objects_.push_back({id, kind, static_cast<std::uint32_t>(index), at});
}

// Links what the records left open, in an order that matters: sort and reject repeated ids, build
// the index, find the root, find the four arrays, compare their lengths and only then fill in
// entries and decode values.
void AttemptDecoder::resolve() {
    // The offset now lies just past MessageEnd, so this is the MessageEnd byte itself.
    const std::size_t end = reader_.offset() - 1;
    if (!classSeen_) {
        reader_.failAt({"no ExamData record before MessageEnd"}, end);
        return;
    }
    // Equal ids end up side by side with the earlier record first, so the duplicate error can
    // point at the later one. indexObjects and the binary search in find need this order too.
    std::sort(objects_.begin(), objects_.end(), [](const Object& a, const Object& b) {
        return a.id != b.id ? a.id < b.id : a.offset < b.offset;
    });
    const auto duplicate =
        std::adjacent_find(objects_.begin(), objects_.end(),
                           [](const Object& a, const Object& b) { return a.id == b.id; });
    if (duplicate != objects_.end()) {
        reader_.failAt({"duplicate object id ", number(duplicate->id)}, (duplicate + 1)->offset);
        return;
    }
    indexObjects();
    const Object* root = find(rootId_);
    if (root == nullptr || root->kind != Kind::Class) {
        // Offset 1 is where the header holds the root id, right after its type byte.
        reader_.failAt({"root id ", number(rootId_), " does not name the ExamData record"}, 1);
        return;
    }
    std::array<const Object*, kMemberCount> arrays{};
    arrays[kUserAnswers] = memberObject(kUserAnswers, Kind::StringArray);
    arrays[kMarkQuestions] = memberObject(kMarkQuestions, Kind::BooleanArray);
    arrays[kSelectQuestions] = memberObject(kSelectQuestions, Kind::Int32Array);
    arrays[kSelectAnswers] = memberObject(kSelectAnswers, Kind::StringArray);
    // After a failure some of these pointers may be null, so failed() must be tested before
    // checkLengths dereferences them.
    if (reader_.failed() || checkLengths(arrays) < 0) {
        return;
    }
    userAnswers_ = entries(*arrays[kUserAnswers]);
    selectAnswers_ = entries(*arrays[kSelectAnswers]);
    if (reader_.failed()) {
        return;
    }
    view_.markQuestions = booleans(*arrays[kMarkQuestions]);
    view_.selectQuestions = int32s(*arrays[kSelectQuestions]);
}

// Builds a table from id to position in objects_ plus one, so that 0 can mean an unused id. It
// needs the objects sorted, as the first and last ids give the range.
void AttemptDecoder::indexObjects() {
    if (objects_.empty()) {
        return;
    }
    denseBase_ = objects_.front().id;
    const auto span = static_cast<std::size_t>(objects_.back().id - denseBase_ + 1);
    // Widely scattered ids get no table, and find searches instead. For 20 objects the limit is 4
    // * 20 + 64 = 144: ids 1 to 20 fit, ids up to 1000000 do not.
    if (span > 4 * objects_.size() + 64) {
        return;
    }
    dense_.assign(span, 0);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        dense_[static_cast<std::size_t>(objects_[i].id - denseBase_)] =
            static_cast<std::uint32_t>(i + 1);
    }
}

// Returns the object with that id, or null. An empty dense_ means that indexObjects gave up on the
// table, and the sorted objects are searched by halves.
const AttemptDecoder::Object* AttemptDecoder::find(std::int32_t id) const {
    if (!dense_.empty()) {
        const std::int64_t slot = id - denseBase_;
        if (slot < 0 || slot >= static_cast<std::int64_t>(dense_.size())) {
            return nullptr;
        }
        // With a base of 1, id 5 is in slot 4; a 3 there means objects_[2].
        const std::uint32_t position = dense_[static_cast<std::size_t>(slot)];
        return position == 0 ? nullptr : &objects_[position - 1];
    }
    const auto it = std::lower_bound(objects_.begin(), objects_.end(), id,
                                     [](const Object& o, std::int32_t key) { return o.id < key; });
    return it != objects_.end() && it->id == id ? &*it : nullptr;
}

// Finds the object an array member refers to and checks its kind. On a wrong kind it still returns
// the object, so callers must go by failed() and not by the pointer. After an earlier failure it
// does nothing.
const AttemptDecoder::Object* AttemptDecoder::memberObject(std::size_t member, Kind kind) {
    if (reader_.failed()) {
        return nullptr;
    }
    // Indexed by Kind, so the texts must keep the order of that enumeration.
    static constexpr std::array<std::string_view, 5> kKindNames{
        "a string", "a string array", "a boolean array", "an int32 array", "a class record"};
    const MemberValue& value = members_[member];
    const Object* object = find(value.id);
    if (object == nullptr) {
        reader_.failAt({"reference to unknown object id ", number(value.id)}, value.offset);
    } else if (object->kind != kind) {
        reader_.failAt(
            {"member ", quoted(kMembers[member].name), " refers to object ", number(value.id),
             ", which is not ", kKindNames[static_cast<std::size_t>(kind)]},
            value.offset);
    }
    return object;
}

// Compares the declared lengths, nulls included, with that of UserAnswers. Returns the common
// length, or -1 after a failure; resolve uses only the sign.
std::int32_t AttemptDecoder::checkLengths(const std::array<const Object*, kMemberCount>& arrays) {
    auto lengthOf = [this](const Object& o) {
        return o.kind == Kind::StringArray ? stringArrays_[o.index].length
                                           : primitiveArrays_[o.index].length;
    };
    const std::int32_t length = lengthOf(*arrays[kUserAnswers]);
    for (std::size_t member : {kMarkQuestions, kSelectQuestions, kSelectAnswers}) {
        const std::int32_t other = lengthOf(*arrays[member]);
        if (other != length) {
            reader_.failAt({"arrays differ in length: UserAnswers has ", number(length),
                            " entries, ", kMembers[member].name, " has ", number(other)},
                           arrays[member]->offset);
            return -1;
        }
    }
    return length;
}

// Completes a string array in place and returns its entries, one for each declared position. The
// pointer leads into stringArrays_, so no array may be added while it is in use.
const std::vector<AttemptDecoder::Entry>* AttemptDecoder::entries(const Object& array) {
    StringArray& source = stringArrays_[array.index];
    // Pending entries are filled in before the nulls are expanded, because their positions count
    // only the entries that are not null.
    for (const Pending& entry : source.pending) {
        const Object* target = find(entry.id);
        if (target == nullptr || target->kind != Kind::String) {
            reader_.failAt({"reference to object ", number(entry.id), ", which is not a string"},
                           entry.offset);
            return nullptr;
        }
        source.entries[entry.position] = target->index;
    }
    // Both string members may refer to the same array; with pending and nulls emptied, a second
    // call leaves the finished entries as they are.
    source.pending.clear();
    if (!source.nulls.empty()) {
        // The length equals that of the boolean array, which the file holds byte for byte.
        std::vector<Entry> full(static_cast<std::size_t>(source.length), 0);
        auto from = source.entries.begin();
        auto to = full.begin();
        for (const NullRun& run : source.nulls) {
            const auto until = source.entries.begin() + run.position;
            // Entries a, b, c with a run of 2 at position 1 and length 5 become a, 0, 0, b, c. The
            // gaps keep the 0 of full and read as empty text. Two runs at one position copy
            // nothing in between and add up.
            to = std::copy(from, until, to) + run.count;
            from = until;
        }
        std::copy(from, source.entries.end(), to);
        source.entries = std::move(full);
        source.nulls.clear();
    }
    return &source.entries;
}

// Turns entries into texts through the strings_ table. For std::string the entries pass through
// AnswerText, which makes the copies; for string_view the table's views are handed on and no text
// is copied.
template <class Text>
std::vector<Text> AttemptDecoder::texts(const std::vector<Entry>& entries) const {
    using Item = std::conditional_t<std::is_same_v<Text, std::string>, AnswerText, Text>;
    return std::vector<Text>(EntryTexts<Item>(entries.data(), strings_.data()),
                             EntryTexts<Item>(entries.data() + entries.size(), strings_.data()));
}

std::vector<bool> AttemptDecoder::booleans(const Object& array) const {
    const std::span<const std::uint8_t> values = primitiveArrays_[array.index].values;
    std::vector<bool> result(values.size());
    // Most pages are unmarked: only a marked one is written, found eight bytes at a time (each
    // byte was checked to be 0 or 1) without a branch per byte.
    std::size_t i = 0;
    // In this byte order the lowest bits of the word are the first byte in memory, which the bit
    // count below depends on.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::size_t kWord = sizeof(std::uint64_t);
        for (; i + kWord <= values.size(); i += kWord) {
            std::uint64_t word;
            std::memcpy(&word, values.data() + i, kWord);
            // word &= word - 1 clears the lowest set bit, so the loop runs once for each marked
            // value. If bytes 3 and 5 are 1, bits 24 and 40 are set, and dividing by 8 gives 3 and
            // 5.
            for (; word != 0; word &= word - 1) {
                result[i + static_cast<std::size_t>(std::countr_zero(word)) / 8] = true;
            }
        }
    }
    // Handles the last bytes short of a full word, or all of them on a big-endian machine.
    for (; i < values.size(); ++i) {
        if (values[i] != 0) {
            result[i] = true;
        }
    }
    return result;
}

std::vector<std::int32_t> AttemptDecoder::int32s(const Object& array) const {
    const std::span<const std::uint8_t> values = primitiveArrays_[array.index].values;
    // The byte count is a multiple of 4, as readPrimitiveArray took length * 4 bytes.
    std::vector<std::int32_t> result(values.size() / 4);
    if constexpr (std::endian::native == std::endian::little) {
        // An empty vector may have a null data pointer, which memcpy must not be given even for 0
        // bytes.
        if (!result.empty()) {
            std::memcpy(result.data(), values.data(), values.size());
        }
    } else {
        // The file stores the lowest byte first, so the value is put together by hand here: the
        // bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
        for (std::size_t i = 0; i < result.size(); ++i) {
            const std::uint8_t* p = values.data() + 4 * i;
            result[i] =
                static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                          std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
        }
    }
    return result;
}

}  // namespace exam
